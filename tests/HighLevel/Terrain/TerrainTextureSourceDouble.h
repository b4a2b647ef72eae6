/*
 * Answers questions about packs, preloads, textures and downloads from public maps, so that a test
 * decides what exists and can then see what the terrain code asked for. Calls that do something
 * (pack names, preloads, texture fetches, downloads) are added to aCalls in call order as text
 * such as GetTexture(rock), while the plain status questions leave no trace there. AddCacheFile
 * also writes to oStatus, so a later GetCacheFileStatus sees the download it started.
 */
#pragma once
// A stand-in for the pack, pre-load cache, resource factory and download cache behind node textures:
// it records every call and answers from tables the test fills.

#include <map>
#include <string>
#include <vector>

#include "HighLevel/Terrain/TerrainNodeTextures.h"
#include "LowLevel/Graphics/GFXTexture.h"

namespace Veldra::EngineCore::TerrainTesting {

class TextureSourceDouble : public TerrainTextureSource {
public:
  void PushPackName(String const& sName) override { Record("PushPackName", sName); }
  void PopPackName() override { Record("PopPackName", String()); }
  String GetPackName() override { return String("Pack/"); }
  String GetPackTexturePath(String const& sName) override { return String("Pack/Resources/Textures/") + sName + ".dds"; }
  unsigned int GetCRCInPackFile(String const& sPath) override {
    auto it = oCRCs.find(Text(sPath));
    return it == oCRCs.end() ? 0 : it->second;
  }
  bool IsFilePreloading(String const&) override { return bPreloading; }
  PreloadState GetPreloadedFile(String const& sPath) override {
    auto it = oPreloads.find(Text(sPath));
    return it == oPreloads.end() ? kPreloadNone : it->second;
  }
  void PreloadFile(String const& sPath) override { Record("PreloadFile", sPath); }
  // A texture handed out carries one more reference, which the caller has to release. The map
  // holds bare pointers, so the test keeps the textures alive itself; a null entry answers like a
  // missing one.
  GFXTexture* GetTexture(String const& sName) override {
    Record("GetTexture", sName);
    auto it = oTextures.find(Text(sName));
    if (it == oTextures.end() || !it->second) return nullptr;
    it->second->AddRef();
    return it->second;
  }
  float GetCacheFileStatus(String const& sName) override {
    auto it = oStatus.find(Text(sName));
    return it == oStatus.end() ? -1.0f : it->second;
  }
  // A status the test has already set, say 0.5, is left alone; only an unknown name goes from -1
  // to 0.
  void AddCacheFile(String const& sName, String const& sURI, String const& sHeader, bool bStream) override {
    aCalls.push_back("AddCacheFile(" + Text(sName) + ", " + Text(sURI) + ", " + Text(sHeader) + ", " +
                     (bStream ? "true" : "false") + ")");
    // A file asked for is on its way.
    if (!oStatus.count(Text(sName))) oStatus[Text(sName)] = 0.0f;
  }

  static std::string Text(String const& s) { return s.IsEmpty() ? std::string() : std::string(s.GetBuffer()); }
  void Record(char const* pWhat, String const& s) { aCalls.push_back(std::string(pWhat) + "(" + Text(s) + ")"); }
  int Count(std::string const& sCall) const {
    int n = 0;
    for (auto const& s : aCalls) n += s == sCall;
    return n;
  }

  bool bPreloading = false;
  std::map<std::string, unsigned int> oCRCs;                 // by path
  std::map<std::string, PreloadState> oPreloads;            // by path
  std::map<std::string, GFXTexture*> oTextures;             // by resource name; not counted here
  std::map<std::string, float> oStatus;                     // by cache key
  std::vector<std::string> aCalls;
};

}  // namespace Veldra::EngineCore::TerrainTesting
