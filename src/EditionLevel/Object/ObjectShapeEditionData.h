#pragma once
// What the editor keeps of an object's shape: its levels of detail (a screen size and a factor each)
// and a custom lightmap size with the switch that uses it. Part of the object's edition data.
//
// Body (inside the object's edition section, behind the name): u8 version 3; from version 2, u8 the
// LOD count and a (screen size, factor) byte pair per LOD; from version 3, u32 flags (bit 0: custom
// lightmap texture coordinates), u16 width, u16 height. A body cut short by its section keeps the
// values it does not hold.

#include "LowLevel/Core/Array.h"

namespace Veldra::EngineCore {

class File;

class ObjectShapeEditionData {
public:
  struct LODInfo {
    unsigned char iScreenSize;
    unsigned char iFactor;
  };
  static constexpr unsigned char kVersion = 3;
  // The file keeps the count in a byte.
  static constexpr unsigned int kMaxLODCount = 255;
  static constexpr unsigned char kNewLODValue = 127;

  unsigned int GetLODCount() const { return aLODs.GetCount(); }
  // Grows with LODs of (127, 127) or shrinks from the end; a count above 255 is taken as 255.
  void SetLODCount(unsigned int iCount);
  // Unchecked: the index is the caller's to keep below the count.
  unsigned char GetLODScreenSizeAt(unsigned int iIndex) const { return aLODs[iIndex].iScreenSize; }
  unsigned char GetLODFactorAt(unsigned int iIndex) const { return aLODs[iIndex].iFactor; }
  // Ignored past the count.
  void SetLODScreenSizeAt(unsigned int iIndex, unsigned char iValue);
  void SetLODFactorAt(unsigned int iIndex, unsigned char iValue);

  bool UseCustomLightmapTexCoords() const { return (iFlags & kFlagCustomLightmapTexCoords) != 0; }
  void SetCustomLightmapTexCoords(bool bUse);
  unsigned short GetCustomLightmapWidth() const { return iCustomLightmapWidth; }
  unsigned short GetCustomLightmapHeight() const { return iCustomLightmapHeight; }
  void SetCustomLightmapWidth(unsigned short iWidth) { iCustomLightmapWidth = iWidth; }
  void SetCustomLightmapHeight(unsigned short iHeight) { iCustomLightmapHeight = iHeight; }

  // Reads what its version and the caller's section hold; the LODs read replace the list, so that a
  // record read into an object that has LODs never passes the 255 its count byte can hold. True.
  bool Load(File& oFile);
  bool Save(File& oFile) const;
  bool Copy(ObjectShapeEditionData const& oOther);

private:
  static constexpr unsigned int kFlagCustomLightmapTexCoords = 0x1;

  unsigned int iFlags = 0;
  Array<LODInfo> aLODs;
  unsigned short iCustomLightmapWidth = 0;
  unsigned short iCustomLightmapHeight = 0;
};

}  // namespace Veldra::EngineCore
