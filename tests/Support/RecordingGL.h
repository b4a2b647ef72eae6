#pragma once
// A GL function table of recording functions, put in place of the process's table for the life of
// the recorder: every entry records its name when called and answers 0, and the queries the device
// makes answer what the test scripted (strings, integer and float states, program limits, the
// query counter bits, the window system's extension text). Entries a test removes stay null. The
// table as it was comes back when the recorder goes. One recorder at a time.

#include <map>
#include <string>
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

  // Every call made, by entry name, in order.
  std::vector<std::string> aCalls;

  static RecordingGL* pActive;

private:
  EngineCore::GLFunctionTable oSaved;
  bool bSavedSoftwareMode;
};

}  // namespace Veldra::Testing
