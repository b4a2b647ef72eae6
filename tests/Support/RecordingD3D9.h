/*
 * Hands the code under test a Direct3D 9 that draws nothing. Create gives out a Direct3D, which
 * makes a Device, which in turn makes the buffers, textures, shaders and surfaces; they all refer
 * back to the one recorder. Through that reference they write to its log and read its switches at
 * the moment of the call, so a test can change a switch between two calls. They also count
 * themselves there, so they must be released before the recorder goes. What the caller reads back
 * comes from real memory, scripted answers and the generated image in GetRenderTargetData.
 */
#pragma once
// A Direct3D 9 of the tests: installed as the module's provider for the life of the recorder, it
// makes objects over real memory, writes every call into one log ("CreateTexture 300x200 levels 1"),
// answers a chosen LockRect pitch, and fails what the test switches off (device creation per
// behaviour, locks, object creation). It counts live objects so that a test can see everything
// released. One recorder at a time.

#include <cstdarg>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Direct3D9.h"
#include "Support/D3DShaderAssembler.h"

namespace Veldra::Testing {

namespace D3D9 = Veldra::Platform::D3D9;

class RecordingD3D9 : public D3D9::Provider {
public:
  RecordingD3D9() { D3D9::InstallProvider(this); }
  // Leaves no provider rather than the one that was there before, so recorders cannot be nested.
  // Objects still alive at this point would later count themselves down through a dangling
  // reference, so release them first.
  ~RecordingD3D9() override { D3D9::InstallProvider(nullptr); }
  RecordingD3D9(RecordingD3D9 const&) = delete;
  RecordingD3D9& operator=(RecordingD3D9 const&) = delete;

  // The script.
  bool bRefuseHardware = false;  // the pure hardware device
  bool bRefuseMixed = false;
  bool bRefuseSoftware = false;
  // Read by the locks of buffers and textures; Surface::LockRect succeeds regardless.
  bool bFailLocks = false;
  bool bFailStretchRect = false;
  bool bHasAssembler = true;
  bool bFailCaps = false;
  bool bQueryReady = true;
  unsigned int iQuerySamples = 0;
  // Fails vertex buffers, index buffers and textures. Queries, shaders and surfaces are still
  // made, and device creation has its own switches above.
  bool bFailCreation = false;
  // Taken in when a texture or surface is made, so a later change leaves existing pitches alone.
  int iPitchExtra = 0;  // bytes added to each texture row's pitch
  D3D9::Caps oCaps = {0x4800, 0xE, 0x22000, 0x200048, 0x100, 2048, 4096, 16, 8, 8, 64.0f, 16, 0xFFFE0200, 256, 0xFFFF0200};

  // What happened.
  std::vector<std::string> aLog;
  std::vector<float> aProjectionScalesY;  // element 5 of each projection sent: negative when flipped
  std::vector<D3D9::Light> aLights;       // each light set, in order
  int iLive = 0;  // objects not released yet
  class Texture;
  // Not owned. ~Texture clears it only if it points at the texture that goes; an older texture
  // that still lives does not take its place.
  Texture* pLastTexture = nullptr;  // the last texture made, while it lives
  // Matches beginnings, not whole names: "DrawPrimitive" also counts the lines of DrawPrimitiveUP,
  // and "Lock" also counts LockRect. A trailing space in the prefix keeps to the one call where
  // the line has arguments. An empty prefix counts the whole log.
  long CountOf(std::string const& sPrefix) const {
    long n = 0;
    for (std::string const& s : aLog) n += s.compare(0, sPrefix.size(), sPrefix) == 0;
    return n;
  }
  void Record(char const* pFormat, ...) __attribute__((format(printf, 2, 3))) {
    char sLine[256];
    va_list oArgs;
    va_start(oArgs, pFormat);
    // Cuts a line to 255 characters and still ends it with a zero, so a long one loses its tail
    // rather than overrunning the buffer.
    std::vsnprintf(sLine, sizeof(sLine), pFormat, oArgs);
    va_end(oArgs);
    aLog.push_back(sLine);
  }

  // Counted objects: each holds its references and tells the recorder when it goes.
  template <class Base>
  class Object : public Base {
  public:
    explicit Object(RecordingD3D9& oOwner) : oRecorder(oOwner) { ++oRecorder.iLive; }
    unsigned long Release() override {
      if (--iReferences) return iReferences;
      // The count goes down before the delete, since oRecorder is a member and cannot be read once
      // the object is gone.
      --oRecorder.iLive;
      delete this;
      return 0;
    }
    void AddRef() { ++iReferences; }

  protected:
    RecordingD3D9& oRecorder;
    // The first reference belongs to whoever asked for the object.
    unsigned long iReferences = 1;
  };

  template <class Base>
  class Buffer : public Object<Base> {
  public:
    Buffer(RecordingD3D9& oOwner, unsigned int iSize) : Object<Base>(oOwner), aBytes(iSize) {}
    long Lock(unsigned int iOffset, unsigned int iSize, void** ppData, unsigned int iFlags) override {
      this->oRecorder.Record("Lock %u %u flags 0x%x", iOffset, iSize, iFlags);
      // The range may end exactly at the last byte: offset 48 with size 16 fits a buffer of 64,
      // offset 52 does not. The call is logged before this test, so a refused lock shows up too.
      if (this->oRecorder.bFailLocks || iOffset + iSize > aBytes.size()) return D3D9::kFail;
      *ppData = aBytes.data() + iOffset;
      return D3D9::kOK;
    }
    long Unlock() override {
      this->oRecorder.Record("Unlock");
      return D3D9::kOK;
    }
    std::vector<unsigned char> aBytes;
  };

  class Texture : public Object<D3D9::Texture> {
  public:
    Texture(RecordingD3D9& oOwner, unsigned int w, unsigned int h, unsigned int iLevels) : Object(oOwner) {
      // Each level halves both sides, rounding down, and a side that reaches 0 counts as 1. A 5x3
      // texture with 3 levels and no extra pitch gets pitches 20, 8 and 4 and sizes of 60, 8 and 4
      // bytes. A request for 0 levels makes none, so every LockRect on it fails.
      for (unsigned int i = 0; i < iLevels; ++i) {
        unsigned int iPitch = (w ? w : 1) * 4 + static_cast<unsigned int>(oOwner.iPitchExtra);
        aPitches.push_back(iPitch);
        aLevels.emplace_back(static_cast<std::size_t>(iPitch) * (h ? h : 1));
        w /= 2;
        h /= 2;
      }
    }
    ~Texture() {
      if (oRecorder.pLastTexture == this) oRecorder.pLastTexture = nullptr;
    }
    long GetSurfaceLevel(unsigned int iLevel, D3D9::Surface** pp) override {
      // The surface is a fresh 1x1 one with memory of its own, whichever level is asked for, so
      // writes to it do not reach aLevels. It counts as a live object until the caller releases
      // it.
      oRecorder.Record("GetSurfaceLevel %u", iLevel);
      *pp = new Surface(oRecorder, 1, 1, D3D9::kFormatA8R8G8B8);
      return D3D9::kOK;
    }
    long LockRect(unsigned int iLevel, D3D9::LockedRect* pRect, unsigned int iFlags) override {
      oRecorder.Record("LockRect %u flags 0x%x", iLevel, iFlags);
      if (oRecorder.bFailLocks || iLevel >= aLevels.size()) return D3D9::kFail;
      pRect->iPitch = static_cast<int>(aPitches[iLevel]);
      // Hands out the level's real memory, so what the code under test writes can be read
      // afterwards from aLevels, row by row at the pitch in aPitches.
      pRect->pBits = aLevels[iLevel].data();
      return D3D9::kOK;
    }
    long UnlockRect(unsigned int iLevel) override {
      oRecorder.Record("UnlockRect %u", iLevel);
      return D3D9::kOK;
    }
    std::vector<std::vector<unsigned char>> aLevels;
    std::vector<unsigned int> aPitches;
  };

  class Surface : public Object<D3D9::Surface> {
  public:
    // Four bytes to a pixel whatever iFormat says; the format is only kept for GetDesc.
    Surface(RecordingD3D9& oOwner, unsigned int w, unsigned int h, unsigned int iFormat)
        : Object(oOwner), oDesc{iFormat, w, h}, iPitch(w * 4 + static_cast<unsigned int>(oOwner.iPitchExtra)),
          aBytes(static_cast<std::size_t>(iPitch) * h) {}
    long GetDesc(D3D9::SurfaceDesc* p) override {
      *p = oDesc;
      return D3D9::kOK;
    }
    long LockRect(D3D9::LockedRect* pRect, D3D9::Rect const*, unsigned int iFlags) override {
      oRecorder.Record("Surface LockRect flags 0x%x", iFlags);
      pRect->iPitch = static_cast<int>(iPitch);
      pRect->pBits = aBytes.data();
      return D3D9::kOK;
    }
    long UnlockRect() override { return D3D9::kOK; }
    D3D9::SurfaceDesc oDesc;
    // Must stay declared before aBytes: members are initialised in declaration order, and the size
    // of aBytes is computed from this.
    unsigned int iPitch;
    std::vector<unsigned char> aBytes;
  };

  class Blob : public Object<D3D9::Buffer> {
  public:
    // Copies the bytes, so the pointer given out does not depend on the string the blob was made
    // from.
    Blob(RecordingD3D9& oOwner, std::string const& sBytes) : Object(oOwner), sData(sBytes) {}
    void const* GetBufferPointer() override { return sData.data(); }
    unsigned int GetBufferSize() override { return static_cast<unsigned int>(sData.size()); }
    std::string sData;
  };

  class VertexShader : public Object<D3D9::VertexShader> {
  public:
    using Object::Object;
  };

  class PixelShader : public Object<D3D9::PixelShader> {
  public:
    using Object::Object;
  };

  class Query : public Object<D3D9::Query> {
  public:
    using Object::Object;
    long Issue(unsigned int iFlags) override {
      oRecorder.Record("Issue %u", iFlags);
      return D3D9::kOK;
    }
    long GetData(void* pData, unsigned int iSize, unsigned int) override {
      // Readiness comes first: while bQueryReady is false even a wrong size is answered with 1,
      // and pData stays unwritten.
      if (!oRecorder.bQueryReady) return 1;
      if (iSize != sizeof(unsigned int)) return D3D9::kFail;
      *static_cast<unsigned int*>(pData) = oRecorder.iQuerySamples;
      return D3D9::kOK;
    }
  };

  class Direct3D;

  class Device : public Object<D3D9::Device> {
  public:
    // The device holds a reference to its maker, which the destructor gives back. After Create and
    // CreateDevice the Direct3D stands at 2 references; the caller's Release brings it to 1, and
    // it stays counted in iLive for as long as the device holds on.
    Device(RecordingD3D9& oOwner, Object<D3D9::Direct3D>* pMaker) : Object(oOwner), pObject(pMaker) {
      pObject->AddRef();
    }
    ~Device() { pObject->Release(); }
    long GetDirect3D(D3D9::Direct3D** pp) override {
      pObject->AddRef();
      *pp = pObject;
      return D3D9::kOK;
    }
    long CreateVertexBuffer(unsigned int n, unsigned int iUsage, unsigned int iFVF, unsigned int iPool,
                            D3D9::VertexBuffer** pp) override {
      oRecorder.Record("CreateVertexBuffer %u usage 0x%x fvf 0x%x pool %u", n, iUsage, iFVF, iPool);
      // The failed request is already in the log, and *pp is left as it was.
      if (oRecorder.bFailCreation) return D3D9::kFail;
      *pp = new Buffer<D3D9::VertexBuffer>(oRecorder, n);
      return D3D9::kOK;
    }
    long CreateIndexBuffer(unsigned int n, unsigned int iUsage, unsigned int iFormat, unsigned int iPool,
                           D3D9::IndexBuffer** pp) override {
      oRecorder.Record("CreateIndexBuffer %u usage 0x%x format %u pool %u", n, iUsage, iFormat, iPool);
      if (oRecorder.bFailCreation) return D3D9::kFail;
      *pp = new Buffer<D3D9::IndexBuffer>(oRecorder, n);
      return D3D9::kOK;
    }
    long CreateTexture(unsigned int w, unsigned int h, unsigned int iLevels, unsigned int iUsage, unsigned int iFormat,
                       unsigned int iPool, D3D9::Texture** pp) override {
      oRecorder.Record("CreateTexture %ux%u levels %u usage 0x%x format %u pool %u", w, h, iLevels, iUsage, iFormat,
                       iPool);
      if (oRecorder.bFailCreation) return D3D9::kFail;
      oRecorder.pLastTexture = new Texture(oRecorder, w, h, iLevels);
      *pp = oRecorder.pLastTexture;
      return D3D9::kOK;
    }
    long CreateQuery(unsigned int iType, D3D9::Query** pp) override {
      oRecorder.Record("CreateQuery %u", iType);
      *pp = new Query(oRecorder);
      return D3D9::kOK;
    }
    long CreateVertexShader(unsigned int const*, D3D9::VertexShader** pp) override {
      oRecorder.Record("CreateVertexShader");
      *pp = new VertexShader(oRecorder);
      return D3D9::kOK;
    }
    long CreatePixelShader(unsigned int const*, D3D9::PixelShader** pp) override {
      oRecorder.Record("CreatePixelShader");
      *pp = new PixelShader(oRecorder);
      return D3D9::kOK;
    }
    long SetFVF(unsigned int iFVF) override {
      oRecorder.Record("SetFVF 0x%x", iFVF);
      return D3D9::kOK;
    }
    // Binding takes no reference here, nor for indices, textures and shaders, so it neither
    // changes iLive nor delays an object's end.
    long SetStreamSource(unsigned int iStream, D3D9::VertexBuffer*, unsigned int iOffset, unsigned int iStride) override {
      oRecorder.Record("SetStreamSource %u %u %u", iStream, iOffset, iStride);
      return D3D9::kOK;
    }
    long SetIndices(D3D9::IndexBuffer*) override {
      oRecorder.Record("SetIndices");
      return D3D9::kOK;
    }
    long DrawPrimitive(unsigned int iType, unsigned int iFirst, unsigned int iCount) override {
      oRecorder.Record("DrawPrimitive %u %u %u", iType, iFirst, iCount);
      return D3D9::kOK;
    }
    // Logs the shape of the call; the vertices behind the pointer are not read.
    long DrawPrimitiveUP(unsigned int iType, unsigned int iCount, void const*, unsigned int iStride) override {
      oRecorder.Record("DrawPrimitiveUP %u %u stride %u", iType, iCount, iStride);
      return D3D9::kOK;
    }
    long DrawIndexedPrimitive(unsigned int iType, int iBase, unsigned int iMin, unsigned int iVertices,
                              unsigned int iFirst, unsigned int iCount) override {
      oRecorder.Record("DrawIndexedPrimitive %u base %d min %u vertices %u first %u count %u", iType, iBase, iMin,
                       iVertices, iFirst, iCount);
      return D3D9::kOK;
    }
    long DrawIndexedPrimitiveUP(unsigned int iType, unsigned int iMin, unsigned int iVertices, unsigned int iCount,
                                void const*, unsigned int iFormat, void const*, unsigned int iStride) override {
      oRecorder.Record("DrawIndexedPrimitiveUP %u min %u vertices %u count %u format %u stride %u", iType, iMin,
                       iVertices, iCount, iFormat, iStride);
      return D3D9::kOK;
    }
    long BeginScene() override {
      oRecorder.Record("BeginScene");
      return D3D9::kOK;
    }
    long EndScene() override {
      oRecorder.Record("EndScene");
      return D3D9::kOK;
    }
    long Present(D3D9::Rect const* pSource, D3D9::Rect const*, void*, void const*) override {
      // Writes the right and bottom edges, which equal the size when the rectangle starts at 0,0.
      // With no source rectangle the line reads "Present -1x-1".
      oRecorder.Record("Present %ldx%ld", pSource ? pSource->iRight : -1L, pSource ? pSource->iBottom : -1L);
      return D3D9::kOK;
    }
    long Clear(unsigned int iCount, D3D9::Rect const*, unsigned int iFlags, unsigned int iColor, float fZ,
               unsigned int iStencil) override {
      oRecorder.Record("Clear %u flags %u color 0x%08x z %.1f stencil %u", iCount, iFlags, iColor, double(fZ), iStencil);
      return D3D9::kOK;
    }
    long SetViewport(D3D9::Viewport const* p) override {
      oRecorder.Record("SetViewport %u %u %u %u", p->iX, p->iY, p->iWidth, p->iHeight);
      return D3D9::kOK;
    }
    long SetTransform(unsigned int iState, float const* pMatrix) override {
      oRecorder.Record("SetTransform %u", iState);
      // The log line carries the state number without the matrix, so the vertical scale is kept
      // aside for projections. A null matrix is logged and adds nothing.
      if (iState == D3D9::kTSProjection && pMatrix) oRecorder.aProjectionScalesY.push_back(pMatrix[5]);
      return D3D9::kOK;
    }
    long SetRenderState(unsigned int iState, unsigned int iValue) override {
      oRecorder.Record("SetRenderState %u 0x%x", iState, iValue);
      return D3D9::kOK;
    }
    long SetMaterial(D3D9::Material const* p) override {
      oRecorder.Record("SetMaterial emissive %.2f %.2f %.2f %.2f", double(p->oEmissive.r), double(p->oEmissive.g),
                       double(p->oEmissive.b), double(p->oEmissive.a));
      return D3D9::kOK;
    }
    long SetLight(unsigned int iIndex, D3D9::Light const* p) override {
      oRecorder.Record("SetLight %u type %u", iIndex, p->iType);
      // Stores a copy, so the test can examine the light after the caller's structure is gone; the
      // index is in the log line alone.
      oRecorder.aLights.push_back(*p);
      return D3D9::kOK;
    }
    long LightEnable(unsigned int iIndex, bool bEnable) override {
      oRecorder.Record("LightEnable %u %d", iIndex, int(bEnable));
      return D3D9::kOK;
    }
    long SetTexture(unsigned int iStage, D3D9::Texture* p) override {
      oRecorder.Record("SetTexture %u %s", iStage, p ? "texture" : "none");
      return D3D9::kOK;
    }
    long SetTextureStageState(unsigned int iStage, unsigned int iState, unsigned int iValue) override {
      oRecorder.Record("SetTextureStageState %u %u 0x%x", iStage, iState, iValue);
      return D3D9::kOK;
    }
    long SetSamplerState(unsigned int iStage, unsigned int iState, unsigned int iValue) override {
      oRecorder.Record("SetSamplerState %u %u 0x%x", iStage, iState, iValue);
      return D3D9::kOK;
    }
    long SetVertexShader(D3D9::VertexShader* p) override {
      oRecorder.Record("SetVertexShader %s", p ? "shader" : "none");
      return D3D9::kOK;
    }
    long SetPixelShader(D3D9::PixelShader* p) override {
      oRecorder.Record("SetPixelShader %s", p ? "shader" : "none");
      return D3D9::kOK;
    }
    long GetRenderTarget(unsigned int iIndex, D3D9::Surface** pp) override {
      // A new surface on every call, owned by the caller, so each one needs its own Release.
      oRecorder.Record("GetRenderTarget %u", iIndex);
      *pp = new Surface(oRecorder, iBackWidth, iBackHeight, D3D9::kFormatA8R8G8B8);
      return D3D9::kOK;
    }
    long CreateOffscreenPlainSurface(unsigned int w, unsigned int h, unsigned int iFormat, unsigned int iPool,
                                     D3D9::Surface** pp, void*) override {
      oRecorder.Record("CreateOffscreenPlainSurface %ux%u format %u pool %u", w, h, iFormat, iPool);
      *pp = new Surface(oRecorder, w, h, iFormat);
      return D3D9::kOK;
    }
    // The image: blue = x, green = y, red 0x80, alpha 0x40 (bytes B, G, R, A).
    long GetRenderTargetData(D3D9::Surface*, D3D9::Surface* pDestination) override {
      // The cast needs a destination made by this recorder; the source is not looked at.
      Surface* p = static_cast<Surface*>(pDestination);
      for (unsigned int y = 0; y < p->oDesc.iHeight; ++y) {
        for (unsigned int x = 0; x < p->oDesc.iWidth; ++x) {
          // Rows are stepped by the pitch, not by width times 4: with width 3 and iPitchExtra 12
          // the pitch is 24, so pixel (1, 2) sits at byte 2 * 24 + 4 = 52. Bytes past the width
          // are left as they were.
          unsigned char* q = p->aBytes.data() + std::size_t(y) * p->iPitch + x * 4;
          // Keeps the low 8 bits, so the pattern repeats every 256 pixels: x = 300 gives 44.
          q[0] = static_cast<unsigned char>(x);
          q[1] = static_cast<unsigned char>(y);
          q[2] = 0x80;
          q[3] = 0x40;
        }
      }
      return D3D9::kOK;
    }
    unsigned int iBackWidth = 0;
    unsigned int iBackHeight = 0;
    long StretchRect(D3D9::Surface*, D3D9::Rect const* pSource, D3D9::Surface*, D3D9::Rect const*,
                     unsigned int iFilter) override {
      // Needs a source rectangle, since its edges go into the log; a copy that is made to fail is
      // logged as well.
      oRecorder.Record("StretchRect %ldx%ld filter %u", pSource->iRight, pSource->iBottom, iFilter);
      return oRecorder.bFailStretchRect ? D3D9::kFail : D3D9::kOK;
    }
    Object<D3D9::Direct3D>* pObject;
  };

  class Direct3D : public Object<D3D9::Direct3D> {
  public:
    using Object::Object;
    long CheckDeviceType(unsigned int, unsigned int, unsigned int, unsigned int, bool) override { return D3D9::kOK; }
    long CheckDeviceFormat(unsigned int, unsigned int, unsigned int, unsigned int, unsigned int,
                           unsigned int iFormat) override {
      // Agrees to every format; the log shows which ones were asked about and in what order.
      oRecorder.Record("CheckDeviceFormat %u", iFormat);
      return D3D9::kOK;
    }
    long GetAdapterDisplayMode(unsigned int, D3D9::DisplayMode* p) override {
      *p = {1280, 1024, 60, D3D9::kFormatX8R8G8B8};
      return D3D9::kOK;
    }
    long GetAdapterIdentifier(unsigned int, unsigned int, D3D9::AdapterIdentifier* p) override {
      std::snprintf(p->sDriver, sizeof(p->sDriver), "recorder.dll");
      std::snprintf(p->sDescription, sizeof(p->sDescription), "Recording adapter");
      return D3D9::kOK;
    }
    long GetDeviceCaps(unsigned int, unsigned int, D3D9::Caps* p) override {
      if (oRecorder.bFailCaps) return D3D9::kFail;
      *p = oRecorder.oCaps;
      return D3D9::kOK;
    }
    long CreateDevice(unsigned int, unsigned int, void*, unsigned int iFlags, D3D9::PresentParameters* pParameters,
                      D3D9::Device** pp) override {
      // Logged ahead of the refusals, so a test sees each attempt of a caller that falls back from
      // one behaviour to the next.
      oRecorder.Record("CreateDevice flags 0x%x %ux%u", iFlags, pParameters->iBackBufferWidth,
                       pParameters->iBackBufferHeight);
      // Each refusal looks at its own vertex processing flag and at no other bit. With
      // bRefuseHardware alone set, a try with the hardware flag fails and a second one with just
      // the mixed flag succeeds.
      if ((iFlags & D3D9::kCreateHardwareVertexProcessing) && oRecorder.bRefuseHardware) return D3D9::kFail;
      if ((iFlags & D3D9::kCreateMixedVertexProcessing) && oRecorder.bRefuseMixed) return D3D9::kFail;
      if ((iFlags & D3D9::kCreateSoftwareVertexProcessing) && oRecorder.bRefuseSoftware) return D3D9::kFail;
      Device* pDevice = new Device(oRecorder, this);
      // Taken as requested: a back buffer of 0x0 makes GetRenderTarget give an empty surface.
      pDevice->iBackWidth = pParameters->iBackBufferWidth;
      pDevice->iBackHeight = pParameters->iBackBufferHeight;
      *pp = pDevice;
      return D3D9::kOK;
    }
  };

  // Only answers the question; AssembleShader works the same with bHasAssembler off.
  bool HasAssembler() override { return bHasAssembler; }
  // Judged by the assembler stand-in; the code is the text's bytes, the errors its reason.
  long AssembleShader(char const* pText, unsigned int iLength, D3D9::Buffer** ppShader,
                      D3D9::Buffer** ppErrors) override {
    std::string sText(pText, iLength);
    Record("AssembleShader %u", iLength);
    std::string sError;
    // Exactly one of the two pointers is written: the code on success, the errors on failure. The
    // blob belongs to the caller and counts in iLive until released.
    if (AssembleShaderText(sText.c_str(), &sError)) {
      *ppShader = new Blob(*this, sText);
      return D3D9::kOK;
    }
    *ppErrors = new Blob(*this, sError);
    return D3D9::kFail;
  }

  // Takes any SDK version and logs it; the caller holds the object's one reference.
  D3D9::Direct3D* Create(unsigned int iSDKVersion) override {
    Record("Direct3DCreate9 %u", iSDKVersion);
    return new Direct3D(*this);
  }
};

}  // namespace Veldra::Testing
