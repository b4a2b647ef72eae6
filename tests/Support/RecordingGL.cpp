/*
 * Replaces the entries of the global GL function table with functions that note each call in the
 * active recorder. The constructor saves the table, puts a generic Recorder in the listed entries,
 * swaps in the functions that must give a real answer, and then maps every entry's address to its
 * name. A recorded call passes its own address to Record, which looks up the name there and
 * appends to both call lists. The destructor puts the saved table and software mode back.
 */
#include "Support/RecordingGL.h"

#include <algorithm>
#include <type_traits>

namespace Veldra::Testing {

using EngineCore::GLFunctionTable;

// The table holds plain functions that carry no object, so they reach the recorder through this
// pointer.
RecordingGL* RecordingGL::pActive = nullptr;

namespace {

// Each recorder knows its own address; the table tells which entry holds it.
std::map<void*, std::string> oNames;

std::string const& NameOf(void* pFunction) {
  // Static because a reference to it is returned and has to outlive the call.
  static std::string const sUnknown = "?";
  auto it = oNames.find(pFunction);
  return it != oNames.end() ? it->second : sUnknown;
}

template <typename... A>
void Record(void* pFunction, A... aArguments) {
  if (!RecordingGL::pActive) return;
  std::string const& sName = NameOf(pFunction);
  // Both lists grow together, one entry per call; DetailedCallsFrom uses an index found in one on
  // the other.
  RecordingGL::pActive->aCalls.push_back(sName);
  RecordingGL::pActive->aDetailedCalls.push_back(RecordingGL::Call(sName.c_str(), aArguments...));
}

// Member is not used inside, but it gives every table entry its own Call with its own address.
// With the signature alone, two entries of the same type would share one function and so one name
// in oNames.
template <auto Member, typename F>
struct Recorder;

template <auto Member, typename R, typename... A>
struct Recorder<Member, R (*)(A...)> {
  static R Call(A... aArguments) {
    Record(reinterpret_cast<void*>(&Call), aArguments...);
    // Answers zero or null for any entry without a function of its own.
    if constexpr (!std::is_void_v<R>) return R{};
  }
};

// The name generators: fresh names from 1 up.
template <auto Member>
struct Generator {
  static void Call(GLsizei iCount, GLuint* pNames) {
    Record(reinterpret_cast<void*>(&Call), iCount, pNames);
    // One counter serves textures, buffers, queries and the rest, so no name is given twice across
    // kinds. With iNextName at 4, a request for 3 yields 5, 6 and 7.
    for (GLsizei i = 0; i < iCount && RecordingGL::pActive; ++i) pNames[i] = ++RecordingGL::pActive->iNextName;
  }
};

GLenum CheckFramebufferStatus(GLenum iTarget) {
  Record(reinterpret_cast<void*>(&CheckFramebufferStatus), iTarget);
  return RecordingGL::pActive->iFramebufferStatus;
}

int MakeCurrent(void* hSurface, void* hContext) {
  Record(reinterpret_cast<void*>(&MakeCurrent), hSurface, hContext);
  return RecordingGL::pActive->iMakeCurrentAnswer;
}

void GetBufferParameteriv(GLenum iTarget, GLenum iName, GLint* pValue) {
  Record(reinterpret_cast<void*>(&GetBufferParameteriv), iTarget, iName, pValue);
  // Shares the script of GetIntegerv: the target is ignored, and a name that is not set reads as
  // 0.
  auto const& oIntegers = RecordingGL::pActive->oIntegers;
  auto it = oIntegers.find(iName);
  *pValue = it != oIntegers.end() ? it->second : 0;
}

// The queries that answer from the script; each records itself under its entry's name too.
GLubyte const* GetString(GLenum iName) {
  Record(reinterpret_cast<void*>(&GetString));
  RecordingGL& oGL = *RecordingGL::pActive;
  std::string const* pText = iName == GL_VENDOR       ? &oGL.sVendor
                             : iName == GL_RENDERER   ? &oGL.sRenderer
                             : iName == GL_VERSION    ? &oGL.sVersion
                             : iName == GL_EXTENSIONS ? &oGL.sExtensions
                                                      : nullptr;
  return pText ? reinterpret_cast<GLubyte const*>(pText->c_str()) : nullptr;
}

void GetIntegerv(GLenum iName, GLint* pValue) {
  Record(reinterpret_cast<void*>(&GetIntegerv), iName, pValue);
  auto const& oIntegers = RecordingGL::pActive->oIntegers;
  auto it = oIntegers.find(iName);
  *pValue = it != oIntegers.end() ? it->second : 0;
}

void GetFloatv(GLenum iName, GLfloat* pValue) {
  Record(reinterpret_cast<void*>(&GetFloatv));
  auto const& oFloats = RecordingGL::pActive->oFloats;
  auto it = oFloats.find(iName);
  *pValue = it != oFloats.end() ? it->second : 0.0f;
}

void GetProgramiv(GLenum iTarget, GLenum iName, GLint* pValue) {
  Record(reinterpret_cast<void*>(&GetProgramiv));
  RecordingGL& oGL = *RecordingGL::pActive;
  // A value set for this target and name wins; any other pair gets the common limit.
  auto it = oGL.oProgramValues.find({iTarget, iName});
  *pValue = it != oGL.oProgramValues.end() ? it->second : oGL.iProgramLimit;
}

void GetQueryiv(GLenum, GLenum iName, GLint* pValue) {
  Record(reinterpret_cast<void*>(&GetQueryiv));
  *pValue = iName == GL_QUERY_COUNTER_BITS_ARB ? RecordingGL::pActive->iQueryCounterBits : 0;
}

char const* GetWindowSystemExtensions(void*) {
  Record(reinterpret_cast<void*>(&GetWindowSystemExtensions));
  return RecordingGL::pActive->sWindowSystemExtensions.c_str();
}

}  // namespace

RecordingGL::RecordingGL() : oSaved(GLFunctionTable::oTheTable), bSavedSoftwareMode(GLFunctionTable::IsSoftwareMode()) {
  pActive = this;
  GLFunctionTable& oTable = GLFunctionTable::oTheTable;
#define VOX_RECORD_1(name) oTable.name = &Recorder<&GLFunctionTable::name, decltype(GLFunctionTable::name)>::Call;
#define VOX_RECORD_2(name, type) oTable.name = &Recorder<&GLFunctionTable::name, type>::Call;
  // The generic pass has to come first, or it would overwrite the answering functions assigned
  // below.
  VOX_GL_CORE_ENTRIES(VOX_RECORD_1)
  VOX_GL_EXTENSION_ENTRIES(VOX_RECORD_2)
  VOX_GL_WINDOW_SYSTEM_ENTRIES(VOX_RECORD_2)
  VOX_GL_WINDOW_SYSTEM_EXTENSION_ENTRIES(VOX_RECORD_2)
#undef VOX_RECORD_1
#undef VOX_RECORD_2
  oTable.glGetString = &GetString;
  oTable.glGetIntegerv = &GetIntegerv;
  oTable.glGetFloatv = &GetFloatv;
  oTable.glGetProgramivARB = &GetProgramiv;
  oTable.glGetQueryivARB = &GetQueryiv;
  oTable.wglGetExtensionsStringARB = &GetWindowSystemExtensions;
  oTable.glGenTextures = &Generator<&GLFunctionTable::glGenTextures>::Call;
  oTable.glGenBuffersARB = &Generator<&GLFunctionTable::glGenBuffersARB>::Call;
  oTable.glGenFramebuffersEXT = &Generator<&GLFunctionTable::glGenFramebuffersEXT>::Call;
  oTable.glGenRenderbuffersEXT = &Generator<&GLFunctionTable::glGenRenderbuffersEXT>::Call;
  oTable.glGenQueriesARB = &Generator<&GLFunctionTable::glGenQueriesARB>::Call;
  oTable.glGenProgramsARB = &Generator<&GLFunctionTable::glGenProgramsARB>::Call;
  oTable.glCheckFramebufferStatusEXT = &CheckFramebufferStatus;
  oTable.wglMakeCurrent = &MakeCurrent;
  oTable.glGetBufferParameterivARB = &GetBufferParameteriv;
  // Built once the table is final, since an entry assigned later would be recorded as "?".
  oNames.clear();
  for (unsigned int i = 0; i < GLFunctionTable::kEntryCount; ++i) {
    oNames[oTable.GetEntry(i)] = GLFunctionTable::GetEntryName(i);
  }
}

RecordingGL::~RecordingGL() {
  GLFunctionTable::oTheTable = oSaved;
  GLFunctionTable::SetSoftwareMode(bSavedSoftwareMode);
  pActive = nullptr;
}

bool RecordingGL::Remove(char const* pName) {
  unsigned int iIndex = 0;
  if (!GLFunctionTable::FindEntry(pName, iIndex)) return false;
  // A null entry stands for a function the driver lacks; the destructor's restore brings it back.
  // An unknown name changes nothing and gives false.
  GLFunctionTable::oTheTable.SetEntry(iIndex, nullptr);
  return true;
}

long RecordingGL::CountOf(std::string const& sName) const { return std::count(aCalls.begin(), aCalls.end(), sName); }

std::vector<std::string> RecordingGL::DetailedCallsFrom(std::string const& sName) const {
  auto it = std::find(aCalls.begin(), aCalls.end(), sName);
  // Starts at the first call of that name. After glEnable, glBegin, glEnd, asking from glBegin
  // gives the last two; a name never called gives the whole list, not an empty one.
  std::size_t iFirst = it == aCalls.end() ? 0 : static_cast<std::size_t>(it - aCalls.begin());
  return std::vector<std::string>(aDetailedCalls.begin() + static_cast<long>(iFirst), aDetailedCalls.end());
}

}  // namespace Veldra::Testing
