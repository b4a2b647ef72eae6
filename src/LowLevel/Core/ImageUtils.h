#pragma once
// Image file services, as far as the kernel uses them today: reading only the header of an image
// file for its size. No image reader exists yet, so no header is read: every call answers false.

#include "LowLevel/Core/String.h"

namespace Veldra::EngineCore {

class ImageUtils {
public:
  // True with the image's width and height when the file opens and is of that kind.
  static bool ReadHeaderInfosTGA(String const& sPath, unsigned int& iWidth, unsigned int& iHeight,
                                 unsigned int& iThird) {
    return false;
  }
  static bool ReadHeaderInfosJPG(String const& sPath, unsigned int& iWidth, unsigned int& iHeight) { return false; }
  static bool ReadHeaderInfosDDS(String const& sPath, unsigned int& iWidth, unsigned int& iHeight,
                                 unsigned int& iThird) {
    return false;
  }
  static bool ReadHeaderInfosDDZ(String const& sPath, unsigned int& iWidth, unsigned int& iHeight,
                                 unsigned int& iThird) {
    return false;
  }
};

}  // namespace Veldra::EngineCore
