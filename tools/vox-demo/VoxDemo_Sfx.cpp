// Effects in the demo: "sky NAME RRGGBB RRGGBB U V SIDE" writes a texture of the first colour with a
// square of the second centred at (U, V) (fractions of the texture), and "skybox FACE TEXTURE" shows
// it on that face of the scene's sky box (NX NY NZ PX PY PZ); the scene's sky colour stays its mid
// grey, which shows the texture's colours as they are. "particles NAME RRGGBB SIZE COUNT" writes a particle system whose particles are born
// at once and stay where they are born, of that colour and size, updated synchronously so that they
// show from the first frame; "emitter TAG PARTICLES X Y Z" places an effects object with one emitter
// of it. "trail NAME RRGGBB LIFE" writes a trail of that colour whose segments live LIFE seconds, and
// "ribbon TAG TRAIL MESH MATERIAL AIMODEL X Y Z AX AY AZ BX BY BZ" places a shape run by the AI model
// that leaves the trail between the two anchors (in its own space) as it moves.

#include "VoxDemo.h"

#include <cmath>
#include <vector>

#include "HighLevel/AI/AIController.h"
#include "HighLevel/Object/ObjectFactory.h"
#include "HighLevel/Object/ObjectSfxAttributes.h"
#include "HighLevel/Scene/SceneRenderSettings.h"
#include "LowLevel/Core/ImageUtils.h"
#include "LowLevel/Graphics/GFXParticleSystem.h"
#include "LowLevel/Graphics/GFXParticleSystemInstance.h"
#include "LowLevel/Graphics/GFXPolygonTrail.h"
#include "LowLevel/Graphics/GFXPolygonTrailInstance.h"
#include "LowLevel/Graphics/GFXTexture.h"
#include "LowLevel/Resource/ResourceFactory.h"

namespace VoxDemo {
namespace {

constexpr unsigned int kSkySide = 32;

GFXColor Opaque(unsigned int iColour) { return GFXColor((iColour << 8) | 0xFFu); }

bool SkyLine(Build& oBuild, Line const& oLine) {
  float a[3];
  unsigned int iSky = 0, iSquare = 0;
  if (oLine.Size() != 7 || !Colour(oLine[2], iSky) || !Colour(oLine[3], iSquare) || !Numbers(oLine, 4, 3, a)) {
    return oBuild.Bad(oLine, "sky NAME RRGGBB RRGGBB U V SIDE");
  }
  // Texel rows from the bottom, as v runs.
  std::vector<unsigned char> aTexels;
  for (unsigned int y = 0; y < kSkySide; ++y) {
    for (unsigned int x = 0; x < kSkySide; ++x) {
      float const u = (float(x) + 0.5f) / kSkySide, v = (float(y) + 0.5f) / kSkySide;
      bool const bSquare = std::fabs(u - a[0]) <= a[2] * 0.5f && std::fabs(v - a[1]) <= a[2] * 0.5f;
      unsigned int const c = bSquare ? iSquare : iSky;
      aTexels.insert(aTexels.end(), {static_cast<unsigned char>(c >> 16), static_cast<unsigned char>(c >> 8),
                                     static_cast<unsigned char>(c)});
    }
  }
  std::string const sPath = (oBuild.oOut / "Resources/Textures" / (oLine[1] + ".tga")).string();
  return ImageUtils::WriteTGA(sPath.c_str(), kSkySide, kSkySide, 3, aTexels.data(), false, false) ||
         oBuild.Bad(oLine, "the sky texture is not written");
}

bool SkyBoxLine(Build& oBuild, Line const& oLine) {
  static char const* const kFaces[SceneRenderSettings::kSkyBoxFaceCount] = {"NX", "NY", "NZ", "PX", "PY", "PZ"};
  unsigned int iFace = SceneRenderSettings::kSkyBoxFaceCount;
  for (unsigned int i = 0; oLine.Size() == 3 && i < SceneRenderSettings::kSkyBoxFaceCount; ++i) {
    if (oLine[1] == kFaces[i]) iFace = i;
  }
  if (iFace == SceneRenderSettings::kSkyBoxFaceCount) return oBuild.Bad(oLine, "skybox NX|NY|NZ|PX|PY|PZ TEXTURE");
  auto* pTexture = static_cast<GFXTexture*>(oBuild.pFactory->GetResource(Resource::kTypeTexture, oLine[2].c_str()));
  if (!pTexture) return oBuild.Bad(oLine, "no such texture");
  oBuild.pScene->GetRenderSettings().SetSkyBoxTexture(iFace, pTexture);
  pTexture->Release();
  return true;
}

bool ParticlesLine(Build& oBuild, Line const& oLine) {
  float a[2];
  unsigned int iColour = 0;
  if (oLine.Size() != 5 || !Colour(oLine[2], iColour) || !Numbers(oLine, 3, 2, a) || a[1] < 1.0f || a[1] > 65535.0f) {
    return oBuild.Bad(oLine, "particles NAME RRGGBB SIZE COUNT");
  }
  auto* p = static_cast<GFXParticleSystem*>(
      oBuild.pFactory->CreatePersistantResource(Resource::kTypeParticleSystem, oLine[1].c_str()));
  if (!p) return oBuild.Bad(oLine, "the particle system is not made");
  p->SetSystemUseSynchronousUpdate(true);
  p->SetParticleMaxCount(static_cast<unsigned short>(a[1]));
  p->SetParticleInitialyAlive(1.0f);
  p->SetParticleInitialSpeed(0.0f);
  p->SetParticleGravity(0.0f);
  p->SetParticleLifeTime(1.0f);
  p->SetParticleLifeTimeRandom(0.0f);
  p->SetParticleScaleRandom(0.0f);
  p->SetParticleColor0(Opaque(iColour));
  p->SetParticleColor1(Opaque(iColour));
  p->SetParticleColor2(Opaque(iColour));
  p->SetParticleColor3(Opaque(iColour));
  p->SetParticleSize0(a[0]);
  p->SetParticleSize1(a[0]);
  p->SetParticleSize2(a[0]);
  p->SetParticleSize3(a[0]);
  bool const bSaved = oBuild.Folder("Resources/Particles") && p->Save();
  p->Release();
  return bSaved || oBuild.Bad(oLine, "the particle system is not written");
}

bool EmitterLine(Build& oBuild, Line const& oLine) {
  float a[3];
  if (oLine.Size() != 6 || !Numbers(oLine, 3, 3, a)) return oBuild.Bad(oLine, "emitter TAG PARTICLES X Y Z");
  auto* pSystem = static_cast<GFXParticleSystem*>(
      oBuild.pFactory->GetResource(Resource::kTypeParticleSystem, oLine[2].c_str()));
  Object* pObject = oBuild.oKernel.GetObjectFactory()->CreateObject(Object::kTypeSfx, 0);
  bool bMade = pSystem && pObject && pObject->GetSfxAttributes()->CreateParticleEmitter(pSystem);
  if (pSystem) pSystem->Release();
  if (pObject) {
    pObject->SetVisible(true);
    pObject->GetTransform().SetTranslation(Vector3(a[0], a[1], a[2]), Transform::kSpaceParent);
    pObject->Update(true);
  }
  bMade = oBuild.Add(pObject, oLine[1]) && bMade;
  return bMade || oBuild.Bad(oLine, "the emitter is not placed");
}

bool TrailLine(Build& oBuild, Line const& oLine) {
  float fLife = 0.0f;
  unsigned int iColour = 0;
  if (oLine.Size() != 4 || !Colour(oLine[2], iColour) || !Numbers(oLine, 3, 1, &fLife) || !(fLife > 0.0f)) {
    return oBuild.Bad(oLine, "trail NAME RRGGBB LIFE");
  }
  auto* p = static_cast<GFXPolygonTrail*>(oBuild.pFactory->CreatePersistantResource(Resource::kTypeTrail, oLine[1].c_str()));
  if (!p) return oBuild.Bad(oLine, "the trail is not made");
  p->SetUseAutoStart(true);
  p->SetSegmentMaxCount(128);
  p->SetSegmentGenerationStep(0.02f);
  p->SetSegmentLifeTime(fLife);
  p->SetSegmentEndSpacing(1.0f);
  p->SetSegmentStartColor(Opaque(iColour));
  p->SetSegmentMiddleColor(Opaque(iColour));
  p->SetSegmentEndColor(Opaque(iColour));
  bool const bSaved = oBuild.Folder("Resources/Trails") && p->Save();
  p->Release();
  return bSaved || oBuild.Bad(oLine, "the trail is not written");
}

bool RibbonLine(Build& oBuild, Line const& oLine) {
  float a[9];
  if (oLine.Size() != 15 || !oBuild.oAIModels.count(oLine[5]) || !Numbers(oLine, 6, 9, a)) {
    return oBuild.Bad(oLine, "ribbon TAG TRAIL MESH MATERIAL AIMODEL X Y Z AX AY AZ BX BY BZ");
  }
  Object* pObject = oBuild.MakeShape(oLine, oLine[3], oLine[4], Vector3(a[0], a[1], a[2]));
  if (!pObject) return false;
  auto* pTrail = static_cast<GFXPolygonTrail*>(oBuild.pFactory->GetResource(Resource::kTypeTrail, oLine[2].c_str()));
  GFXPolygonTrailInstance* pRibbon = nullptr;
  bool bDone = pTrail && pObject->CreateSfxAttributes() &&
               (pRibbon = pObject->GetSfxAttributes()->CreatePolygonTrail(pTrail)) != nullptr &&
               pObject->CreateAIController() && pObject->GetAIController()->AddAIInstance(oBuild.oAIModels[oLine[5]]);
  if (pTrail) pTrail->Release();
  if (pRibbon) {
    pRibbon->SetAnchorPosition0(Vector3(a[3], a[4], a[5]));
    pRibbon->SetAnchorPosition1(Vector3(a[6], a[7], a[8]));
  }
  bDone = oBuild.Add(pObject, oLine[1]) && bDone;
  return bDone || oBuild.Bad(oLine, "the ribbon is not placed");
}

LineKinds::Registration const oKinds({
    {"sky", Phase::kResources, &SkyLine},
    {"particles", Phase::kResources, &ParticlesLine},
    {"trail", Phase::kResources, &TrailLine},
    {"skybox", Phase::kScene, &SkyBoxLine},
    {"emitter", Phase::kScene, &EmitterLine},
    {"ribbon", Phase::kScene, &RibbonLine},
});

}  // namespace
}  // namespace VoxDemo
