#pragma once
// Records the GL calls of a stretch of frames while passing every one of them on to the real driver,
// and replays them afterwards on the real table as a plain loop. Each call keeps copies of the data it
// points at, taken when the driver reads it: texture and buffer uploads, program texts and parameters,
// matrices and other vectors at the call; client-side vertex arrays and indices at the draw that reads
// them; a mapped buffer's contents at its unmapping. Calls that write into the caller's memory (the
// queries, read-backs, name generators) write into scratch memory on replay. The replay uses the GL
// objects the engine made, in the same context, so it asks the driver for exactly the same work.
//
// The recording also tells how many calls change state, and how many of those set what is already
// set (same value into the same slot) or upload data an object already holds: the calls the picture
// could do without.
//
// One recorder at a time; main thread only.

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "LowLevel/Graphics/GFXDevice/Gl/GLFunctionTable.h"

namespace Veldra::Bench {

using EngineCore::GLFunctionTable;

struct RecordedCall {
  virtual ~RecordedCall() = default;
  virtual void Replay(GLFunctionTable const& oGL) = 0;

  unsigned int iEntry = 0;
  // The arguments as words (pointers as addresses, floats by value), for the analysis.
  std::vector<double> aWords;
  // Copies of what the call's pointers point at.
  std::vector<std::vector<unsigned char>> aBlocks;
  // A client-side array's pointer argument (into the stored arguments) and where it pointed.
  void const** ppClientArray = nullptr;
  unsigned char const* pClientSource = nullptr;
  int iClientBlock = -1;

  void* Keep(void const* pSource, std::size_t iSize) {
    aBlocks.emplace_back(std::max<std::size_t>(iSize, 1));
    if (pSource && iSize) std::memcpy(aBlocks.back().data(), pSource, iSize);
    return aBlocks.back().data();
  }
  // Scratch memory for a call that writes into its caller's memory.
  void* Scratch(std::size_t iSize) { return Keep(nullptr, iSize); }
};

class FrameRecording;

namespace Recording {

template <typename T>
double Word(T value) {
  if constexpr (std::is_pointer_v<T>) {
    return double(reinterpret_cast<std::uintptr_t>(value));
  } else {
    return double(value);
  }
}

template <auto Member, typename R, typename... A>
struct TypedCall : RecordedCall {
  std::tuple<A...> oArguments;
  explicit TypedCall(A... aArguments) : oArguments(aArguments...) { aWords = {Word(aArguments)...}; }
  void Replay(GLFunctionTable const& oGL) override { std::apply(oGL.*Member, oArguments); }
};

}  // namespace Recording

class FrameRecording {
public:
  FrameRecording() : oReal(GLFunctionTable::oTheTable) {}
  ~FrameRecording() { Stop(); }
  FrameRecording(FrameRecording const&) = delete;
  FrameRecording& operator=(FrameRecording const&) = delete;

  // Puts the forwarding entries in the process's table and forgets what was recorded before.
  void Start();
  // Puts the real entries back.
  void Stop();
  bool IsRecording() const { return pActive == this; }

  // Issues the recorded calls on the real table, in order.
  void Replay() const {
    for (std::size_t i = iFirstCounted; i < aCalls.size(); ++i) aCalls[i]->Replay(oReal);
  }

  struct Figures {
    long iCalls = 0;
    long iStateChanges = 0;
    long iRedundantStateChanges = 0;
    long iUploads = 0;
    long iRedundantUploads = 0;
    long iDraws = 0;
    long long iUploadBytes = 0;
    // The redundant calls by entry name.
    std::map<std::string, long> oRedundantByName;
    std::map<std::string, long> oCallsByName;
    // The calls that cannot be replayed as recorded (object names made or removed inside the frame,
    // pointer arguments with no copy).
    std::map<std::string, long> oUnfaithful;
    long Least() const { return iCalls - iRedundantStateChanges - iRedundantUploads; }
    // By call: whether it set what was set already or uploaded what the object held.
    std::vector<bool> aRedundant;
  };
  Figures Analyse() const;
  // The replay, with fBeforeSwap run before the frame's buffer swap.
  void Replay(std::function<void()> const& fBeforeSwap) const {
    unsigned int iSwap = 0;
    GLFunctionTable::FindEntry("SwapBuffers", iSwap);
    for (std::size_t i = iFirstCounted; i < aCalls.size(); ++i) {
      if (aCalls[i]->iEntry == iSwap) fBeforeSwap();
      aCalls[i]->Replay(oReal);
    }
  }
  // Run before each buffer swap while recording.
  std::function<void()> fBeforeSwap;

  // The replay without the calls the analysis found redundant: what the driver would need if the
  // engine sent only the least. The state each skipped call would have set is set already.
  void ReplayLeast(Figures const& oFigures) const {
    for (std::size_t i = iFirstCounted; i < aCalls.size(); ++i) {
      if (!oFigures.aRedundant[i]) aCalls[i]->Replay(oReal);
    }
  }

  // The replayed frame's calls, a line each: the name, the arguments, and "=" on those found redundant.
  void Write(std::FILE* pFile, Figures const& oFigures) const {
    for (std::size_t i = iFirstCounted; i < aCalls.size(); ++i) {
      std::fprintf(pFile, "%s %s(", oFigures.aRedundant[i] ? "=" : " ", GLFunctionTable::GetEntryName(aCalls[i]->iEntry));
      for (double f : aCalls[i]->aWords) std::fprintf(pFile, "%.9g,", f);
      std::fprintf(pFile, ")\n");
    }
  }
  std::size_t CallCount() const { return aCalls.size(); }
  long CountOf(char const* pName) const;
  GLFunctionTable const& Real() const { return oReal; }

  // What the forwarding entries use.
  static FrameRecording* pActive;
  void Add(RecordedCall* pCall, unsigned int iEntry) {
    pCall->iEntry = iEntry;
    aCalls.emplace_back(pCall);
  }
  GLFunctionTable oReal;
  std::vector<std::unique_ptr<RecordedCall>> aCalls;
  std::set<std::string> oUncopied;

  // The binding state the copies depend on.
  GLuint iArrayBuffer = 0, iElementBuffer = 0, iUnpackBuffer = 0, iPackBuffer = 0;
  GLint iUnpackAlignment = 4, iUnpackRowLength = 0, iPackAlignment = 4, iPackRowLength = 0;
  unsigned int iClientUnit = 0;
  // The client-side arrays: the call that set each one's pointer, its element size and stride, and
  // whether it is enabled. Keyed: 0 vertex, 1 normal, 2 colour, 16+unit texture coordinates,
  // 64+index attributes.
  struct ClientArray {
    RecordedCall* pCall = nullptr;
    std::size_t iElement = 0, iStride = 0;
    bool bEnabled = false;
  };
  std::map<unsigned int, ClientArray> oArrays;
  // A mapped buffer's pointer and size, by target.
  std::map<GLenum, std::pair<void*, std::size_t>> oMapped;
  std::map<GLenum, RecordedCall*> oMapCalls;

  // Copies every enabled client-side array's elements 0 to iLast into its call.
  void CopyClientArrays(std::size_t iLast);
  // Where the second frame starts: the analysis learns the state from the calls before it, and
  // counts and replays only the calls from it on.
  std::size_t iFirstCounted = 0;
  void MarkFrame() { iFirstCounted = aCalls.size(); }
};


inline FrameRecording* FrameRecording::pActive = nullptr;

namespace Recording {

inline std::size_t TypeSize(GLenum iType) {
  switch (iType) {
    case GL_BYTE:
    case GL_UNSIGNED_BYTE:
      return 1;
    case GL_SHORT:
    case GL_UNSIGNED_SHORT:
      return 2;
    case GL_DOUBLE:
      return 8;
    default:
      return 4;
  }
}

inline std::size_t PixelBytes(GLenum iFormat, GLenum iType) {
  switch (iType) {
    case GL_UNSIGNED_SHORT_5_6_5:
    case GL_UNSIGNED_SHORT_4_4_4_4:
    case GL_UNSIGNED_SHORT_5_5_5_1:
      return 2;
    case GL_UNSIGNED_INT_8_8_8_8:
    case GL_UNSIGNED_INT_8_8_8_8_REV:
    case GL_UNSIGNED_INT_24_8_EXT:
      return 4;
    default:
      break;
  }
  std::size_t iComponents = 4;
  switch (iFormat) {
    case GL_ALPHA:
    case GL_LUMINANCE:
    case GL_INTENSITY:
    case GL_RED:
    case GL_GREEN:
    case GL_BLUE:
    case GL_COLOR_INDEX:
    case GL_DEPTH_COMPONENT:
    case GL_STENCIL_INDEX:
      iComponents = 1;
      break;
    case GL_LUMINANCE_ALPHA:
    case GL_DEPTH_STENCIL_EXT:
      iComponents = 2;
      break;
    case GL_RGB:
    case GL_BGR:
      iComponents = 3;
      break;
    default:
      break;
  }
  return iComponents * TypeSize(iType);
}

// The bytes the driver reads for an image of that size, rows padded to the alignment.
inline std::size_t ImageBytes(GLsizei iWidth, GLsizei iHeight, GLenum iFormat, GLenum iType, GLint iAlignment,
                              GLint iRowLength) {
  if (iWidth <= 0 || iHeight <= 0) return 0;
  std::size_t const iPixel = PixelBytes(iFormat, iType);
  std::size_t const iRowPixels = iRowLength > 0 ? std::size_t(iRowLength) : std::size_t(iWidth);
  std::size_t const iAlign = iAlignment > 0 ? std::size_t(iAlignment) : 1;
  std::size_t const iRow = (iRowPixels * iPixel + iAlign - 1) / iAlign * iAlign;
  return iRow * std::size_t(iHeight - 1) + std::size_t(iWidth) * iPixel;
}

template <typename P>
void KeepArgument(RecordedCall& oCall, P& pArgument, std::size_t iSize) {
  if (pArgument) pArgument = static_cast<P>(oCall.Keep(pArgument, iSize));
}
template <typename P>
void ScratchArgument(RecordedCall& oCall, P& pArgument, std::size_t iSize) {
  if (pArgument) pArgument = static_cast<P>(oCall.Scratch(iSize));
}
// A pointer below this is an offset into a bound buffer object.
inline bool IsAddress(void const* p) { return reinterpret_cast<std::uintptr_t>(p) >= 0x10000; }

struct NoRule {
  static constexpr bool kCopies = false;
  template <typename C>
  static void Before(C&, FrameRecording&) {}
  template <typename C, typename V>
  static void After(C&, FrameRecording&, V) {}
};
template <auto Member>
struct Rule : NoRule {};

#define VOX_RULE(name)                                \
  template <>                                         \
  struct Rule<&GLFunctionTable::name> : NoRule {      \
    static constexpr bool kCopies = true;             \
    template <typename C>                             \
    static void Before(C& c, FrameRecording& r) {     \
      [[maybe_unused]] auto& a = c.oArguments;        \
      [[maybe_unused]] auto& rr = r;
#define VOX_RULE_END \
  }                  \
  }                  \
  ;

// Vectors the call reads.
VOX_RULE(glLoadMatrixf) KeepArgument(c, std::get<0>(a), 16 * sizeof(GLfloat)); VOX_RULE_END
VOX_RULE(glMultMatrixf) KeepArgument(c, std::get<0>(a), 16 * sizeof(GLfloat)); VOX_RULE_END
VOX_RULE(glFogfv) KeepArgument(c, std::get<1>(a), (std::get<0>(a) == GL_FOG_COLOR ? 4 : 1) * sizeof(GLfloat)); VOX_RULE_END
VOX_RULE(glLightfv)
  GLenum const e = std::get<1>(a);
  std::size_t const n = e == GL_SPOT_DIRECTION ? 3 : (e == GL_AMBIENT || e == GL_DIFFUSE || e == GL_SPECULAR || e == GL_POSITION) ? 4 : 1;
  KeepArgument(c, std::get<2>(a), n * sizeof(GLfloat));
VOX_RULE_END
VOX_RULE(glLightModelfv) KeepArgument(c, std::get<1>(a), (std::get<0>(a) == GL_LIGHT_MODEL_AMBIENT ? 4 : 1) * sizeof(GLfloat)); VOX_RULE_END
VOX_RULE(glMaterialfv)
  GLenum const e = std::get<1>(a);
  KeepArgument(c, std::get<2>(a), (e == GL_SHININESS ? 1 : e == GL_COLOR_INDEXES ? 3 : 4) * sizeof(GLfloat));
VOX_RULE_END
VOX_RULE(glTexEnvfv) KeepArgument(c, std::get<2>(a), (std::get<1>(a) == GL_TEXTURE_ENV_COLOR ? 4 : 1) * sizeof(GLfloat)); VOX_RULE_END
VOX_RULE(glTexEnviv) KeepArgument(c, std::get<2>(a), (std::get<1>(a) == GL_TEXTURE_ENV_COLOR ? 4 : 1) * sizeof(GLint)); VOX_RULE_END
VOX_RULE(glTexGenfv)
  GLenum const e = std::get<1>(a);
  KeepArgument(c, std::get<2>(a), (e == GL_OBJECT_PLANE || e == GL_EYE_PLANE ? 4 : 1) * sizeof(GLfloat));
VOX_RULE_END
VOX_RULE(glTexParameterfv) KeepArgument(c, std::get<2>(a), (std::get<1>(a) == GL_TEXTURE_BORDER_COLOR ? 4 : 1) * sizeof(GLfloat)); VOX_RULE_END
VOX_RULE(glTexBumpParameterivATI) KeepArgument(c, std::get<1>(a), (std::get<0>(a) == GL_BUMP_ROT_MATRIX_ATI ? 4 : 1) * sizeof(GLint)); VOX_RULE_END
VOX_RULE(glTexBumpParameterfvATI) KeepArgument(c, std::get<1>(a), (std::get<0>(a) == GL_BUMP_ROT_MATRIX_ATI ? 4 : 1) * sizeof(GLfloat)); VOX_RULE_END
VOX_RULE(glProgramLocalParameter4fvARB) KeepArgument(c, std::get<2>(a), 4 * sizeof(GLfloat)); VOX_RULE_END
VOX_RULE(glProgramEnvParameters4fvEXT) KeepArgument(c, std::get<3>(a), std::size_t(std::max(std::get<2>(a), 0)) * 4 * sizeof(GLfloat)); VOX_RULE_END
VOX_RULE(glProgramLocalParameters4fvEXT) KeepArgument(c, std::get<3>(a), std::size_t(std::max(std::get<2>(a), 0)) * 4 * sizeof(GLfloat)); VOX_RULE_END
VOX_RULE(glProgramStringARB) KeepArgument(c, std::get<3>(a), std::size_t(std::max(std::get<2>(a), 0))); VOX_RULE_END

// Uploads.
VOX_RULE(glTexImage2D)
  if (r.iUnpackBuffer == 0 && IsAddress(std::get<8>(a))) {
    KeepArgument(c, std::get<8>(a), ImageBytes(std::get<3>(a), std::get<4>(a), std::get<6>(a), std::get<7>(a), r.iUnpackAlignment, r.iUnpackRowLength));
  }
VOX_RULE_END
VOX_RULE(glTexSubImage2D)
  if (r.iUnpackBuffer == 0 && IsAddress(std::get<8>(a))) {
    KeepArgument(c, std::get<8>(a), ImageBytes(std::get<4>(a), std::get<5>(a), std::get<6>(a), std::get<7>(a), r.iUnpackAlignment, r.iUnpackRowLength));
  }
VOX_RULE_END
VOX_RULE(glCompressedTexImage2DARB)
  if (r.iUnpackBuffer == 0 && IsAddress(std::get<7>(a))) KeepArgument(c, std::get<7>(a), std::size_t(std::max(std::get<6>(a), 0)));
VOX_RULE_END
VOX_RULE(glBufferDataARB) KeepArgument(c, std::get<2>(a), std::size_t(std::max<GLsizeiptrARB>(std::get<1>(a), 0))); VOX_RULE_END
VOX_RULE(glBufferSubDataARB) KeepArgument(c, std::get<3>(a), std::size_t(std::max<GLsizeiptrARB>(std::get<2>(a), 0))); VOX_RULE_END

// Object names the call reads or writes.
#define VOX_NAMES_IN(name) VOX_RULE(name) KeepArgument(c, std::get<1>(a), std::size_t(std::max(std::get<0>(a), 0)) * sizeof(GLuint)); VOX_RULE_END
#define VOX_NAMES_OUT(name) VOX_RULE(name) ScratchArgument(c, std::get<1>(a), std::size_t(std::max(std::get<0>(a), 0)) * sizeof(GLuint)); VOX_RULE_END
VOX_NAMES_IN(glDeleteTextures)
VOX_NAMES_IN(glDeleteBuffersARB)
VOX_NAMES_IN(glDeleteProgramsARB)
VOX_NAMES_IN(glDeleteFramebuffersEXT)
VOX_NAMES_IN(glDeleteRenderbuffersEXT)
VOX_NAMES_IN(glDeleteQueriesARB)
VOX_NAMES_OUT(glGenTextures)
VOX_NAMES_OUT(glGenBuffersARB)
VOX_NAMES_OUT(glGenProgramsARB)
VOX_NAMES_OUT(glGenFramebuffersEXT)
VOX_NAMES_OUT(glGenRenderbuffersEXT)
VOX_NAMES_OUT(glGenQueriesARB)
#undef VOX_NAMES_IN
#undef VOX_NAMES_OUT

// Answers written into the caller's memory: scratch big enough for any of them.
#define VOX_ANSWER(name, index) VOX_RULE(name) ScratchArgument(c, std::get<index>(a), 64 * sizeof(GLdouble)); VOX_RULE_END
VOX_ANSWER(glGetBooleanv, 1)
VOX_ANSWER(glGetFloatv, 1)
VOX_ANSWER(glGetIntegerv, 1)
VOX_ANSWER(glGetTexLevelParameteriv, 3)
VOX_ANSWER(glGetTexLevelParameterfv, 3)
VOX_ANSWER(glGetProgramivARB, 2)
VOX_ANSWER(glGetBufferParameterivARB, 2)
VOX_ANSWER(glGetQueryivARB, 2)
VOX_ANSWER(glGetQueryObjectivARB, 2)
VOX_ANSWER(glGetQueryObjectuivARB, 2)
VOX_ANSWER(glGetTexBumpParameterivATI, 1)
VOX_ANSWER(glGetTexBumpParameterfvATI, 1)
#undef VOX_ANSWER
VOX_RULE(glGetBufferSubDataARB) ScratchArgument(c, std::get<3>(a), std::size_t(std::max<GLsizeiptrARB>(std::get<2>(a), 0))); VOX_RULE_END
VOX_RULE(glReadPixels)
  if (r.iPackBuffer == 0 && IsAddress(std::get<6>(a))) {
    ScratchArgument(c, std::get<6>(a), ImageBytes(std::get<2>(a), std::get<3>(a), std::get<4>(a), std::get<5>(a), r.iPackAlignment, r.iPackRowLength) + 64);
  }
VOX_RULE_END

// The bindings and pixel storage the copies depend on.
VOX_RULE(glBindBufferARB)
  GLenum const e = std::get<0>(a);
  GLuint const n = std::get<1>(a);
  if (e == GL_ARRAY_BUFFER_ARB) r.iArrayBuffer = n;
  if (e == GL_ELEMENT_ARRAY_BUFFER_ARB) r.iElementBuffer = n;
  if (e == GL_PIXEL_UNPACK_BUFFER_ARB) r.iUnpackBuffer = n;
  if (e == GL_PIXEL_PACK_BUFFER_ARB) r.iPackBuffer = n;
VOX_RULE_END
VOX_RULE(glPixelStorei)
  GLenum const e = std::get<0>(a);
  if (e == GL_UNPACK_ALIGNMENT) r.iUnpackAlignment = std::get<1>(a);
  if (e == GL_UNPACK_ROW_LENGTH) r.iUnpackRowLength = std::get<1>(a);
  if (e == GL_PACK_ALIGNMENT) r.iPackAlignment = std::get<1>(a);
  if (e == GL_PACK_ROW_LENGTH) r.iPackRowLength = std::get<1>(a);
VOX_RULE_END

// Client-side arrays: the pointer calls say where, the draws say how much.
inline unsigned int ArrayKey(GLenum iArray, unsigned int iClientUnit) {
  switch (iArray) {
    case GL_VERTEX_ARRAY:
      return 0;
    case GL_NORMAL_ARRAY:
      return 1;
    case GL_COLOR_ARRAY:
      return 2;
    case GL_TEXTURE_COORD_ARRAY:
      return 16 + iClientUnit;
    default:
      return 1000 + iArray;
  }
}
template <typename C, typename P>
void SetClientArray(C& c, FrameRecording& r, unsigned int iKey, P& pPointer, std::size_t iElement, GLsizei iStride) {
  FrameRecording::ClientArray& o = r.oArrays[iKey];
  if (r.iArrayBuffer != 0 || !IsAddress(pPointer)) {
    o.pCall = nullptr;
    return;
  }
  o.pCall = &c;
  o.iElement = iElement;
  o.iStride = iStride > 0 ? std::size_t(iStride) : iElement;
  c.ppClientArray = reinterpret_cast<void const**>(&pPointer);
  c.pClientSource = static_cast<unsigned char const*>(static_cast<void const*>(pPointer));
}
VOX_RULE(glVertexPointer) SetClientArray(c, r, 0, std::get<3>(a), std::get<0>(a) * TypeSize(std::get<1>(a)), std::get<2>(a)); VOX_RULE_END
VOX_RULE(glNormalPointer) SetClientArray(c, r, 1, std::get<2>(a), 3 * TypeSize(std::get<0>(a)), std::get<1>(a)); VOX_RULE_END
VOX_RULE(glColorPointer) SetClientArray(c, r, 2, std::get<3>(a), std::get<0>(a) * TypeSize(std::get<1>(a)), std::get<2>(a)); VOX_RULE_END
VOX_RULE(glTexCoordPointer) SetClientArray(c, r, 16 + r.iClientUnit, std::get<3>(a), std::get<0>(a) * TypeSize(std::get<1>(a)), std::get<2>(a)); VOX_RULE_END
VOX_RULE(glVertexAttribPointerARB) SetClientArray(c, r, 64 + std::get<0>(a), std::get<5>(a), std::get<1>(a) * TypeSize(std::get<2>(a)), std::get<4>(a)); VOX_RULE_END
VOX_RULE(glClientActiveTextureARB) r.iClientUnit = std::get<0>(a) - GL_TEXTURE0_ARB; VOX_RULE_END
VOX_RULE(glEnableClientState) r.oArrays[ArrayKey(std::get<0>(a), r.iClientUnit)].bEnabled = true; VOX_RULE_END
VOX_RULE(glDisableClientState) r.oArrays[ArrayKey(std::get<0>(a), r.iClientUnit)].bEnabled = false; VOX_RULE_END
VOX_RULE(glEnableVertexAttribArrayARB) r.oArrays[64 + std::get<0>(a)].bEnabled = true; VOX_RULE_END
VOX_RULE(glDisableVertexAttribArrayARB) r.oArrays[64 + std::get<0>(a)].bEnabled = false; VOX_RULE_END

template <typename C, typename P>
void DrawIndexed(C& c, FrameRecording& r, GLsizei iCount, GLenum iType, P& pIndices, long iLast) {
  if (iCount <= 0) return;
  std::size_t const iBytes = std::size_t(iCount) * TypeSize(iType);
  std::vector<unsigned char> aIndices;
  if (r.iElementBuffer == 0 && IsAddress(pIndices)) {
    KeepArgument(c, pIndices, iBytes);
    aIndices = c.aBlocks.back();
  }
  if (iLast >= 0) {
    r.CopyClientArrays(std::size_t(iLast));
    return;
  }
  bool bClientArrays = false;
  for (auto const& [iKey, o] : r.oArrays) bClientArrays = bClientArrays || (o.bEnabled && o.pCall);
  if (!bClientArrays) return;
  if (aIndices.empty() && r.oReal.glGetBufferSubDataARB) {
    aIndices.resize(iBytes);
    r.oReal.glGetBufferSubDataARB(GL_ELEMENT_ARRAY_BUFFER_ARB, reinterpret_cast<GLintptrARB>(pIndices), GLsizeiptrARB(iBytes), aIndices.data());
  }
  std::size_t iMost = 0;
  for (GLsizei i = 0; i < iCount && !aIndices.empty(); ++i) {
    std::size_t n = 0;
    if (iType == GL_UNSIGNED_BYTE) n = aIndices[std::size_t(i)];
    if (iType == GL_UNSIGNED_SHORT) n = reinterpret_cast<GLushort const*>(aIndices.data())[i];
    if (iType == GL_UNSIGNED_INT) n = reinterpret_cast<GLuint const*>(aIndices.data())[i];
    iMost = std::max(iMost, n);
  }
  r.CopyClientArrays(iMost);
}
VOX_RULE(glDrawArrays)
  if (std::get<2>(a) > 0) r.CopyClientArrays(std::size_t(std::get<1>(a) + std::get<2>(a) - 1));
VOX_RULE_END
VOX_RULE(glArrayElement) r.CopyClientArrays(std::size_t(std::max(std::get<0>(a), 0))); VOX_RULE_END
VOX_RULE(glDrawElements) DrawIndexed(c, r, std::get<1>(a), std::get<2>(a), std::get<3>(a), -1); VOX_RULE_END
VOX_RULE(glDrawRangeElementsEXT) DrawIndexed(c, r, std::get<3>(a), std::get<4>(a), std::get<5>(a), long(std::get<2>(a))); VOX_RULE_END

// A mapped buffer: its contents are taken at the unmapping and written into the mapping on replay.
VOX_RULE(glUnmapBufferARB)
  auto it = r.oMapped.find(std::get<0>(a));
  auto itCall = r.oMapCalls.find(std::get<0>(a));
  if (it != r.oMapped.end() && itCall != r.oMapCalls.end() && it->second.first) {
    itCall->second->Keep(it->second.first, it->second.second);
  }
  r.oMapped.erase(std::get<0>(a));
  r.oMapCalls.erase(std::get<0>(a));
VOX_RULE_END
template <>
struct Rule<&GLFunctionTable::glMapBufferARB> : NoRule {
  template <typename C>
  static void After(C& c, FrameRecording& r, void* pMapped) {
    GLint iSize = 0;
    if (r.oReal.glGetBufferParameterivARB) r.oReal.glGetBufferParameterivARB(std::get<0>(c.oArguments), GL_BUFFER_SIZE_ARB, &iSize);
    r.oMapped[std::get<0>(c.oArguments)] = {pMapped, std::size_t(std::max(iSize, 0))};
    r.oMapCalls[std::get<0>(c.oArguments)] = &c;
  }
};

VOX_RULE(SwapBuffers) if (r.fBeforeSwap) r.fBeforeSwap(); VOX_RULE_END

#undef VOX_RULE
#undef VOX_RULE_END

template <auto Member, typename R, typename... A>
struct CallType {
  using Type = TypedCall<Member, R, A...>;
};
struct MapCall : TypedCall<&GLFunctionTable::glMapBufferARB, void*, GLenum, GLenum> {
  using TypedCall::TypedCall;
  void Replay(GLFunctionTable const& oGL) override {
    void* p = oGL.glMapBufferARB(std::get<0>(oArguments), std::get<1>(oArguments));
    if (p && !aBlocks.empty()) std::memcpy(p, aBlocks.front().data(), aBlocks.front().size());
  }
};
template <>
struct CallType<&GLFunctionTable::glMapBufferARB, void*, GLenum, GLenum> {
  using Type = MapCall;
};

// Whether an argument points at data the replay would need a copy of (window-system handles, plain
// void pointers, are passed as they are).
template <typename T>
constexpr bool kPointsAtData = std::is_pointer_v<T> && !std::is_same_v<T, void*>;

template <auto Member, typename F>
struct Forward;
template <auto Member, typename R, typename... A>
struct Forward<Member, R (*)(A...)> {
  static inline unsigned int iEntry = 0;
  static R Call(A... aArguments) {
    FrameRecording* p = FrameRecording::pActive;
    using Typed = typename CallType<Member, R, A...>::Type;
    Typed* pCall = nullptr;
    if (p) {
      pCall = new Typed(aArguments...);
      p->Add(pCall, iEntry);
      if constexpr (!Rule<Member>::kCopies && (kPointsAtData<A> || ...)) {
        p->oUncopied.insert(GLFunctionTable::GetEntryName(iEntry));
      }
      Rule<Member>::Before(*pCall, *p);
    }
    GLFunctionTable const& oReal = p ? p->oReal : GLFunctionTable::oTheTable;
    if constexpr (std::is_void_v<R>) {
      (oReal.*Member)(aArguments...);
    } else {
      R result = (oReal.*Member)(aArguments...);
      if (p) Rule<Member>::After(*pCall, *p, result);
      return result;
    }
  }
};

}  // namespace Recording

inline void FrameRecording::CopyClientArrays(std::size_t iLast) {
  for (auto& [iKey, o] : oArrays) {
    if (!o.bEnabled || !o.pCall) continue;
    RecordedCall& c = *o.pCall;
    std::size_t const iBytes = iLast * o.iStride + o.iElement;
    if (c.iClientBlock < 0) {
      c.Keep(nullptr, 0);
      c.iClientBlock = int(c.aBlocks.size() - 1);
    }
    std::vector<unsigned char>& aBlock = c.aBlocks[std::size_t(c.iClientBlock)];
    if (aBlock.size() < iBytes) aBlock.resize(iBytes);
    std::memcpy(aBlock.data(), c.pClientSource, iBytes);
    *c.ppClientArray = aBlock.data();
  }
}

inline void FrameRecording::Start() {
  // The real table is taken from the process's: never the forwarding one.
  Stop();
  aCalls.clear();
  oUncopied.clear();
  oArrays.clear();
  oMapped.clear();
  oMapCalls.clear();
  iFirstCounted = 0;
  oReal = GLFunctionTable::oTheTable;
  // What the copies depend on, as the engine left it.
  auto Integer = [this](GLenum iName) {
    GLint i = 0;
    oReal.glGetIntegerv(iName, &i);
    return i;
  };
  iArrayBuffer = GLuint(Integer(GL_ARRAY_BUFFER_BINDING_ARB));
  iElementBuffer = GLuint(Integer(GL_ELEMENT_ARRAY_BUFFER_BINDING_ARB));
  iUnpackBuffer = GLuint(Integer(GL_PIXEL_UNPACK_BUFFER_BINDING_ARB));
  iPackBuffer = GLuint(Integer(GL_PIXEL_PACK_BUFFER_BINDING_ARB));
  iUnpackAlignment = Integer(GL_UNPACK_ALIGNMENT);
  iUnpackRowLength = Integer(GL_UNPACK_ROW_LENGTH);
  iPackAlignment = Integer(GL_PACK_ALIGNMENT);
  iPackRowLength = Integer(GL_PACK_ROW_LENGTH);
  iClientUnit = unsigned(Integer(GL_CLIENT_ACTIVE_TEXTURE_ARB) - GL_TEXTURE0_ARB);
  GLFunctionTable& oTable = GLFunctionTable::oTheTable;
#define VOX_FORWARD(name, ...)                                                              \
  if (oTable.name) {                                                                        \
    using F = Recording::Forward<&GLFunctionTable::name, decltype(GLFunctionTable::name)>; \
    GLFunctionTable::FindEntry(#name, F::iEntry);                                           \
    oTable.name = &F::Call;                                                                 \
  }
  VOX_GL_CORE_ENTRIES(VOX_FORWARD)
  VOX_GL_EXTENSION_ENTRIES(VOX_FORWARD)
  VOX_GL_WINDOW_SYSTEM_ENTRIES(VOX_FORWARD)
  VOX_GL_WINDOW_SYSTEM_EXTENSION_ENTRIES(VOX_FORWARD)
#undef VOX_FORWARD
  pActive = this;
}

inline void FrameRecording::Stop() {
  if (pActive != this) return;
  GLFunctionTable::oTheTable = oReal;
  pActive = nullptr;
}

inline long FrameRecording::CountOf(char const* pName) const {
  long n = 0;
  for (std::size_t i = iFirstCounted; i < aCalls.size(); ++i) {
    n += std::strcmp(GLFunctionTable::GetEntryName(aCalls[i]->iEntry), pName) == 0;
  }
  return n;
}

inline FrameRecording::Figures FrameRecording::Analyse() const {
  Figures o;
  o.aRedundant.assign(aCalls.size(), false);
  std::map<std::string, std::string> oState;
  std::map<std::string, std::string> oContents;
  std::map<std::string, GLuint> oBound;
  unsigned int iUnit = 0, iClient = iClientUnit;
  double fMatrixMode = GL_MODELVIEW;
  long iUnknown = 0, iModelView = 0;
  auto N = [](double f) { return std::to_string(static_cast<long long>(f)); };
  auto IsTextureCap = [](double f) {
    GLenum const e = GLenum(f);
    return e == GL_TEXTURE_1D || e == GL_TEXTURE_2D || e == GL_TEXTURE_3D || e == GL_TEXTURE_CUBE_MAP_ARB ||
           e == GL_TEXTURE_RECTANGLE_ARB || e == GL_TEXTURE_GEN_S || e == GL_TEXTURE_GEN_T || e == GL_TEXTURE_GEN_R ||
           e == GL_TEXTURE_GEN_Q;
  };
  auto BoundTexture = [&](double fTarget) {
    GLenum e = GLenum(fTarget);
    if (e >= GL_TEXTURE_CUBE_MAP_POSITIVE_X_ARB && e <= GL_TEXTURE_CUBE_MAP_NEGATIVE_Z_ARB) e = GL_TEXTURE_CUBE_MAP_ARB;
    return std::to_string(oBound["t" + std::to_string(iUnit) + ":" + std::to_string(e)]);
  };
  // Entries whose first arguments say which state they set.
  static std::map<std::string, int> const oSelectors = {
      {"glFogf", 1},        {"glFogfv", 1},      {"glHint", 1},         {"glLightModelfv", 1},
      {"glLightModeli", 1}, {"glPixelStorei", 1}, {"glPolygonMode", 1}, {"glMaterialfv", 2},
      {"glMateriali", 2},   {"glLightf", 2},     {"glLightfv", 2},      {"glTexBumpParameterivATI", 1},
      {"glTexBumpParameterfvATI", 1}};
  static std::set<std::string> const oWork = {
      "glDrawArrays", "glDrawElements", "glDrawRangeElementsEXT", "glArrayElement", "glBegin", "glEnd",
      "glVertex3f", "glClear", "glCopyTexImage2D", "glCopyTexSubImage2D", "glReadPixels", "glFinish", "glFlush",
      "SwapBuffers", "glBeginQueryARB", "glEndQueryARB", "glUnmapBufferARB", "wglBindTexImageARB",
      "wglReleaseTexImageARB", "glGetError", "glGetString", "glCheckFramebufferStatusEXT"};
  static std::set<std::string> const oDraws = {"glDrawArrays", "glDrawElements", "glDrawRangeElementsEXT", "glBegin"};

  for (std::size_t i = 0; i < aCalls.size(); ++i) {
    RecordedCall const& c = *aCalls[i];
    bool const bCount = i >= iFirstCounted;
    std::string const sName = GLFunctionTable::GetEntryName(c.iEntry);
    std::vector<double> const& w = c.aWords;
    auto Value = [&](std::size_t iFrom) {
      std::string s;
      for (std::size_t k = iFrom; k < w.size(); ++k) s += std::to_string(w[k]) + ",";
      for (auto const& aBlock : c.aBlocks) s.append(reinterpret_cast<char const*>(aBlock.data()), aBlock.size());
      return s;
    };
    if (bCount) {
      ++o.iCalls;
      ++o.oCallsByName[sName];
      if (oDraws.count(sName)) ++o.iDraws;
      if (sName.rfind("glGen", 0) == 0 || sName.rfind("glDelete", 0) == 0) ++o.oUnfaithful[sName];
    }
    if (oWork.count(sName) || sName.rfind("glGet", 0) == 0 || sName.rfind("glIs", 0) == 0 ||
        sName.rfind("glGen", 0) == 0 || sName.rfind("glDelete", 0) == 0 || sName.rfind("wglGet", 0) == 0) {
      if (sName == "glEnd" || sName == "glDrawArrays") oState.erase("glColor");  // arrays leave the colour undefined
      continue;
    }
    // Uploads: redundant when the object already holds exactly that.
    std::string sObject;
    if (sName == "glTexImage2D" || sName == "glCompressedTexImage2DARB") sObject = "ti" + BoundTexture(w[0]) + ":" + N(w[0]) + ":" + N(w[1]);
    if (sName == "glTexSubImage2D") sObject = "ts" + BoundTexture(w[0]) + ":" + N(w[0]) + ":" + N(w[1]) + ":" + N(w[2]) + ":" + N(w[3]);
    if (sName == "glBufferDataARB") sObject = "bd" + std::to_string(oBound["b" + N(w[0])]);
    if (sName == "glBufferSubDataARB") sObject = "bs" + std::to_string(oBound["b" + N(w[0])]) + ":" + N(w[1]);
    if (sName == "glMapBufferARB") sObject = "bm" + std::to_string(oBound["b" + N(w[0])]);
    if (sName == "glProgramStringARB") sObject = "ps" + std::to_string(oBound["p" + N(w[0])]);
    if (!sObject.empty()) {
      std::string const sContents = Value(0);
      bool const bSame = oContents.count(sObject) && oContents[sObject] == sContents && !c.aBlocks.empty();
      oContents[sObject] = sContents;
      if (bCount) {
        ++o.iUploads;
        for (auto const& aBlock : c.aBlocks) o.iUploadBytes += static_cast<long long>(aBlock.size());
        if (bSame) {
          o.aRedundant[i] = true;
          ++o.iRedundantUploads;
          ++o.oRedundantByName[sName];
        }
      }
      continue;
    }
    // State: a slot and the value put in it.
    std::string sSlot = sName;
    std::size_t iValueFrom = 0;
    bool bRedundant = false;
    if (sName == "glEnable" || sName == "glDisable") {
      sSlot = "cap" + N(w[0]) + (IsTextureCap(w[0]) ? ":" + std::to_string(iUnit) : "");
      std::string const sValue = sName;
      bRedundant = oState.count(sSlot) && oState[sSlot] == sValue;
      oState[sSlot] = sValue;
    } else if (sName == "glEnableClientState" || sName == "glDisableClientState") {
      sSlot = "client" + N(w[0]) + (GLenum(w[0]) == GL_TEXTURE_COORD_ARRAY ? ":" + std::to_string(iClient) : "");
      bRedundant = oState.count(sSlot) && oState[sSlot] == sName;
      oState[sSlot] = sName;
    } else if (sName == "glEnableVertexAttribArrayARB" || sName == "glDisableVertexAttribArrayARB") {
      sSlot = "attrib" + N(w[0]);
      bRedundant = oState.count(sSlot) && oState[sSlot] == sName;
      oState[sSlot] = sName;
    } else if (sName == "glPopAttrib") {
      oState.clear();
    } else if (sName == "glPushAttrib" || sName == "glPushMatrix") {
    } else if (sName == "glLoadIdentity" || sName == "glLoadMatrixf" || sName == "glMultMatrixf" ||
               sName == "glOrtho" || sName == "glPopMatrix") {
      sSlot = "matrix" + N(fMatrixMode) + (GLenum(fMatrixMode) == GL_TEXTURE ? ":" + std::to_string(iUnit) : "");
      std::string const sValue = sName == "glLoadIdentity" ? "I"
                                 : sName == "glLoadMatrixf" ? Value(1)
                                                            : "?" + std::to_string(++iUnknown);
      bRedundant = oState.count(sSlot) && oState[sSlot] == sValue;
      oState[sSlot] = sValue;
      if (GLenum(fMatrixMode) == GL_MODELVIEW && !bRedundant) ++iModelView;
    } else {
      // Which slot the call sets, from its selector arguments and the bindings it acts through.
      if (sName == "glBindTexture") {
        sSlot = "t" + std::to_string(iUnit) + ":" + N(w[0]);
        iValueFrom = 1;
      } else if (sName == "glBindBufferARB" || sName == "glBindProgramARB" || sName == "glBindFramebufferEXT" ||
                 sName == "glBindRenderbufferEXT") {
        sSlot = std::string(1, sName[6]) + N(w[0]);
        if (sName == "glBindBufferARB") sSlot = "b" + N(w[0]);
        if (sName == "glBindProgramARB") sSlot = "p" + N(w[0]);
        if (sName == "glBindFramebufferEXT") sSlot = "f" + N(w[0]);
        if (sName == "glBindRenderbufferEXT") sSlot = "r" + N(w[0]);
        iValueFrom = 1;
      } else if (sName.rfind("glTexEnv", 0) == 0) {
        sSlot = "env" + std::to_string(iUnit) + ":" + N(w[0]) + ":" + N(w[1]);
        iValueFrom = 2;
      } else if (sName.rfind("glTexGen", 0) == 0) {
        sSlot = "gen" + std::to_string(iUnit) + ":" + N(w[0]) + ":" + N(w[1]) + ":" + std::to_string(iModelView);
        iValueFrom = 2;
      } else if (sName.rfind("glTexParameter", 0) == 0) {
        sSlot = "tp" + BoundTexture(w[0]) + ":" + N(w[0]) + ":" + N(w[1]);
        iValueFrom = 2;
      } else if (sName == "glProgramLocalParameter4fvARB") {
        sSlot = "pl" + N(w[0]) + ":" + std::to_string(oBound["p" + N(w[0])]) + ":" + N(w[1]);
        iValueFrom = 3;
      } else if (sName == "glProgramLocalParameters4fvEXT" || sName == "glProgramEnvParameters4fvEXT") {
        sSlot = sName.substr(9, 3) + N(w[0]) + ":" + (sName[9] == 'L' ? std::to_string(oBound["p" + N(w[0])]) : "") +
                ":" + N(w[1]) + ":" + N(w[2]);
        iValueFrom = 4;
      } else if (sName == "glFramebufferTexture2DEXT" || sName == "glFramebufferRenderbufferEXT") {
        sSlot = sName + std::to_string(oBound["f" + N(w[0])]) + ":" + N(w[1]);
        iValueFrom = 2;
      } else if (sName == "glVertexPointer" || sName == "glNormalPointer" || sName == "glColorPointer" ||
                 sName == "glTexCoordPointer" || sName == "glVertexAttribPointerARB") {
        sSlot = sName + (sName == "glTexCoordPointer" ? std::to_string(iClient) : "") +
                (sName == "glVertexAttribPointerARB" ? N(w[0]) : "");
        iValueFrom = 0;
      } else if (sName == "glLightfv" || sName == "glLightf") {
        sSlot = sName + N(w[0]) + ":" + N(w[1]) + ":" + std::to_string(iModelView);
        iValueFrom = 2;
      } else if (oSelectors.count(sName)) {
        iValueFrom = std::size_t(oSelectors.at(sName));
        for (std::size_t k = 0; k < iValueFrom && k < w.size(); ++k) sSlot += ":" + N(w[k]);
      }
      std::string sValue = Value(iValueFrom);
      if (sSlot.rfind("glVertexPointer", 0) == 0 || sSlot.rfind("glNormalPointer", 0) == 0 ||
          sSlot.rfind("glColorPointer", 0) == 0 || sSlot.rfind("glTexCoordPointer", 0) == 0 ||
          sSlot.rfind("glVertexAttribPointerARB", 0) == 0) {
        // A pointer call acts through the array buffer bound; a client array's data is its own.
        sValue = std::to_string(oBound["b" + std::to_string(GL_ARRAY_BUFFER_ARB)]) + ";" + Value(0);
      }
      bRedundant = oState.count(sSlot) && oState[sSlot] == sValue;
      oState[sSlot] = sValue;
      if (sName == "glBindTexture") oBound["t" + std::to_string(iUnit) + ":" + N(w[0])] = GLuint(w[1]);
      if (sName == "glBindBufferARB") oBound["b" + N(w[0])] = GLuint(w[1]);
      if (sName == "glBindProgramARB") oBound["p" + N(w[0])] = GLuint(w[1]);
      if (sName == "glBindFramebufferEXT") oBound["f" + N(w[0])] = GLuint(w[1]);
      if (sName == "glActiveTextureARB") iUnit = unsigned(w[0]) - GL_TEXTURE0_ARB;
      if (sName == "glClientActiveTextureARB") iClient = unsigned(w[0]) - GL_TEXTURE0_ARB;
      if (sName == "glMatrixMode") fMatrixMode = w[0];
    }
    if (bCount) {
      ++o.iStateChanges;
      if (bRedundant) {
        o.aRedundant[i] = true;
        ++o.iRedundantStateChanges;
        ++o.oRedundantByName[sName];
      }
    }
  }
  for (std::string const& sName : oUncopied) ++o.oUnfaithful[sName + " (data not copied)"];
  return o;
}

}  // namespace Veldra::Bench
