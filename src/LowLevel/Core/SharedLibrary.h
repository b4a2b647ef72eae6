#pragma once
// One library loaded into the process (a native plug-in, for instance): opened by path, or from the
// bytes the caller read from that path, searched for exported symbols by name, unloaded again. An
// empty path opens the program's own module, which is never unloaded.
//
// A library opened from a folder finds the libraries it needs in that folder first (a plug-in may
// bring its own), then by the system's own rules; they go when it goes. The process's environment
// is left alone: a folder added to its search path would reach every program the process starts,
// and put whatever lies beside a plug-in in front of the system's own libraries there.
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
  // FileUtils::ConvertToValidFileName), what it needs from the path's folder first. True when it was
  // loaded.
  bool Open(String const& sPath);
  // As Open(sPath), but what is loaded is the image, the library's bytes as the caller read and
  // checked them; the file at the path is not read again (a library that checks a file and then
  // opens it by path may load another file put there meanwhile). The path's file name labels the
  // library, and what it needs is taken from the path's folder first. False, nothing loaded, for an
  // empty image or one that does not load.
  bool Open(String const& sPath, Buffer const& oImage);
  // Unloads the library (the program's own module stays open).
  void Close();
  bool IsOpen() const { return pHandle != nullptr; }
  // The exported symbol's address; null when there is none or nothing is open.
  void* GetSymbol(String const& sName) const;

private:
  void CopyFrom(SharedLibrary const& other);
  // The folder part of a file name ("" without one), and its file name part.
  static String GetFolder(String const& sFile);
  static String GetFileName(String const& sFile);

  Platform::ModuleHandle* pHandle;    // null when nothing is open
};

}  // namespace Veldra::EngineCore
