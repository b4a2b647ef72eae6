#pragma once
// The small demo scene the renderer's picture test and benchmark draw, written with the engine's own
// savers into the work folder of a running kernel (its Resources/ tree), so that vox-pack can pack it
// as a game would ship it: a box, a sphere and a ground plane from the mesh generator, their materials
// with a checker and a solid Targa, and the scene that places them under a camera, a directional
// light and a coloured point light. The demo game's builder (tools/vox-demo) writes these too, and
// more checker textures and materials of its own with the same steps.
//
// Every name and colour the checks need is a constant below.

#include <string>
#include <vector>

#include "LowLevel/Core/ImageUtils.h"
#include "LowLevel/Core/Vector3.h"
#include "LowLevel/Graphics/GFXColor.h"
#include "LowLevel/Graphics/GFXMaterial.h"
#include "LowLevel/Graphics/GFXMesh.h"
#include "LowLevel/Graphics/GFXMeshGenerator.h"
#include "LowLevel/Graphics/GFXTexture.h"
#include "LowLevel/Resource/ResourceFactory.h"

namespace Veldra::Testing::DemoScene {

using EngineCore::GFXColor;
using EngineCore::GFXMaterial;
using EngineCore::GFXMesh;
using EngineCore::GFXMeshGenerator;
using EngineCore::GFXTexture;
using EngineCore::Resource;
using EngineCore::ResourceFactory;
using EngineCore::Vector3;

// Resources.
inline constexpr char kBoxMesh[] = "DemoBox";
inline constexpr char kSphereMesh[] = "DemoSphere";
inline constexpr char kGroundMesh[] = "DemoGround";
inline constexpr char kCheckerMaterial[] = "DemoChecker";
inline constexpr char kPaintMaterial[] = "DemoPaint";
inline constexpr char kCheckerTexture[] = "DemoChecker";
inline constexpr char kPaintTexture[] = "DemoPaint";

// Texels: colours a 5:6:5 block holds exactly, so that a compressed texture keeps them.
inline constexpr unsigned int kCheckerLight = 0xFFFFFFu;
inline constexpr unsigned int kCheckerDark = 0x000000u;
inline constexpr unsigned int kPaint = 0xFF8242u;  // 255, 130, 66
// Cells of the checker texture, texels a side: 4 x 4 cells of 8 texels.
inline constexpr unsigned int kCheckerSide = 32;
inline constexpr unsigned int kCheckerCell = 8;

// Shapes: the box of side 1 at the origin, the sphere of radius 0.6, the ground of 20 x 20 in cells of
// 4 (one checker texture a cell) facing +Y at y = -0.5.
inline constexpr float kBoxSide = 1.0f;
inline constexpr float kSphereRadius = 0.6f;
inline constexpr float kGroundSide = 20.0f;
inline constexpr float kGroundCell = 4.0f;
inline constexpr float kGroundY = -0.5f;

// A square of cells of two colours (0xRRGGBB), R, G, B bytes a texel, top row first.
inline std::vector<unsigned char> CheckerTexels(unsigned int iSide, unsigned int iCell, unsigned int iLight,
                                                unsigned int iDark) {
  std::vector<unsigned char> a;
  for (unsigned int y = 0; y < iSide; ++y) {
    for (unsigned int x = 0; x < iSide; ++x) {
      unsigned int const c = ((x / iCell + y / iCell) & 1) ? iDark : iLight;
      a.insert(a.end(), {static_cast<unsigned char>(c >> 16), static_cast<unsigned char>(c >> 8),
                         static_cast<unsigned char>(c)});
    }
  }
  return a;
}

// A checker as the Targa file <work>/Resources/Textures/<name>.tga; one colour twice makes it solid.
inline bool WriteCheckerTexture(std::string const& sWorkFolder, char const* pName, unsigned int iSide,
                                unsigned int iCell, unsigned int iLight, unsigned int iDark) {
  std::string const sPath = sWorkFolder + "/Resources/Textures/" + pName + ".tga";
  std::vector<unsigned char> const aTexels = CheckerTexels(iSide, iCell, iLight, iDark);
  return EngineCore::ImageUtils::WriteTGA(sPath.c_str(), iSide, iSide, 3, aTexels.data(), false, false);
}

// The two textures as Targa files under <work>/Resources/Textures/.
inline bool WriteTextures(std::string const& sWorkFolder) {
  return WriteCheckerTexture(sWorkFolder, kCheckerTexture, kCheckerSide, kCheckerCell, kCheckerLight, kCheckerDark) &&
         WriteCheckerTexture(sWorkFolder, kPaintTexture, 8, 8, kPaint, kPaint);
}

// A lit, textured material: white diffuse under the dynamic lights, no emissive, ambient or specular.
inline bool WriteMaterial(ResourceFactory* pFactory, char const* pName, char const* pTexture) {
  auto* pMap = static_cast<GFXTexture*>(pFactory->GetResource(Resource::kTypeTexture, pTexture));
  auto* pMaterial = static_cast<GFXMaterial*>(pFactory->CreatePersistantResource(Resource::kTypeMaterial, pName));
  bool bSaved = false;
  if (pMap && pMaterial) {
    pMaterial->SetEmissive(GFXColor(0x000000FFu));
    pMaterial->SetAmbient(GFXColor(0x000000FFu));
    pMaterial->SetDiffuse(GFXColor(0xFFFFFFFFu));
    pMaterial->SetSpecular(GFXColor(0x000000FFu));
    pMaterial->SetOpacity(1.0f);
    pMaterial->SetDynLightingReceiver(true);
    pMaterial->SetBaseMap(pMap);
    bSaved = pMaterial->Save();
  }
  if (pMaterial) pMaterial->Release();
  if (pMap) pMap->Release();
  return bSaved;
}

// A mesh of one generated subset; the generator step fills the subset.
template <typename Generate>
bool WriteMesh(ResourceFactory* pFactory, char const* pName, Generate const& fGenerate) {
  auto* pMesh = static_cast<GFXMesh*>(pFactory->CreatePersistantResource(Resource::kTypeMesh, pName));
  if (!pMesh) return false;
  bool const bSaved = fGenerate(GFXMeshGenerator::GetInstance(), pMesh->CreateSubset()) && pMesh->Save();
  pMesh->Release();
  return bSaved;
}

// Textures, materials and meshes into the kernel's work folder (which has Resources/Textures/,
// Materials/ and Meshes/); false at the first that cannot be written.
inline bool WriteResources(ResourceFactory* pFactory, std::string const& sWorkFolder) {
  using EngineCore::GFXMeshSubset;
  return WriteTextures(sWorkFolder) && WriteMaterial(pFactory, kCheckerMaterial, kCheckerTexture) &&
         WriteMaterial(pFactory, kPaintMaterial, kPaintTexture) &&
         WriteMesh(pFactory, kBoxMesh,
                   [](GFXMeshGenerator* g, GFXMeshSubset* s) {
                     return g->GenerateBox(s, Vector3(kBoxSide), Vector3(0.0f));
                   }) &&
         WriteMesh(pFactory, kSphereMesh,
                   [](GFXMeshGenerator* g, GFXMeshSubset* s) {
                     return g->GenerateSphere(s, Vector3(0.0f), kSphereRadius, 8);
                   }) &&
         WriteMesh(pFactory, kGroundMesh, [](GFXMeshGenerator* g, GFXMeshSubset* s) {
           return g->GeneratePlane(s, Vector3(0.0f, kGroundY, 0.0f), Vector3(1.0f, 0.0f, 0.0f),
                                   Vector3(0.0f, 0.0f, -1.0f), kGroundSide, kGroundSide, kGroundCell);
         });
}

}  // namespace Veldra::Testing::DemoScene
