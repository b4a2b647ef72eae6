#pragma once
// One library loaded into the process (a native plug-in, for instance): opened by path, or from the
// bytes the caller read from that path, searched for exported symbols by name, unloaded again. While a library is open its folder is on the
// system's library search path, so that the libraries it needs can lie beside it; the entry is
// taken off again at Close. An empty path opens the program's own module, which is never unloaded.
//
// Every copy holds its own reference on the library and its own entry on the search path, so each
// copy closes independently and the library goes when the last copy closes.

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
  // FileUtils::ConvertToValidFileName). True when it was loaded. After a failed load the folder
  // stays on the search path until Close.
  bool Open(String const& sPath);
  // As Open(sPath), but what is loaded is the image, the library's bytes as the caller read and
  // checked them; the file at the path is not read again (a library that checks a file and then
  // opens it by path may load another file put there meanwhile). The path still names the folder
  // and labels the library. False, nothing loaded, for an empty image or one that does not load.
  bool Open(String const& sPath, Buffer const& oImage);
  // Unloads the library (the program's own module stays open) and takes the folder off the search
  // path.
  void Close();
  bool IsOpen() const { return pHandle != nullptr; }
  // The exported symbol's address; null when there is none or nothing is open.
  void* GetSymbol(String const& sName) const;

private:
  // Adds the folder as the last entry of the search path / removes the last entry equal to it.
  static void AddToSearchPath(String const& sFolder);
  static void RemoveFromSearchPath(String const& sFolder);
  // Remembers the folder of the converted path and puts it on the search path; answers the file
  // name behind it.
  String TakeFolder(String const& sFile);
  void CopyFrom(SharedLibrary const& other);

  String sFolder;                     // on the search path while remembered; empty when none
  Platform::ModuleHandle* pHandle;    // null when nothing is open
};

}  // namespace Veldra::EngineCore
