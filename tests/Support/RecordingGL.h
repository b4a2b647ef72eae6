#pragma once
// A GL function table of recording functions, put in place of the process's table for the life of
// the recorder: every entry records its name (and, apart, the call with its arguments) when called
// and answers 0, and the queries the device makes answer what the test scripted (strings, integer and
// float states, program limits, the query counter bits, the window system's extension text, the
// framebuffer status, whether a context can be made current). The glGen* entries hand out fresh
// names 1, 2, 3... Entries a test removes stay null. The table as it was comes back when the
// recorder goes. One recorder at a time.

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "LowLevel/Graphics/GFXDevice/Gl/GLFunctionTable.h"

namespace Veldra::Testing {

class RecordingGL {
public:
  RecordingGL();
  ~RecordingGL();
  RecordingGL(RecordingGL const&) = delete;
  RecordingGL& operator=(RecordingGL const&) = delete;

  // Leaves the named entry null; false when the table has no entry of that name.
  bool Remove(char const* pName);
  // How many times the named entry was called.
  long CountOf(std::string const& sName) const;

  // The script.
  std::string sVendor = "Recorder";
  std::string sRenderer = "Recording renderer";
  std::string sVersion = "2.1";
  std::string sExtensions;
  std::string sWindowSystemExtensions;
  std::map<unsigned int, int> oIntegers;
  std::map<unsigned int, float> oFloats;
  // By (program target, limit); a limit not set answers iProgramLimit.
  std::map<std::pair<unsigned int, unsigned int>, int> oProgramValues;
  int iProgramLimit = 64;
  int iQueryCounterBits = 32;

  GLenum iFramebufferStatus = GL_FRAMEBUFFER_COMPLETE_EXT;
  int iMakeCurrentAnswer = 1;

  // Every call made, by entry name, in order; and the same calls with their arguments (see Call).
  std::vector<std::string> aCalls;
  std::vector<std::string> aDetailedCalls;
  // Forgets the calls made so far.
  void Clear() {
    aCalls.clear();
    aDetailedCalls.clear();
  }
  // The detailed calls from the first one named sName (all of them when there is none).
  std::vector<std::string> DetailedCallsFrom(std::string const& sName) const;

  // How a call is written in aDetailedCalls: the name, then the arguments in brackets separated by
  // commas; integers in decimal, floats as %g, a null pointer as 0, a small pointer (an offset into
  // a buffer object) as @offset, any other pointer as * and a text as itself.
  template <typename... A>
  static std::string Call(char const* pName, A... aArguments) {
    std::string sCall = std::string(pName) + "(";
    bool bFirst = true;
    ((sCall += (bFirst ? "" : ",") + Argument(aArguments), bFirst = false), ...);
    return sCall + ")";
  }
  template <typename T>
  static std::string Argument(T value) {
    if constexpr (std::is_same_v<T, char const*>) {
      // Text stands for itself: tests write "*" for a pointer into memory.
      return value;
    } else if constexpr (std::is_pointer_v<T>) {
      auto iAddress = reinterpret_cast<std::uintptr_t>(value);
      if (iAddress == 0) return "0";
      return iAddress < 0x10000 ? "@" + std::to_string(iAddress) : "*";
    } else if constexpr (std::is_floating_point_v<T>) {
      char aText[32];
      std::snprintf(aText, sizeof(aText), "%g", static_cast<double>(value));
      return aText;
    } else {
      return std::to_string(static_cast<long long>(value));
    }
  }

  static RecordingGL* pActive;
  unsigned int iNextName = 0;

private:
  EngineCore::GLFunctionTable oSaved;
  bool bSavedSoftwareMode;
};

}  // namespace Veldra::Testing
