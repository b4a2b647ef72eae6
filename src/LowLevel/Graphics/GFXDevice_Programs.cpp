// The device's program keys and caches: how a draw's vertex and fragment pipeline settings pack
// into 32-bit keys, the maps of compiled programs by key or catalogue number, the dispatch of their
// creation, compilation and deletion by driver, the flush, and the binding of a special pair.
//
// A generic key that fails is not remembered, so each later draw needing it tries (and logs) again;
// a special fragment program that fails is kept with the id kFailedProgram, so that an effect drawn
// every frame does not recompile a program the driver refused, until the maps are flushed. Linked
// programs have maps but no back end of this platform makes one.

#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXDeviceContext.h"

namespace Veldra::EngineCore {

unsigned int GFXDevice::GetGenericVertexProgramID(VPUConfig const& c) const {
  if (!oCaps.Has(Caps::kVertexPrograms)) return 0;
  // The setters keep every field inside its width, so each is or-ed in as stored.
  unsigned int iKey = 0;
  iKey |= unsigned(c.iSkinWeights) << 0;
  iKey |= unsigned(c.iDirLights) << 3;
  iKey |= unsigned(c.iPntLights) << 5;
  iKey |= unsigned(c.bVertexColor) << 7;
  iKey |= unsigned(c.bPerPixelLighting) << 8;
  for (unsigned int k = 0; k < 4; ++k) {
    iKey |= unsigned(c.aTexGen[k]) << (9 + 3 * k);
    iKey |= unsigned(c.aTexMatrix[k]) << (11 + 3 * k);
  }
  iKey |= unsigned(c.bNormalMapping) << 21;
  iKey |= unsigned(c.bLightMap) << 22;
  iKey |= unsigned(c.bVertexAlpha) << 23;
  iKey |= unsigned(c.bFog) << 24;
  iKey |= unsigned(c.bHeightFog) << 25;
  iKey |= unsigned(c.bSecondTexCoord) << 26;
  iKey |= unsigned(c.bOutputNormal) << 27;
  iKey |= unsigned(c.bShadowPass) << 28;
  iKey |= unsigned(c.bShadowNormalAttenuation) << 29;
  return iKey;
}

unsigned int GFXDevice::GetGenericFragmentProgramID(FPUConfig const& c) const {
  if (!oCaps.Has(Caps::kFragmentPrograms)) return 0;
  // The two intensities are not in the key: they reach the program as parameters.
  unsigned int iKey = 0;
  // A type above 9 draws as no base map whatever its value, so four bits hold every type and the
  // rectangle bits of units 0 to 3 sit above them; unit 4's takes the last free bit.
  iKey |= unsigned(c.iTextureEffect > 15 ? 15 : c.iTextureEffect) << 0;
  iKey |= unsigned(c.iRectangleUnits & 0xF) << 4;
  iKey |= unsigned(c.bBaseLighting) << 8;
  iKey |= unsigned(c.bFog) << 9;
  iKey |= unsigned(c.iDirLights) << 10;
  iKey |= unsigned(c.iPntLights) << 12;
  iKey |= unsigned(c.bSpecularMap) << 14;
  iKey |= unsigned(c.bNormalMap) << 15;
  iKey |= unsigned(c.bSharpLighting) << 16;
  iKey |= unsigned(c.bSpecular) << 17;
  iKey |= unsigned(c.bNormalMapBaseUVs) << 18;
  iKey |= unsigned(c.bSpecularMapBaseUVs) << 19;
  iKey |= unsigned(c.bReserved10) << 20;
  iKey |= unsigned(c.bLightMap) << 21;
  iKey |= unsigned(c.bNormalMapAlpha) << 22;
  iKey |= unsigned(c.bBaseMapAlphaMode2) << 23;
  iKey |= unsigned(c.bFresnelOpacity) << 24;
  iKey |= unsigned(c.bFresnelColor) << 25;
  iKey |= unsigned(c.bFresnelInvOpacity) << 26;
  iKey |= unsigned(c.bReserved19) << 27;
  iKey |= unsigned(c.bEffectIntensity) << 28;
  iKey |= unsigned(c.bNormalIntensity) << 29;
  iKey |= unsigned(c.bAlphaTest) << 30;
  iKey |= unsigned((c.iRectangleUnits >> 4) & 1) << 31;
  return iKey;
}

unsigned int GFXDevice::GetGenericVertexProgramDeviceID(unsigned int iKey) const {
  VertexProgram const* p = oGenericVertexPrograms.Get(iKey);
  return p ? p->iDeviceID : 0;
}

unsigned int GFXDevice::GetSpecialVertexProgramDeviceID(unsigned int iNumber) const {
  VertexProgram const* p = oSpecialVertexPrograms.Get(iNumber);
  return p ? p->iDeviceID : 0;
}

unsigned int GFXDevice::GetGenericFragmentProgramDeviceID(unsigned int iKey) const {
  FragmentProgram const* p = oGenericFragmentPrograms.Get(iKey);
  return p ? p->iDeviceID : 0;
}

unsigned int GFXDevice::GetSpecialFragmentProgramDeviceID(unsigned int iNumber) const {
  FragmentProgram const* p = oSpecialFragmentPrograms.Get(iNumber);
  return p ? p->iDeviceID : 0;
}

unsigned int GFXDevice::GetGenericLinkedProgramDeviceID(unsigned long long iKey) const {
  LinkedProgram const* p = oGenericLinkedPrograms.Get(iKey);
  return p ? p->iDeviceID : 0;
}

unsigned int GFXDevice::GetSpecialLinkedProgramDeviceID(unsigned long long iKey) const {
  LinkedProgram const* p = oSpecialLinkedPrograms.Get(iKey);
  return p ? p->iDeviceID : 0;
}

GFXDevice::VertexProgram const* GFXDevice::FindGenericVertexProgram(unsigned int iKey) const {
  return oGenericVertexPrograms.Get(iKey);
}

GFXDevice::FragmentProgram const* GFXDevice::FindGenericFragmentProgram(unsigned int iKey) const {
  return oGenericFragmentPrograms.Get(iKey);
}

// Special programs exist under OpenGL only.
bool GFXDevice::CreateGenericVertexProgram(unsigned int iKey) {
  if (eDriver == kDriverDirect3D9) return CreateGenericVertexProgram_D3D(iKey);
  return eDriver == kDriverOpenGL && CreateGenericVertexProgram_GL(iKey);
}

bool GFXDevice::CreateSpecialVertexProgram(unsigned int iNumber) {
  return eDriver == kDriverOpenGL && CreateSpecialVertexProgram_GL(iNumber);
}

bool GFXDevice::CreateGenericFragmentProgram(unsigned int iKey) {
  if (eDriver == kDriverDirect3D9) return CreateGenericFragmentProgram_D3D(iKey);
  return eDriver == kDriverOpenGL && CreateGenericFragmentProgram_GL(iKey);
}

bool GFXDevice::CreateSpecialFragmentProgram(unsigned int iNumber) {
  return eDriver == kDriverOpenGL && CreateSpecialFragmentProgram_GL(iNumber);
}

bool GFXDevice::CompileVertexProgram(VertexProgram& oProgram, char const* pText) {
  if (eDriver == kDriverDirect3D9) return CompileVertexProgram_D3D(oProgram, pText);
  return eDriver == kDriverOpenGL && CompileVertexProgram_GL(oProgram, pText);
}

bool GFXDevice::CompileFragmentProgram(FragmentProgram& oProgram, char const* pText) {
  if (eDriver == kDriverDirect3D9) return CompileFragmentProgram_D3D(oProgram, pText);
  return eDriver == kDriverOpenGL && CompileFragmentProgram_GL(oProgram, pText);
}

bool GFXDevice::DestroyVertexProgram(unsigned int iDeviceID) {
  if (eDriver == kDriverDirect3D9) return DestroyVertexProgram_D3D(iDeviceID);
  return eDriver == kDriverOpenGL && DestroyVertexProgram_GL(iDeviceID);
}

bool GFXDevice::DestroyFragmentProgram(unsigned int iDeviceID) {
  if (eDriver == kDriverDirect3D9) return DestroyFragmentProgram_D3D(iDeviceID);
  return eDriver == kDriverOpenGL && DestroyFragmentProgram_GL(iDeviceID);
}

void GFXDevice::DestroyVertexPrograms() {
  for (IntegerHashTable<VertexProgram>* pMap : {&oGenericVertexPrograms, &oSpecialVertexPrograms}) {
    for (unsigned int i = 0; i < pMap->GetCount(); ++i) {
      unsigned int iID = pMap->GetAt(i)->iDeviceID;
      if (iID != 0 && iID != kFailedProgram) DestroyVertexProgram(iID);
    }
  }
  oGenericVertexPrograms.RemoveAll(false);
  oSpecialVertexPrograms.RemoveAll(false);
}

void GFXDevice::DestroyFragmentPrograms() {
  for (IntegerHashTable<FragmentProgram>* pMap : {&oGenericFragmentPrograms, &oSpecialFragmentPrograms}) {
    for (unsigned int i = 0; i < pMap->GetCount(); ++i) {
      unsigned int iID = pMap->GetAt(i)->iDeviceID;
      if (iID != 0 && iID != kFailedProgram) DestroyFragmentProgram(iID);
    }
  }
  oGenericFragmentPrograms.RemoveAll(false);
  oSpecialFragmentPrograms.RemoveAll(false);
}

void GFXDevice::DestroyLinkedPrograms() {
  oGenericLinkedPrograms.RemoveAll(false);
  oSpecialLinkedPrograms.RemoveAll(false);
}

bool GFXDevice::CreateGenericLinkedProgram(unsigned long long) { return false; }
bool GFXDevice::CreateSpecialLinkedProgram(unsigned long long) { return false; }
bool GFXDevice::DestroyLinkedProgram(unsigned int) { return false; }

bool GFXDevice::ReloadShaders() {
  DestroyVertexPrograms();
  DestroyFragmentPrograms();
  DestroyLinkedPrograms();
  return true;
}

bool GFXDevice::SetupSpecialLinkedProgram(unsigned int iVertexNumber, unsigned int iFragmentNumber) {
  GFXDeviceContext* pContext = GFXDeviceContext::GetCurrent();
  VertexProgram const* pVertex = oSpecialVertexPrograms.Get(iVertexNumber);
  if (!pVertex && CreateSpecialVertexProgram(iVertexNumber)) pVertex = oSpecialVertexPrograms.Get(iVertexNumber);
  if (!pVertex) {
    if (pContext) pContext->SetVertexProgram(0);
    return false;
  }
  if (pContext) pContext->SetVertexProgram(pVertex->iDeviceID);

  FragmentProgram const* pFragment = oSpecialFragmentPrograms.Get(iFragmentNumber);
  if (!pFragment && CreateSpecialFragmentProgram(iFragmentNumber)) {
    pFragment = oSpecialFragmentPrograms.Get(iFragmentNumber);
  }
  if (!pFragment || pFragment->iDeviceID == kFailedProgram) {
    if (pContext) pContext->SetFragmentProgram(0);
    return false;
  }
  if (pContext) pContext->SetFragmentProgram(pFragment->iDeviceID);

  // No back end here offers linked programs, so their map is never filled.
  if (oCaps.Has(Caps::kLinkedPrograms)) {
    return oSpecialLinkedPrograms.Contains(GetLinkedProgramID(iVertexNumber, iFragmentNumber));
  }
  return true;
}

}  // namespace Veldra::EngineCore
