// The Direct3D 9 members of the program families: the generated ARB texts translated to vs_2_0 and
// ps_2_0, assembled with D3DX and made shaders of the current render target's device.

#include "LowLevel/Core/Log.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXDevice/D3d/D3DObjectRegistry.h"
#include "LowLevel/Graphics/GFXDevice/D3d/GFXD3DProgramTranslator.h"
#include "LowLevel/Graphics/GFXDeviceContext.h"
#include "LowLevel/Graphics/GFXRenderTarget.h"
#include "Platform/Direct3D9.h"

namespace Veldra::EngineCore {

namespace {

namespace D3D9 = Platform::D3D9;

enum ShaderKind { kVertexShader, kPixelShader };

// Clears the caller's pointer as well, so a second call on it does nothing.
void ReleaseBuffer(D3D9::Buffer*& pBuffer) {
  if (pBuffer) pBuffer->Release();
  pBuffer = nullptr;
}

// The shader's number, or 0 after the warnings. The words name the kind in the messages.
unsigned int MakeShader(GFXRenderTarget* pTarget, char const* pText, ShaderKind eKind) {
  char const* pWord = eKind == kVertexShader ? "vertex" : "fragment";
  // A null text gives 0 without a warning, since there is no source to quote.
  if (!pText) return 0;
  unsigned int iLength = 0;
  while (pText[iLength]) ++iLength;
  D3D9::Buffer* pCode = nullptr;
  D3D9::Buffer* pErrors = nullptr;
  unsigned int iHandle = 0;
  // A success code alone is not enough. The code must also be there and hold at least one 32-bit
  // token, because the shader creation calls below read it as an array of such tokens.
  if (D3D9::AssembleShader(pText, iLength, &pCode, &pErrors) < 0 || !pCode || pCode->GetBufferSize() < 4) {
    // The error text is the library's: it is printed only up to its own size.
    int iErrorLength = pErrors ? static_cast<int>(pErrors->GetBufferSize()) : 0;
    char const* pError = pErrors ? static_cast<char const*>(pErrors->GetBufferPointer()) : "";
    Log::WarningF(kLogCategoryRendering, "Error assembling %s program : %.*s", pWord, iErrorLength, pError);
    Log::WarningF(kLogCategoryRendering, "Shader source :\n%s", pText);
  } else {
    GFXDeviceContext* pContext = pTarget ? pTarget->GetDeviceContext() : nullptr;
    D3D9::Device* pDevice = pContext ? pContext->GetD3DDevice() : nullptr;
    unsigned int const* pFunction = static_cast<unsigned int const*>(pCode->GetBufferPointer());
    // The kind picks both the creation call and the kind filed in the object table, which must
    // agree for the later lookup by FindVertexShader or FindPixelShader to work.
    if (pDevice && eKind == kVertexShader) {
      D3D9::VertexShader* pShader = nullptr;
      if (pDevice->CreateVertexShader(pFunction, &pShader) >= 0 && pShader) {
        iHandle = D3DObjectRegistry::Add(D3DObjectRegistry::kKindVertexShader, pShader);
        if (!iHandle) pShader->Release();
      }
    } else if (pDevice) {
      D3D9::PixelShader* pShader = nullptr;
      if (pDevice->CreatePixelShader(pFunction, &pShader) >= 0 && pShader) {
        iHandle = D3DObjectRegistry::Add(D3DObjectRegistry::kKindPixelShader, pShader);
        if (!iHandle) pShader->Release();
      }
    }
    // A missing device, a refused shader and a full object table all end here, with iHandle still
    // 0.
    if (!iHandle) {
      Log::WarningF(kLogCategoryRendering, "Error creating %s program", pWord);
      Log::WarningF(kLogCategoryRendering, "Shader source :\n%s", pText);
    }
  }
  // Released last, because pFunction and pError point into these buffers. The shader no longer
  // needs the code once it has been created.
  ReleaseBuffer(pCode);
  ReleaseBuffer(pErrors);
  return iHandle;
}

}  // namespace

char const* GFXDevice::TranslateProgramString_ARB_to_VSPS(char const* pText) const {
  return GFXD3DProgramTranslator::Translate(pText);
}

// Resets the whole record before compiling, so anything the caller had stored in it is lost. After
// a failure iDeviceID is 0.
bool GFXDevice::CompileVertexProgram_D3D(VertexProgram& oProgram, char const* pText) {
  oProgram = {};
  oProgram.iDeviceID = MakeShader(GetRenderTarget(), pText, kVertexShader);
  return oProgram.iDeviceID != 0;
}

bool GFXDevice::CompileFragmentProgram_D3D(FragmentProgram& oProgram, char const* pText) {
  oProgram = {};
  oProgram.iDeviceID = MakeShader(GetRenderTarget(), pText, kPixelShader);
  return oProgram.iDeviceID != 0;
}

// Generates the ARB text for the key, translates it, compiles the result and files the program
// under the same key. False means that nothing was filed and no shader is left behind.
bool GFXDevice::CreateGenericVertexProgram_D3D(unsigned int iKey) {
  unsigned short iMatrices = 0;
  char const* pText = TranslateProgramString_ARB_to_VSPS(GenGenericVertexProgramString_ARBVP(iKey, &iMatrices, false));
  if (!pText) {
    Log::WarningF(kLogCategoryRendering, "Could not translate vertex program : %#.8x", iKey);
    return false;
  }
  VertexProgram oProgram = {};
  if (!CompileVertexProgram_D3D(oProgram, pText)) return false;
  // This must follow the compile call, which resets the record and would wipe out a value set
  // earlier.
  oProgram.iMatrices = iMatrices;
  Log::MessageF(kLogCategoryRendering, "Created generic vertex program : %#.8x (Mat:%d)", iKey, oProgram.iMatrices);
  if (oGenericVertexPrograms.Add(iKey, oProgram)) return true;
  // The table did not take the program, so nothing else holds the shader's number and it has to be
  // destroyed here.
  DestroyVertexProgram_D3D(oProgram.iDeviceID);
  return false;
}

// Takes the same path as the vertex version, except that the generator reports no matrix value to
// carry over into the record.
bool GFXDevice::CreateGenericFragmentProgram_D3D(unsigned int iKey) {
  char const* pText = TranslateProgramString_ARB_to_VSPS(GenGenericFragmentProgramString_ARBFP(iKey, false));
  if (!pText) {
    Log::WarningF(kLogCategoryRendering, "Could not translate fragment program : %#.8x", iKey);
    return false;
  }
  FragmentProgram oProgram = {};
  if (!CompileFragmentProgram_D3D(oProgram, pText)) return false;
  Log::MessageF(kLogCategoryRendering, "Created generic fragment program : %#.8x", iKey);
  if (oGenericFragmentPrograms.Add(iKey, oProgram)) return true;
  DestroyFragmentProgram_D3D(oProgram.iDeviceID);
  return false;
}

// The number is looked up as a vertex shader before it is released, so one that the lookup does
// not find is left alone and answered with false.
bool GFXDevice::DestroyVertexProgram_D3D(unsigned int iDeviceID) {
  if (!D3DObjectRegistry::FindVertexShader(iDeviceID)) return false;
  D3DObjectRegistry::Release(iDeviceID);
  return true;
}

// As for vertex programs, a number not found as a pixel shader is not released.
bool GFXDevice::DestroyFragmentProgram_D3D(unsigned int iDeviceID) {
  if (!D3DObjectRegistry::FindPixelShader(iDeviceID)) return false;
  D3DObjectRegistry::Release(iDeviceID);
  return true;
}

}  // namespace Veldra::EngineCore
