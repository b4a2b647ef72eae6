// The chunk tree's node textures: roots load their three maps at once from the pack; other nodes
// load one map a call, sharing files of one CRC-32 between nodes, from the pack through the file
// manager's pre-load cache or, for a terrain whose data come from a URL, through the download cache
// one file at a time. Below quality 4 some inner levels keep no maps of their own and show an
// ancestor's part instead.

#include "HighLevel/Terrain/TerrainNodeTextures.h"

#include <cmath>

#include "HighLevel/Terrain/Terrain.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Core/FileManager.h"
#include "LowLevel/Core/KernelSettings.h"
#include "LowLevel/Graphics/GFXTexture.h"
#include "LowLevel/Resource/ResourceFactory.h"

namespace Veldra::EngineCore {

namespace {

// One failed map is enough for NodeTexturesCanBeIgnored to pass over the whole node.
constexpr unsigned int kFailureBits = TerrainChunkTree::kNodeFlagAlbedoMapFailed | TerrainChunkTree::kNodeFlagNormalMapFailed |
                                      TerrainChunkTree::kNodeFlagLightMapFailed;

// The shift relies on the three failure flags being adjacent bits in the order of Map, starting
// with albedo.
unsigned int FailureBit(TerrainChunkTree::Map eMap) { return TerrainChunkTree::kNodeFlagAlbedoMapFailed << eMap; }

// Map names become file names in the pack and keys of the download cache: none may climb out of
// the texture folder.
bool IsSafeMapName(String const& sName) {
  // The two dots are looked for anywhere in the name, so "a..b" is refused as well. A null buffer
  // is refused too.
  char const* p = sName.GetBuffer();
  return p && p[0] != '/' && p[0] != '\\' && sName.FindFirst("..") < 0;
}

// Holds no state of its own: each call fetches the kernel again, so one object can serve all
// trees. The kernel must exist before any call.
class KernelTextureSource : public TerrainTextureSource {
public:
  void PushPackName(String const& sName) override { Kernel::GetInstance()->PushPackName(sName); }
  void PopPackName() override { Kernel::GetInstance()->PopPackName(); }
  String GetPackName() override { return Kernel::GetInstance()->GetPackName(); }
  // The path contains the current pack name, so the caller has to push the right pack first.
  String GetPackTexturePath(String const& sName) override {
    ResourceFactory* pFactory = Kernel::GetInstance()->GetResourceFactory();
    if (!pFactory) return String();
    return KernelSettings::GetWorkPath() + GetPackName() + pFactory->GetRootDirectory() +
           pFactory->GetDirectory(Resource::kTypeTexture) + sName + ".dds";
  }
  // Without a file manager the answer is 0, which the CRC table treats as "no CRC" and does not
  // share.
  unsigned int GetCRCInPackFile(String const& sPath) override {
    FileManager* pFiles = Kernel::GetInstance()->GetFileManager();
    return pFiles ? pFiles->GetCRCInPackFile(sPath) : 0;
  }
  bool IsFilePreloading(String const& sPath) override {
    FileManager* pFiles = Kernel::GetInstance()->GetFileManager();
    return pFiles && pFiles->IsFilePreloading(sPath);
  }
  PreloadState GetPreloadedFile(String const& sPath) override {
    FileManager* pFiles = Kernel::GetInstance()->GetFileManager();
    FileManager::FileEntry* pEntry = pFiles ? pFiles->GetPreloadedFile(sPath) : nullptr;
    // A closed entry counts as none, which makes LoadPackTexture ask for the file again.
    if (!pEntry || pEntry->iDoneOrInvalid) return kPreloadNone;
    return pEntry->IsReady() ? kPreloadReady : kPreloadWaiting;
  }
  void PreloadFile(String const& sPath) override {
    if (FileManager* pFiles = Kernel::GetInstance()->GetFileManager()) pFiles->PreloadFile(sPath);
  }
  GFXTexture* GetTexture(String const& sName) override {
    ResourceFactory* pFactory = Kernel::GetInstance()->GetResourceFactory();
    return pFactory ? static_cast<GFXTexture*>(pFactory->GetResource(Resource::kTypeTexture, sName)) : nullptr;
  }
  // LoadDownloadedTexture reads the status this way: below 0 there is no usable file, from 1 up it
  // is complete, and in between it is still on its way.
  float GetCacheFileStatus(String const& sName) override { return Kernel::GetInstance()->GetCacheFileStatus(sName); }
  void AddCacheFile(String const& sName, String const& sURI, String const& sHeader, bool bStream) override {
    Kernel::GetInstance()->AddCacheFile(sName, sURI, sHeader, bStream);
  }
};

}  // namespace

TerrainTextureSource& GetKernelTerrainTextureSource() {
  static KernelTextureSource oSource;
  return oSource;
}

TerrainTextureSource& TerrainChunkTree::GetTextureSource() {
  return pTextureSource ? *pTextureSource : GetKernelTerrainTextureSource();
}

String const& TerrainChunkTree::GetNodeMapName(Node const& oNode, Map eMap) const {
  return eMap == kMapAlbedo ? oNode.sAlbedoMap : (eMap == kMapNormal ? oNode.sNormalMap : oNode.sLightMap);
}

// A map without a name has nothing to load and counts as complete. A named map that failed has no
// texture and stays incomplete.
bool TerrainChunkTree::IsMapComplete(Node const& oNode, Map eMap) const {
  return GetNodeMapName(oNode, eMap).IsEmpty() || oNode.aTextures[eMap];
}

bool TerrainChunkTree::AreMapsComplete(Node const& oNode) const {
  return IsMapComplete(oNode, kMapAlbedo) && IsMapComplete(oNode, kMapNormal) && IsMapComplete(oNode, kMapLight);
}

// A failure flag rules out any node, even a root. Otherwise roots and nodes with a chunk keep
// their maps, and the rest keep them by level: quality 3 divides by 2 and skips odd levels, while
// quality 0 divides by 5 and keeps levels 0, 5, 10 and so on.
bool TerrainChunkTree::NodeTexturesCanBeIgnored(unsigned int iNode) const {
  Node const& oNode = *aNodes[iNode];
  if (oNode.iFlags & kFailureBits) return true;
  unsigned int const q = iVisualQuality > 4 ? 4 : iVisualQuality;
  return q != 4 && oNode.iParent != -1 && oNode.iChunk == -1 && oNode.iLevel % (5 - q) != 0;
}

// Only releases maps. Nodes that the new quality needs again are filled by later LoadNodeTextures
// calls.
void TerrainChunkTree::HandleVisualQualityChange() {
  for (unsigned int i = 0; i < aNodes.GetCount(); ++i) {
    if (!NodeTexturesCanBeIgnored(i)) continue;
    for (Map eMap : {kMapAlbedo, kMapNormal, kMapLight}) UnloadNodeTexture(i, eMap);
  }
}

// Returns true as soon as one map of a non-root node is settled. A map that is still waiting does
// not end the loop, so one call can start pre-loads for several maps of the node.
bool TerrainChunkTree::LoadNodeTextures(unsigned int iNode) {
  Node& oNode = *aNodes[iNode];
  if (oNode.iParent == -1) return LoadRootTextures(iNode);
  bool const bDownload = pTerrain && !pTerrain->GetDatasURL().IsEmpty();
  for (Map eMap : {kMapAlbedo, kMapNormal, kMapLight}) {
    if (oNode.aTextures[eMap] || GetNodeMapName(oNode, eMap).IsEmpty() || (oNode.iFlags & FailureBit(eMap))) continue;
    if (!IsSafeMapName(GetNodeMapName(oNode, eMap))) {
      // The flag keeps the name from being tested on later calls, until SetNodeMapNameAt clears
      // it.
      oNode.iFlags |= FailureBit(eMap);
      continue;
    }
    if (bDownload) {
      bool bAnswered = false;
      bool const bObtained = LoadDownloadedTexture(iNode, eMap, bAnswered);
      // An unanswered map lets the loop go on, since the pending download may belong to one of the
      // node's other maps.
      if (bAnswered) return bObtained;
    } else if (LoadPackTexture(iNode, eMap)) {
      return true;
    }
  }
  return false;
}

// Asks the factory directly, with no pre-load step, so a missing texture is known at once and
// flagged. No CRC is recorded here, so these textures are not offered to other nodes.
bool TerrainChunkTree::LoadRootTextures(unsigned int iNode) {
  Node& oNode = *aNodes[iNode];
  TerrainTextureSource& oSource = GetTextureSource();
  bool bObtained = false;
  for (Map eMap : {kMapAlbedo, kMapNormal, kMapLight}) {
    String const& sName = GetNodeMapName(oNode, eMap);
    if (oNode.aTextures[eMap] || sName.IsEmpty() || (oNode.iFlags & FailureBit(eMap))) continue;
    GFXTexture* pTexture = IsSafeMapName(sName) ? oSource.GetTexture(oSource.GetPackName() + sName) : nullptr;
    if (pTexture) {
      oNode.aTextures[eMap] = pTexture;
      bObtained = true;
    } else {
      oNode.iFlags |= FailureBit(eMap);
    }
  }
  return bObtained;
}

// Works in steps over several calls: the first starts the pre-load, later ones find it waiting,
// and the one that finds it ready creates the texture. A texture already held under the same CRC
// skips all of this.
bool TerrainChunkTree::LoadPackTexture(unsigned int iNode, Map eMap) {
  Node& oNode = *aNodes[iNode];
  String const sName = GetNodeMapName(oNode, eMap);
  TerrainTextureSource& oSource = GetTextureSource();
  // Both the path and the resource name below are built from the current pack, so the tree's own
  // pack is pushed first. The pop at the end must be reached on every path, so do not return early
  // in between.
  oSource.PushPackName(sPackName);
  String const sPath = oSource.GetPackTexturePath(sName);
  unsigned int const iCRC = oSource.GetCRCInPackFile(sPath);
  bool bObtained = false;
  if (GFXTexture* pShared = SearchForTextureWithSameCrc32(iCRC)) {
    // The table hands out its pointer uncounted. Each node needs its own reference because
    // UnloadNodeTexture releases one per node.
    pShared->AddRef();
    oNode.aTextures[eMap] = pShared;
    oNode.aCRCs[eMap] = iCRC;
    RememberTextureWithCrc32(iCRC, pShared);
    bObtained = true;
  } else if (!oSource.IsFilePreloading(sPath)) {
    TerrainTextureSource::PreloadState const eState = oSource.GetPreloadedFile(sPath);
    if (eState == TerrainTextureSource::kPreloadNone) {
      oSource.PreloadFile(sPath);
    } else if (eState == TerrainTextureSource::kPreloadReady) {
      if (GFXTexture* pTexture = oSource.GetTexture(oSource.GetPackName() + sName)) {
        oNode.aTextures[eMap] = pTexture;
        oNode.aCRCs[eMap] = iCRC;
        RememberTextureWithCrc32(iCRC, pTexture);
        bObtained = true;
      } else {
        oNode.iFlags |= FailureBit(eMap);
      }
    }
  }
  oSource.PopPackName();
  return bObtained;
}

// bAnswered is set only by Take, so the caller must pass it in as false. sPendingDownload belongs
// to the tree, so one node's download holds back the other nodes until it is finished or has
// failed.
bool TerrainChunkTree::LoadDownloadedTexture(unsigned int iNode, Map eMap, bool& bAnswered) {
  Node& oNode = *aNodes[iNode];
  String const sName = GetNodeMapName(oNode, eMap);
  String const sKey = sName + ".dds";
  TerrainTextureSource& oSource = GetTextureSource();
  auto Take = [&]() {
    // Emptying the pending name first frees the slot for the next file, whether or not the texture
    // can be created.
    sPendingDownload.Empty();
    bAnswered = true;
    oNode.aTextures[eMap] = oSource.GetTexture(sName);
    // A finished download the factory cannot read is not asked for again.
    if (!oNode.aTextures[eMap]) oNode.iFlags |= FailureBit(eMap);
    return true;
  };
  // The slot is free, so this map claims it before asking for the status. A file already complete
  // in the cache is taken in the same call; one partly there keeps the slot.
  if (sPendingDownload.IsEmpty()) {
    sPendingDownload = sKey;
    float const s = oSource.GetCacheFileStatus(sPendingDownload);
    if (s < 0.0f) {
      oSource.AddCacheFile(sPendingDownload, pTerrain->GetDatasURL() + "Resources/Textures/" + sPendingDownload, String(),
                           false);
      return false;
    }
    if (s >= 1.0f) return Take();
    return false;
  }
  // The download under way is this map's only when it names this very file.
  if (sPendingDownload == sKey) {
    float const s = oSource.GetCacheFileStatus(sPendingDownload);
    // Here the file has already been claimed by an earlier call, so a negative status means
    // failure rather than "not asked for yet". The slot is freed and the map flagged.
    if (s < 0.0f) {
      sPendingDownload.Empty();
      oNode.iFlags |= FailureBit(eMap);
    } else if (s >= 1.0f) {
      return Take();
    }
  }
  return false;
}

// Walks up from the parent to the nearest ancestor with all its maps and borrows its textures. The
// answer is the last incomplete ancestor passed on the way: with parent and grandparent incomplete
// and the next one complete, it is the grandparent. It is -1 for a root, when none was incomplete,
// or when no complete ancestor exists, in which case the entry is left untouched.
int TerrainChunkTree::ChooseBestTexturesAndUVsForActiveNode(unsigned int iEntry) {
  ActiveNode& oEntry = aActiveNodes[iEntry];
  Node const& oNode = *aNodes[oEntry.iNode];
  if (oNode.iParent == -1) return -1;
  int iAnswer = -1;
  int iComplete = -1;
  for (int a = oNode.iParent; a != -1; a = aNodes[a]->iParent) {
    if (NodeTexturesCanBeIgnored(unsigned(a))) continue;
    if (AreMapsComplete(*aNodes[a])) {
      iComplete = a;
      break;
    }
    iAnswer = a;
  }
  if (iComplete == -1) return -1;
  Node const& oAncestor = *aNodes[iComplete];
  for (int m = 0; m < 3; ++m) oEntry.aTextures[m] = oAncestor.aTextures[m];
  Box const& b = oNode.oBox;
  Box const& A = oAncestor.oBox;
  // A box with no extent along an axis gives factor 0, which avoids a division by zero.
  float const fInvZ = A.GetSizeZ() != 0.0f ? 1.0f / std::fabs(A.GetSizeZ()) : 0.0f;
  float const fInvX = A.GetSizeX() != 0.0f ? 1.0f / std::fabs(A.GetSizeX()) : 0.0f;
  // U follows z and V follows x, matching the texture coordinates FillVertices writes. For an
  // ancestor spanning z 0 to 400 and a node spanning 100 to 200, the U offset and scale are both
  // 0.25.
  oEntry.vUVOffset = Vector2((b.GetMin().z - A.GetMin().z) * fInvZ, (b.GetMin().x - A.GetMin().x) * fInvX);
  oEntry.vUVScale = Vector2(std::fabs(b.GetSizeZ()) * fInvZ, std::fabs(b.GetSizeX()) * fInvX);
  return iAnswer;
}

GFXTexture* TerrainChunkTree::SearchForTextureWithSameCrc32(unsigned int iCRC) const {
  if (iCRC == 0) return nullptr;
  TextureInfo const* pInfo = oTexturesByCRC.Get(iCRC);
  return pInfo ? pInfo->pTexture : nullptr;
}

// Counts the nodes using a CRC, not references to the texture. For a known CRC the pointer passed
// in is ignored and the first one stays.
void TerrainChunkTree::RememberTextureWithCrc32(unsigned int iCRC, GFXTexture* pTexture) {
  if (iCRC == 0) return;
  if (TextureInfo* pInfo = oTexturesByCRC.Get(iCRC)) {
    ++pInfo->iUseCount;
    return;
  }
  oTexturesByCRC.Add(iCRC, TextureInfo{pTexture, 1});
}

void TerrainChunkTree::ForgetTextureWithCrc32(unsigned int iCRC) {
  TextureInfo* pInfo = iCRC ? oTexturesByCRC.Get(iCRC) : nullptr;
  if (!pInfo) return;
  // The entry goes with its last user, so the table does not keep a pointer that no node holds a
  // reference for.
  if (pInfo->iUseCount <= 1) {
    oTexturesByCRC.Remove(iCRC);
  } else {
    --pInfo->iUseCount;
  }
}

void TerrainChunkTree::UnloadNodeTexture(unsigned int iNode, Map eMap) {
  Node& oNode = *aNodes[iNode];
  if (!oNode.aTextures[eMap]) return;
  // The table is updated before the release, while the texture is still held.
  if (oNode.aCRCs[eMap]) ForgetTextureWithCrc32(oNode.aCRCs[eMap]);
  // Downloaded and root textures do not set a CRC. A stale one left here would make their later
  // unload lower the count of other nodes.
  oNode.aCRCs[eMap] = 0;
  oNode.aTextures[eMap]->Release();
  oNode.aTextures[eMap] = nullptr;
}

void TerrainChunkTree::UnloadResourcesRecursive(unsigned int iNode) {
  DestroyNodeMesh(iNode);
  for (Map eMap : {kMapAlbedo, kMapNormal, kMapLight}) UnloadNodeTexture(iNode, eMap);
  for (int c : aNodes[iNode]->aChildren) {
    // Negative entries mark absent children.
    if (c >= 0) UnloadResourcesRecursive(unsigned(c));
  }
}

void TerrainChunkTree::SetNodeMapNameAt(unsigned int iNode, Map eMap, String const& sName) {
  Node& oNode = *aNodes[iNode];
  String& sHeld = eMap == kMapAlbedo ? oNode.sAlbedoMap : (eMap == kMapNormal ? oNode.sNormalMap : oNode.sLightMap);
  if (sHeld == sName) return;
  sHeld = sName;
  // The old texture belongs to the old name and has to go. Clearing the failure flag afterwards
  // gives the new name its own attempt, whereas setting the same name again returns early and
  // keeps the flag.
  UnloadNodeTexture(iNode, eMap);
  oNode.iFlags &= ~FailureBit(eMap);
}

}  // namespace Veldra::EngineCore
