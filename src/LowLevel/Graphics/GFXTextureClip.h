#pragma once
// The texture clip resource (kind 17, "txc"): textures played in order as a flip-book. Materials and
// mesh instances ask it for the texture of the moment; each of its n textures shows for 1/n of every
// unit of time. The same texture may be listed more than once; each entry holds one reference.
//
// File (version 2): the resource header, the texture count (u32), each texture's name (u32 byte
// count, then the bytes), and from version 2 the loop time (f32). Names are looked up with the
// kernel's current pack name in front; a texture that cannot be had is left out with the warning
// "Could not load texture" (category 3).

#include "LowLevel/Core/Array.h"
#include "LowLevel/Resource/Resource.h"

namespace Veldra::EngineCore {

class GFXTexture;
class ResourceFactory;

class GFXTextureClip : public Resource {
public:
  static constexpr unsigned char kCurrentVersion = 2;

  // Gives the factory the creation function of clips.
  static void RegisterResourceKind(ResourceFactory& oFactory);

  // Empty, loop time 1, can be saved.
  GFXTextureClip();
  // Releases every texture.
  ~GFXTextureClip() override;
  GFXTextureClip(GFXTextureClip const&) = delete;
  GFXTextureClip& operator=(GFXTextureClip const&) = delete;

  void Release() override;
  // Each texture (only modified ones with bOnlyModified) as a kind-1 reference, for kTypeTexture and
  // kTypeAny; true when something was added.
  bool SearchReferencedResources(int iType, Array<ResourceRef>& aList, bool bOnlyModified, bool bNested) override;
  // Appends the file's textures. False when the file cannot be opened, its header is not a clip's, or
  // it counts more names than it can hold ("Trying to load corrupted resource file '%s'").
  bool Load() override;
  // Removes every texture, then loads.
  bool Reload() override;
  // Writes version 2 with each texture's name as saved (GetNameForSave).
  bool Save() override;

  // Appends the texture and takes a reference; false for null. The second form also gives the new
  // entry's index.
  bool AddTexture(GFXTexture* pTexture);
  bool AddTexture(GFXTexture* pTexture, unsigned int& iIndex);
  // Removes every entry of the texture, one reference each; nothing for null.
  void RemoveTexture(GFXTexture* pTexture);
  // Nothing for an index past the count.
  void RemoveTextureAt(unsigned int iIndex);
  void RemoveAllTextures();

  unsigned int GetTextureCount() const { return aTextures.GetCount(); }
  // Null for an index past the count.
  GFXTexture* GetTextureAt(unsigned int iIndex) const;
  // The entry at the fraction of fTime in the unit (negative times count back from the next
  // whole); null when the clip is empty. The loop time plays no part.
  GFXTexture* GetTextureAtTime(float fTime) const;
  void SetLoopTime(float fTime) { fLoopTime = fTime; }
  float GetLoopTime() const { return fLoopTime; }

private:
  // False, with the error "Not enougth memory to allocate texture clip.", when memory runs out.
  static bool Create(GFXTextureClip*& pClip);

  Array<GFXTexture*> aTextures;  // in playing order; each entry one reference
  float fLoopTime;
};

}  // namespace Veldra::EngineCore
