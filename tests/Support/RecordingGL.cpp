#include "Support/RecordingGL.h"

#include <algorithm>
#include <type_traits>

namespace Veldra::Testing {

using EngineCore::GLFunctionTable;

RecordingGL* RecordingGL::pActive = nullptr;

namespace {

// Each recorder knows its own address; the table tells which entry holds it.
std::map<void*, std::string> oNames;

void Record(void* pFunction) {
  if (!RecordingGL::pActive) return;
  auto it = oNames.find(pFunction);
  RecordingGL::pActive->aCalls.push_back(it != oNames.end() ? it->second : "?");
}

template <auto Member, typename F>
struct Recorder;

template <auto Member, typename R, typename... A>
struct Recorder<Member, R (*)(A...)> {
  static R Call(A...) {
    Record(reinterpret_cast<void*>(&Call));
    if constexpr (!std::is_void_v<R>) return R{};
  }
};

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
  Record(reinterpret_cast<void*>(&GetIntegerv));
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
  GLFunctionTable::oTheTable.SetEntry(iIndex, nullptr);
  return true;
}

long RecordingGL::CountOf(std::string const& sName) const { return std::count(aCalls.begin(), aCalls.end(), sName); }

}  // namespace Veldra::Testing
