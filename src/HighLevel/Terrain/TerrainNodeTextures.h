#pragma once
// Where the chunk tree's node textures come from: the pack's files through the file manager's
// pre-load cache, the resource factory that decodes them, and the download cache for terrains whose
// data come from a URL. The tree asks the kernel's unless a test hands it another.

#include "LowLevel/Core/String.h"

namespace Veldra::EngineCore {

class GFXTexture;

class TerrainTextureSource {
public:
  enum PreloadState { kPreloadNone, kPreloadWaiting, kPreloadReady };

  virtual ~TerrainTextureSource() = default;

  virtual void PushPackName(String const& sName) = 0;
  virtual void PopPackName() = 0;
  virtual String GetPackName() = 0;
  // Where a texture's file lies: the work path, the current pack, the texture folder, N.dds.
  virtual String GetPackTexturePath(String const& sName) = 0;
  virtual unsigned int GetCRCInPackFile(String const& sPath) = 0;
  virtual bool IsFilePreloading(String const& sPath) = 0;
  // None when no entry is kept or it was closed; ready when its data can be read.
  virtual PreloadState GetPreloadedFile(String const& sPath) = 0;
  virtual void PreloadFile(String const& sPath) = 0;
  // A counted texture, or null when it cannot be had.
  virtual GFXTexture* GetTexture(String const& sName) = 0;
  virtual float GetCacheFileStatus(String const& sName) = 0;
  virtual void AddCacheFile(String const& sName, String const& sURI, String const& sHeader, bool bStream) = 0;
};

// The kernel's file manager, resource factory and download cache.
TerrainTextureSource& GetKernelTerrainTextureSource();

}  // namespace Veldra::EngineCore
