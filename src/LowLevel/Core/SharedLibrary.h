#pragma once
// One library loaded into the process (a native plug-in, for instance): opened by path, or from the
// bytes the caller read from that path, searched for exported symbols by name, unloaded again. An
// empty path opens the program's own module, which is never unloaded.
//
// Opening a library changes nothing of the process's environment: the libraries it needs are found
// by the system's own rules (its own search path, then the system folders). A folder added to the
// environment's search path would reach every program the process starts, and put whatever lies
// beside a plug-in, checked or not, in front of the system's own libraries there.
//
// Every copy holds its own reference on the library, so each copy closes independently and the
// library goes when the last copy closes.

#include "LowLevel/Core/Buffer.h"
#include "LowLevel/Core/String.h"

namespace Veldra::Platform {
struct ModuleHandle;
}

namespace Veldra::EngineCore {

class SharedLibrary {
public:
  SharedLibrary();
  SharedLibrary(SharedLibrary const& other);
  ~SharedLibrary();
  SharedLibrary& operator=(SharedLibrary const& other);

  // Closes what is open, then loads the library (its path first made a file name of this system,
  // FileUtils::ConvertToValidFileName). True when it was loaded.
  bool Open(String const& sPath);
  // As Open(sPath), but what is loaded is the image, the library's bytes as the caller read and
  // checked them; the file at the path is not read again (a library that checks a file and then
  // opens it by path may load another file put there meanwhile). The path's file name labels the
  // library. False, nothing loaded, for an empty image or one that does not load.
  bool Open(String const& sPath, Buffer const& oImage);
  // Unloads the library (the program's own module stays open).
  void Close();
  bool IsOpen() const { return pHandle != nullptr; }
  // The exported symbol's address; null when there is none or nothing is open.
  void* GetSymbol(String const& sName) const;

private:
  void CopyFrom(SharedLibrary const& other);

  Platform::ModuleHandle* pHandle;    // null when nothing is open
};

}  // namespace Veldra::EngineCore
