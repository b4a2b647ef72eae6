// The texture stages of a draw: which texture a stage binds (an override's, the material's map's, or
// the white dummy), how it is filtered and addressed by the material's modes, and how its
// coordinates are generated and moved by a mapping modifier and the instance's additional UV values.
// Everything goes into the current device context's cache; the device keeps per stage how many
// coordinates are generated and whether a texture matrix applies, for the program setup.

#include <cmath>
#include <cstring>

#include "LowLevel/Core/Math.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXDeviceContext.h"
#include "LowLevel/Graphics/GFXMaterial.h"
#include "LowLevel/Graphics/GFXPixelMap.h"
#include "LowLevel/Graphics/GFXRenderMap.h"
#include "LowLevel/Graphics/GFXTexture.h"
#include "LowLevel/Graphics/GFXTextureClip.h"

namespace Veldra::EngineCore {

namespace {

using Context = GFXDeviceContext;

// What a map gives to bind now, and whether it is a texture without mipmaps by nature (drawn into or
// streamed every frame).
struct Chosen {
  GFXTexture* pTexture = nullptr;
  // Needed besides the texture's own level count, which SetupMapTexture checks as well. Either one
  // is enough to pick min filters that read no mip chain.
  bool bNoMipmaps = false;
};

// An override's texture by its kind; nothing for a kind that yields none. Render maps, pixel maps
// and movies are drawn into or streamed every frame: no mipmaps.
Chosen OverriddenMapTexture(Resource* pMap, unsigned char iMapType, float fAnimTime) {
  Chosen oChosen;
  GFXMaterial::TextureMapType const eKind = static_cast<GFXMaterial::TextureMapType>(iMapType);
  // May be null, in which case SetupMapTexture goes on to the material's own map. A flag set below
  // for a kind without a texture has no effect, since it is replaced with the new choice or
  // dropped for the dummy.
  oChosen.pTexture = GFXMaterial::GetMapTexture(pMap, eKind, fAnimTime);
  oChosen.bNoMipmaps = eKind == GFXMaterial::kMapTypeRenderMap || eKind == GFXMaterial::kMapTypePixelMap ||
                       eKind == GFXMaterial::kMapTypeMovie;
  return oChosen;
}

// The material's base or effect map: a movie's frame, a render map's or pixel map's texture, a clip's
// texture of the moment, then whatever the material answers at time 0.
Chosen MaterialMapTexture(GFXMaterial const& oMaterial, bool bEffect, float fAnimTime) {
  Chosen oChosen;
  GFXRenderMap* pRenderMap = bEffect ? oMaterial.GetEffectRenderMap() : oMaterial.GetBaseRenderMap();
  GFXPixelMap* pPixelMap = bEffect ? oMaterial.GetEffectPixelMap() : oMaterial.GetBasePixelMap();
  GFXTextureClip* pClip = bEffect ? oMaterial.GetEffectMapClip() : oMaterial.GetBaseMapClip();
  // A source has to hold a texture to win, not merely exist: a render map whose colour texture is
  // null falls through to the pixel map, then to the clip.
  if (pRenderMap && pRenderMap->GetColorTexture()) {
    oChosen.pTexture = pRenderMap->GetColorTexture();
    oChosen.bNoMipmaps = true;
  } else if (pPixelMap && pPixelMap->GetTexture()) {
    oChosen.pTexture = pPixelMap->GetTexture();
    oChosen.bNoMipmaps = true;
  } else if (pClip && pClip->GetTextureCount() > 0) {
    // A clip with at least one texture ends the search. If it answers null for this time, the
    // plain map is not tried and the stage gets the dummy.
    oChosen.pTexture = pClip->GetTextureAtTime(fAnimTime);
  } else {
    oChosen.pTexture = bEffect ? oMaterial.GetEffectMap(0.0f) : oMaterial.GetBaseMap(0.0f);
  }
  return oChosen;
}

// The material's normal or specular map: a clip's texture of the moment, or the texture.
Chosen MaterialPerPixelTexture(GFXMaterial const& oMaterial, bool bSpecular, float fAnimTime) {
  Chosen oChosen;
  GFXTextureClip* pClip = bSpecular ? oMaterial.GetSpecularMapClip() : oMaterial.GetNormalMapClip();
  if (pClip && pClip->GetTextureCount() > 0) {
    oChosen.pTexture = pClip->GetTextureAtTime(fAnimTime);
  } else {
    oChosen.pTexture = bSpecular ? oMaterial.GetSpecularMap() : oMaterial.GetNormalMap();
  }
  return oChosen;
}

// The neutral value makes a wave whose flag is off drop out of the sum or product: callers pass 1
// for a scale, which is multiplied, and 0 for an offset, which is added.
float Evaluated(Wave const& oWave, bool bApplied, float fTime, float fNeutral) {
  return bApplied ? oWave.Evaluate(fTime) : fNeutral;
}

// A texture of the device's own (not a material's map) on the stage: no coordinate generation and no
// texture matrix, one address mode for U and V, nearest or linear sampling.
void BindFixedStage(Context& oContext, unsigned int iStage, GFXTexture const* pTexture, unsigned int iAddress,
                    bool bNearest) {
  // A null texture binds 0 and counts as not being a rectangle.
  oContext.SetTexture(iStage, pTexture ? pTexture->GetDeviceTexture() : 0, !pTexture || !pTexture->IsRectangle());
  oContext.SetTextureStageState(iStage, Context::kTSTexCoordGen, Context::kTexGenNone);
  // Turned off first: SetupTextureMappingModifier and ScaleStageToTexels switch the matrix on
  // again when they have one, so they must run after this.
  oContext.SetTextureStageState(iStage, Context::kTSTextureMatrix, 0);
  oContext.SetTextureStageState(iStage, Context::kTSAddressU, iAddress);
  oContext.SetTextureStageState(iStage, Context::kTSAddressV, iAddress);
  oContext.SetTextureStageState(iStage, Context::kTSMinFilter, bNearest ? Context::kMinNearest : Context::kMinLinear);
  oContext.SetTextureStageState(iStage, Context::kTSMagFilter, bNearest ? Context::kMagNearest : Context::kMagLinear);
}

}  // namespace

// Must run before SetupTextureMappingModifier, which writes these entries when it generates or
// transforms and otherwise leaves them alone. Without the reset, a stage would pass the previous
// draw's generation and matrix on to the program setup.
void GFXDevice::ResetStageOutputs(unsigned int iStage) {
  if (iStage >= Context::kMaxStages) return;
  aStageGeneratedCoords[iStage] = 0;
  aStageTextureMatrix[iStage] = 0;
}

// A rectangle texture is sampled in texels, not in 0 to 1: without this scale its whole face would
// show its first texel.
void GFXDevice::ScaleStageToTexels(unsigned int iStage, GFXTexture const* pTexture) {
  Context* pContext = Context::GetCurrent();
  if (!pContext || !pTexture || !pTexture->IsRectangle() || iStage >= Context::kMaxStages) return;
  Matrix44 oTexels;
  oTexels.CreateScale(static_cast<float>(pTexture->GetWidth()), static_cast<float>(pTexture->GetHeight()), 1.0f);
  // The product acts from right to left: the mapping matrix works in 0 to 1 first, then the result
  // is scaled to texels. On a texture 640 wide, u 0.5 moved by 0.25 gives 0.75 and then 480; the
  // other order would add a quarter of a texel to 320. As it multiplies onto the cached matrix, a
  // second call without a reset in between would scale twice.
  if (aStageTextureMatrix[iStage]) oTexels = oTexels * pContext->GetStage(iStage).oTextureMatrix;
  pContext->SetTextureStageState(iStage, Context::kTSTextureMatrix, 1);
  pContext->SetTextureMatrix(iStage, oTexels);
  aStageTextureMatrix[iStage] = 1;
}

// One odd side is enough: without the capability 512 x 300 becomes a rectangle texture, while 512
// x 256 does not. With the capability the answer is false for every size.
bool GFXDevice::MakesRectangleTexture(unsigned int iWidth, unsigned int iHeight) const {
  bool const bPowerOfTwo = Math::IsPowerOf2(iWidth) && Math::IsPowerOf2(iHeight);
  return !bPowerOfTwo && !oCaps.Has(Caps::kNonPowerOfTwoTextures);
}

// The shared path of the four map roles: 0 base, 1 effect, 2 normal, anything else specular. The
// role also indexes the override arrays unchecked, so it must lie within them. The order matters:
// the stage is reset, then filtered, then given its modifier, and scaled to texels last.
bool GFXDevice::SetupMapTexture(unsigned int iStage, unsigned int iRole) {
  Context* pContext = Context::GetCurrent();
  if (!pContext) return true;
  Chosen oChosen;
  if (apOverriddenMaps[iRole]) oChosen = OverriddenMapTexture(apOverriddenMaps[iRole], aOverriddenMapTypes[iRole], fAnimTime);
  // An override that yields a texture hides the material's map; one that yields none counts as no
  // override at all.
  if (!oChosen.pTexture && pMaterial) {
    switch (iRole) {
      case 0:
        if (pMaterial->HasBaseMap()) oChosen = MaterialMapTexture(*pMaterial, false, fAnimTime);
        break;
      case 1:
        if (pMaterial->HasEffectMap()) oChosen = MaterialMapTexture(*pMaterial, true, fAnimTime);
        break;
      case 2:
        if (pMaterial->HasNormalMap()) oChosen = MaterialPerPixelTexture(*pMaterial, false, fAnimTime);
        break;
      default:
        if (pMaterial->HasSpecularMap()) oChosen = MaterialPerPixelTexture(*pMaterial, true, fAnimTime);
        break;
    }
  }
  // Kept apart from the choice's own flag, so that a stage falling back to the dummy does not
  // inherit it from an override that gave no texture.
  bool bNoMipmaps = false;
  if (oChosen.pTexture) {
    // A single level means there is no chain to sample, so such a texture is treated like one
    // drawn into every frame.
    bNoMipmaps = oChosen.bNoMipmaps || oChosen.pTexture->GetMipMapCount() <= 1;
  } else {
    oChosen.pTexture = pDummyTexture;
  }
  if (oChosen.pTexture) {
    pContext->SetTexture(iStage, oChosen.pTexture->GetDeviceTexture(), !oChosen.pTexture->IsRectangle());
  } else {
    pContext->SetTexture(iStage, 0, true);
  }
  pContext->SetTextureStageState(iStage, Context::kTSTexCoordGen, Context::kTexGenNone);
  pContext->SetTextureStageState(iStage, Context::kTSTextureMatrix, 0);
  ResetStageOutputs(iStage);
  // Comes before the role's own settings because a normal map with mipmaps overrides the min and
  // mag filters chosen here; the anisotropy and bias written here stay in force.
  SetupTextureFilteringAndAddressing(pMaterial, iStage, bNoMipmaps);
  if (iRole == 0) {
    // Without a material there is no modifier, but the instance's additional offset, scale and
    // rotation still move the coordinates.
    SetupTextureMappingModifier(pMaterial ? pMaterial->GetBaseMapModifier() : nullptr, oAdditionalBaseUVOffset,
                                oAdditionalBaseUVScale, oAdditionalBaseUVRotation, iStage);
  } else if (iRole == 1) {
    SetupTextureMappingModifier(pMaterial ? pMaterial->GetEffectMapModifier() : nullptr, oAdditionalEffectUVOffset,
                                oAdditionalEffectUVScale, oAdditionalEffectUVRotation, iStage);
  } else if (iRole == 2 && !bNoMipmaps) {
    // Normal maps always sample their mip chain smoothly, whatever the material asks.
    pContext->SetTextureStageState(iStage, Context::kTSMinFilter, Context::kMinLinearMipLinear);
    pContext->SetTextureStageState(iStage, Context::kTSMagFilter, Context::kMagLinear);
  }
  // Last, because it builds on the matrix the modifier may just have set.
  ScaleStageToTexels(iStage, oChosen.pTexture);
  return true;
}

bool GFXDevice::SetupBaseTexture(unsigned int iStage) { return SetupMapTexture(iStage, 0); }
bool GFXDevice::SetupEffectTexture(unsigned int iStage) { return SetupMapTexture(iStage, 1); }
bool GFXDevice::SetupNormalTexture(unsigned int iStage) { return SetupMapTexture(iStage, 2); }
bool GFXDevice::SetupSpecularTexture(unsigned int iStage) { return SetupMapTexture(iStage, 3); }

bool GFXDevice::SetupDummyTexture(unsigned int iStage) {
  Context* pContext = Context::GetCurrent();
  if (!pContext) return true;
  BindFixedStage(*pContext, iStage, pDummyTexture, Context::kAddressWrap, true);
  ResetStageOutputs(iStage);
  return true;
}

bool GFXDevice::SetupNoiseTexture(unsigned int iStage) {
  // The one failure reported by these stage setups; it leaves the stage as it was.
  if (!CheckNoiseTexture()) return false;
  Context* pContext = Context::GetCurrent();
  if (!pContext) return true;
  BindFixedStage(*pContext, iStage, pNoiseTexture, Context::kAddressWrap, true);
  ResetStageOutputs(iStage);
  // With no modifier and neutral values this returns early, leaving the stage without generated
  // coordinates and without a matrix.
  SetupTextureMappingModifier(nullptr, Vector2(0.0f, 0.0f), Vector2(1.0f, 1.0f), Vector3(0.0f, 0.0f, 0.0f), iStage);
  return true;
}

bool GFXDevice::SetupLightMapTexture(unsigned int iStage) {
  Context* pContext = Context::GetCurrent();
  if (!pContext) return true;
  // Clamped, since with linear sampling a wrapped light map would blend its border texels with
  // those of the opposite edge.
  BindFixedStage(*pContext, iStage, pLightMap, Context::kAddressClamp, bLightmapNearestFiltering);
  ResetStageOutputs(iStage);
  // The neutral values keep the instance's additional UV values off the light map; its own
  // modifier alone can move it.
  SetupTextureMappingModifier(&oLightMapModifier, Vector2(0.0f, 0.0f), Vector2(1.0f, 1.0f), Vector3(0.0f, 0.0f, 0.0f),
                              iStage);
  ScaleStageToTexels(iStage, pLightMap);
  return true;
}

bool GFXDevice::SetupTextureFilteringAndAddressing(GFXMaterial const* pStageMaterial, unsigned int iStage, bool bNoMipmaps) {
  Context* pContext = Context::GetCurrent();
  if (!pContext) return true;
  if (pStageMaterial) {
    // 0 means that no mode matched, and the stage then keeps the addressing it had. This relies on
    // no address constant being 0, as the filter values below do too.
    unsigned int iAddress = 0;
    switch (pStageMaterial->GetTextureAddressingMode()) {
      case GFXMaterial::kTextureAddressingModeWrap: iAddress = Context::kAddressWrap; break;
      case GFXMaterial::kTextureAddressingModeClamp: iAddress = Context::kAddressClamp; break;
      case GFXMaterial::kTextureAddressingModeMirroredWrap: iAddress = Context::kAddressMirror; break;
      default: break;
    }
    if (iAddress) {
      pContext->SetTextureStageState(iStage, Context::kTSAddressU, iAddress);
      pContext->SetTextureStageState(iStage, Context::kTSAddressV, iAddress);
    }
  }
  // The software renderer cannot filter at a bearable cost: it samples the nearest texel.
  bool const bFiltering = oCaps.Has(Caps::kHardwareAcceleration);
  unsigned int const iNearestMin = bNoMipmaps ? Context::kMinNearest : Context::kMinNearestMipNearest;
  unsigned int iMin = 0, iMag = 0, iAnisotropy = iTextureAnisotropy;
  bool bBias = true;
  // Without a material 0xFF leads to the default branch, provided no mode has that value: the min
  // and mag filters stay as they are, while anisotropy and bias are still written.
  switch (pStageMaterial ? pStageMaterial->GetTextureFilteringMode() : 0xFF) {
    case GFXMaterial::kTextureFilteringModeNearest:
      iMin = iNearestMin;
      iMag = Context::kMagNearest;
      // An anisotropy of 1 turns anisotropic filtering off, which would otherwise blend several
      // texels.
      iAnisotropy = 1;
      break;
    case GFXMaterial::kTextureFilteringModeBilinear:
      iMin = bFiltering ? (bNoMipmaps ? Context::kMinLinear : Context::kMinLinearMipNearest) : iNearestMin;
      iMag = bFiltering ? Context::kMagLinear : Context::kMagNearest;
      break;
    case GFXMaterial::kTextureFilteringModeTrilinear:
      iMin = bFiltering ? (bNoMipmaps ? Context::kMinLinear : Context::kMinLinearMipLinear) : iNearestMin;
      iMag = bFiltering ? Context::kMagLinear : Context::kMagNearest;
      break;
    case GFXMaterial::kTextureFilteringModeNearestNoBias:
      // The two modes without bias use min filters that ignore the mip chain, whether or not the
      // texture has one.
      iMin = Context::kMinNearest;
      iMag = Context::kMagNearest;
      iAnisotropy = 1;
      bBias = false;
      break;
    case GFXMaterial::kTextureFilteringModeLinearNoBias:
      iMin = bFiltering ? Context::kMinLinear : Context::kMinNearest;
      iMag = bFiltering ? Context::kMagLinear : Context::kMagNearest;
      bBias = false;
      break;
    default:
      break;
  }
  if (iMin) {
    pContext->SetTextureStageState(iStage, Context::kTSMinFilter, iMin);
    pContext->SetTextureStageState(iStage, Context::kTSMagFilter, iMag);
  }
  pContext->SetTextureStageState(iStage, Context::kTSMaxAnisotropy, iAnisotropy);
  pContext->SetTextureStageStateF(iStage, Context::kTSMipmapBias, bBias ? fTextureMipmapBias : 0.0f);
  return true;
}

// Two independent parts: the mapping type decides whether coordinates are generated, then the
// waves and the additional values decide whether a matrix is set. Type 0 and a neutral transform
// write nothing, so the caller must have reset the stage before.
bool GFXDevice::SetupTextureMappingModifier(GFXMaterial::TextureMappingModifier const* pModifier, Vector2 const& oOffset,
                                            Vector2 const& oScale, Vector3 const& oRotation, unsigned int iStage) {
  Context* pContext = Context::GetCurrent();
  if (!pContext || iStage >= Context::kMaxStages) return true;
  bool const bOpenGL = eDriver == kDriverOpenGL || eDriver == kDriverOpenGLES;
  bool const bDirect3D = eDriver == kDriverDirect3D9;

  // Coordinate generation.
  unsigned char const iType = pModifier ? pModifier->iMappingType : 0;
  if (iType == 1) {
    pContext->SetTextureStageState(iStage, Context::kTSTexCoordGen, Context::kTexGenSphereMap);
    // The record tells the kinds apart: 1 for the sphere map, 2 for the plane types, 3 for the
    // projection of type 5, and 0 from the reset for none.
    aStageGeneratedCoords[iStage] = 1;
  } else if (iType >= 2 && iType <= 8 && iType != 5) {
    Matrix44 oPlanes;
    switch (iType) {
      case 2:
      case 6:
        // Set takes rows while the copy below reads columns, so each column is one plane. Types 2
        // and 6 take U and V from x and y, 3 and 7 from y and z, 4 and 8 from x and z.
        oPlanes.Set(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
        break;
      case 3:
      case 7:
        oPlanes.Set(0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 1);
        break;
      default:
        oPlanes.Set(1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 1);
        break;
    }
    // Types 2 to 4 generate from world positions, 6 to 8 from object positions with the same
    // planes.
    bool const bWorldSpace = iType <= 4;
    if (bDirect3D) {
      // Direct3D generates from camera-space positions: back to world (and object) space first.
      oPlanes.Transpose33();
      // Applied to a position from right to left: the inverse view leads from camera to world,
      // then the inverse model from world to object.
      if (!bWorldSpace) oPlanes = oPlanes * oModelMatrixInv;
      oPlanes = oPlanes * oViewMatrixInv;
    } else if (bWorldSpace) {
      // Object-linear generation sees object positions: world planes are taken back through the model.
      Matrix44 oModelTransposed = oModelMatrix;
      oModelTransposed.Transpose();
      // With a model moved by 10 along x, the plane (1, 0, 0, 0) becomes (1, 0, 0, 10): a vertex
      // at object x 0 yields 10, its world x.
      oPlanes = oModelTransposed * oPlanes;
    }
    float aPlanes[4][4];
    std::memcpy(aPlanes, static_cast<float const*>(oPlanes), sizeof(aPlanes));
    pContext->SetTexGenPlanes(iStage, aPlanes);
    pContext->SetTextureStageState(iStage, Context::kTSTexCoordGen, Context::kTexGenObjectLinear);
    aStageGeneratedCoords[iStage] = 2;
  } else if (iType == 5) {
    Matrix44 oProjection;
    if (bOpenGL) {
      Matrix44 oTile, oBias;
      oTile.Set(oTileScale.x, 0, 0, oTileOffset.x, 0, oTileScale.y, 0, oTileOffset.y, 0, 0, 1, 0, 0, 0, 0, 1);
      oBias.Set(0.5f, 0, 0, 0.5f, 0, 0.5f, 0, 0.5f, 0, 0, 1, 0, 0, 0, 0, 1);
      // From right to left: object to clip space, then the bias takes -1 to 1 into 0 to 1, then
      // the tile's scale and offset are applied. The product's rows are the planes, hence the
      // transpose before the columns are copied.
      oProjection = oTile * oBias * oProjMatrix * oViewMatrix * oModelMatrix;
      oProjection.Transpose();
    } else {
      // The first row over the third gives 0.5 - 0.5 * P * x / z, P being the projection's first
      // element. For P 1, x 1 and z -2 that is 0.75.
      oProjection.Set(-0.5f * oProjMatrix[0], 0, 0.5f, 0, 0, -0.5f * oProjMatrix[5], 0.5f, 0, 0, 0, 1, 0, 0, 0, 0, 1);
    }
    float aPlanes[4][4];
    std::memcpy(aPlanes, static_cast<float const*>(oProjection), sizeof(aPlanes));
    pContext->SetTexGenPlanes(iStage, aPlanes);
    pContext->SetTextureStageState(iStage, Context::kTSTexCoordGen, Context::kTexGenEyeLinear);
    aStageGeneratedCoords[iStage] = 3;
  }

  // Coordinate transform.
  unsigned char const iWaves = pModifier ? pModifier->iWaveFlags : 0;
  // z is the angle, x and y are the centre; a centre without an angle therefore does not count as
  // a rotation.
  bool const bRotated = !(std::fabs(oRotation.z) < 1e-6f);
  if (iWaves == 0 && oOffset.x == 0.0f && oOffset.y == 0.0f && oScale.x == 1.0f && oScale.y == 1.0f && !bRotated) {
    return true;
  }
  float const fTime = fAnimTime;
  float su = oScale.x, sv = oScale.y, ou = oOffset.x, ov = oOffset.y;
  if (pModifier) {
    // Waves work on top of the additional values: a scale of 2 with a wave at 0.5 gives 1, an
    // offset of 0.25 with a wave at 0.5 gives 0.75.
    su *= Evaluated(pModifier->oScaleU, (iWaves & GFXMaterial::kWaveFlagScaleU) != 0, fTime, 1.0f);
    sv *= Evaluated(pModifier->oScaleV, (iWaves & GFXMaterial::kWaveFlagScaleV) != 0, fTime, 1.0f);
    ou += Evaluated(pModifier->oOffsetU, (iWaves & GFXMaterial::kWaveFlagOffsetU) != 0, fTime, 0.0f);
    ov += Evaluated(pModifier->oOffsetV, (iWaves & GFXMaterial::kWaveFlagOffsetV) != 0, fTime, 0.0f);
  }
  Matrix44 oMatrix;
  auto Rotated = [&]() {
    // The scale turned about the rotation centre.
    Matrix44 oScaleRotate, oToCentre, oBack;
    oScaleRotate.CreateScale(su, sv, 1.0f);
    Quaternion oTurn;
    oTurn.SetAngles(0.0f, 0.0f, oRotation.z);
    oScaleRotate.Rotate(oTurn);
    oToCentre.CreateTranslation(oRotation.x, oRotation.y, 0.0f);
    oBack.CreateTranslation(-oRotation.x, -oRotation.y, 0.0f);
    // From right to left: centre to origin, scale and turn, then back. The scale thus also works
    // about the centre: with centre 0.5 and scale 2, u 0.5 stays put, whereas the unrotated
    // matrices scale about 0 and take it to 1.
    return oToCentre * oScaleRotate * oBack;
  };
  if ((bDirect3D || eDriver == kDriverGX) && bRotated) {
    Matrix44 oZ = Rotated();
    // The offset is turned and scaled too: with scale 2 and half a turn, 0.25 becomes -0.5. The
    // matrix's own translation, which keeps the centre in place, is added after that.
    Vector3 const oMoved = oZ.TransformVector33(Vector3(ou, ov, 0.0f));
    float const tx = oZ[12] + oMoved.x, ty = oZ[13] + oMoved.y;
    oMatrix.Set(oZ[0], oZ[4], 0, 0, oZ[1], oZ[5], 0, 0, tx, ty, 1, 0, 0, 0, 0, 1);
  } else if (bDirect3D || eDriver == kDriverGX) {
    // The offset sits in the third row, where Direct3D 9 expects it for two coordinates, whose
    // implied third component is 1. Scale 2 and offset 0.25 take u 0.5 to 1.25.
    oMatrix.Set(su, 0, 0, 0, 0, sv, 0, 0, ou, ov, 1, 0, 0, 0, 0, 1);
  } else if (bRotated) {
    oMatrix = Rotated();
    oMatrix.Translate(ou, ov, 0.0f);
  } else {
    oMatrix.CreateTranslation(ou, ov, 0.0f);
    oMatrix.Scale(su, sv, 1.0f);
  }
  pContext->SetTextureStageState(iStage, Context::kTSTextureMatrix, 1);
  pContext->SetTextureMatrix(iStage, oMatrix);
  // Tells ScaleStageToTexels to multiply onto this matrix instead of replacing it.
  aStageTextureMatrix[iStage] = 1;
  return true;
}

}  // namespace Veldra::EngineCore
