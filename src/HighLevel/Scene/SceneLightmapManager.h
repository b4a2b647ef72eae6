#pragma once
// The baked lightmaps of a scene's shape objects, one per object, keyed by the object's ID. Adding
// one makes a texture of its pixels and hands it to the object's mesh instance, which draws it with
// its lightmap coordinates. Only the editor keeps the pixels (to save and export them); the player
// keeps the texture alone.
//
// Counted: each entry holds one reference of its texture. Pixel blocks are owned by their entry.
// Main thread only.

#include "LowLevel/Core/IntegerHashTable.h"
#include "LowLevel/Core/String.h"

namespace Veldra::EngineCore {

class File;
class GFXTexture;
class Scene;

class SceneLightmapManager {
public:
  enum LightmapFormat : unsigned int {
    kFormatRGB24 = 0,   // 3 bytes a pixel, R, G, B
    kFormatR5G6B5 = 1,  // one 16-bit word a pixel
  };

  struct Lightmap {
    LightmapFormat eFormat;
    unsigned short iWidth;
    unsigned short iHeight;
    unsigned char* pData;  // owned; null in player mode
    GFXTexture* pTexture;  // counted; null when it could not be made
  };

  // Version byte of the scene file's lightmap section.
  static constexpr unsigned char kFileVersion = 2;

  SceneLightmapManager() : pScene(nullptr) {}
  ~SceneLightmapManager() { Clear(); }
  SceneLightmapManager(SceneLightmapManager const&) = delete;
  SceneLightmapManager& operator=(SceneLightmapManager const&) = delete;

  void SetScene(Scene* pNewScene) { pScene = pNewScene; }

  unsigned int GetLightmapCount() const { return oLightmaps.GetCount(); }
  // In ID order; the index is not tested.
  Lightmap const* GetLightmapAt(unsigned int iIndex) const { return oLightmaps.GetAt(iIndex); }
  unsigned int GetLightmapIDAt(unsigned int iIndex) const { return *oLightmaps.GetKeyAt(iIndex); }
  Lightmap const* GetLightmap(unsigned int iObjectID) const { return oLightmaps.Get(iObjectID); }

  // Replaces the object's lightmap with these pixels (rows one after the other, in the format). The
  // texture is made at most as large as the graphics device takes, resampled when the map is larger.
  // False, nothing kept, when the ID names no shape object of the scene with a mesh.
  bool AddLightmap(unsigned int iObjectID, LightmapFormat eFormat, unsigned short iWidth, unsigned short iHeight,
                   void const* pPixels);
  // The mesh instance keeps the texture it was given.
  void RemoveLightmap(unsigned int iObjectID);
  void Clear();

  // The scene file's lightmap section (without its size). Entries whose data size is not the one
  // their size and format give, or whose data the section cannot hold, are skipped with a warning,
  // and so are maps whose R, G, B pixels would pass the largest decoded size (ImageUtils's warning);
  // entries the scene refuses are dropped. True.
  bool Load(File& oFile);
  // First drops the lightmaps of objects that can no longer show one. True.
  bool Save(File& oFile);

  // A 24-bit TGA of the object's pixels; false without pixels (player mode) or when the file cannot
  // be written.
  bool ExportLightmapToFile(unsigned int iObjectID, String const& sPath) const;
  // Replaces the object's lightmap with a 24-bit TGA file; any other file, one shorter than what its
  // header announces, or one whose pixels would pass the largest decoded size (with ImageUtils's
  // warning) answers false and keeps the lightmap the object had.
  bool ImportLightmapFromFile(unsigned int iObjectID, String const& sPath);

  // Bytes of pixel data of a lightmap: 3 or 2 a pixel for the two formats, 1 for any other value.
  static unsigned long long ComputeDataSize(unsigned int iFormat, unsigned int iWidth, unsigned int iHeight);

private:
  void RemoveUnusedLightmaps();
  static void FreeEntry(Lightmap& oEntry);

  Scene* pScene;  // not counted
  IntegerHashTable<Lightmap> oLightmaps;
};

}  // namespace Veldra::EngineCore
