#pragma once
// The base of every loadable asset: a counted object with a kind, a name and a few state flags,
// which finds its file under the work path (or in a game pack) and reads or writes it behind the
// common resource header. The factory creates, names, registers and loads resources; a resource
// unregisters itself when its last reference goes (see ResourceFactory).
//
// A pack resource is named "<pack>/<name>"; its file is "<work path><pack>/Resources/<kind
// folder><name>.<extension>". Names come from files, scripts and the network, so a name that would
// leave the resources folder (an absolute path, a ".." part) opens nothing.

#include "LowLevel/Core/Array.h"
#include "LowLevel/Core/String.h"
#include "LowLevel/Resource/RefCounter.h"
#include "LowLevel/Resource/ResourceRef.h"

namespace Veldra::EngineCore {

class EditionData;
class File;
class ResourceFactory;

class Resource : public RefCounter {
public:
  // The kinds; each kind's folder and extensions are the factory's (ResourceFactory.h). 6 and 7
  // name no kind.
  enum Type : int {
    kTypeUnknown = 0,
    kTypeTexture = 1,
    kTypeMesh = 2,
    kTypeMaterial = 3,
    kTypeFont = 4,
    kTypeScript = 5,
    kTypeAIModel = 8,
    kTypeAnimClip = 9,
    kTypeAnimBank = 10,
    kTypeSkeleton = 11,
    kTypeSound = 12,
    kTypeMusic = 13,
    kTypeParticleSystem = 14,
    kTypeCursor = 15,
    kTypeMovie = 16,
    kTypeTextureClip = 17,
    kTypeSoundBank = 18,
    kTypeHUDTemplate = 19,
    kTypeTrail = 20,
    kTypeTextureCube = 21,
    kTypeRenderMap = 22,
    kTypeHeightMap = 23,
    kTypePixelMap = 24,
    // Asks SearchReferencedResources for references of every kind.
    kTypeAny = 2147483647,
  };
  // Type values 0 to 24 index the factory's tables.
  static constexpr int kTypeCount = 25;

  enum Flags : unsigned int {
    kFlagReady = 0x1,      // loaded successfully
    kFlagCanBeSaved = 0x2,  // the editor can write it back
    kFlagModified = 0x4,
    kFlagPersistent = 0x8,  // registered by name in the factory; temporary resources have it clear
  };

  // Editor-mode names of imported resources start with this marker, which is never written.
  static constexpr char const kImportMarker[] = "@@ImPOrT@@";

  // Copies take every field, the count included (see RefCounter); the edition data is copied, not
  // shared, so each copy frees its own. A copy is never the one registered in the factory.
  Resource(Resource const& other);
  Resource& operator=(Resource const& other);

  // Unregisters the resource from the kernel's factory (when it is the one registered under its
  // name or in its kind's temporary list) and frees the edition data.
  ~Resource() override;

  virtual bool HasBeenModified() const { return (iFlags & kFlagModified) != 0; }
  // Appends a ResourceRef for each resource of the asked type (kTypeAny: every type) that this one
  // refers to and that is not listed yet; with bOnlyModified only modified ones. Kinds pass both
  // flags on to what they refer to. True when something was added; the base refers to nothing.
  virtual bool SearchReferencedResources(int iType, Array<ResourceRef>& aList, bool bOnlyModified, bool bNested) {
    return false;
  }
  virtual unsigned int ComputeDeviceMemoryUsed() { return 0; }
  virtual unsigned int ComputeSystemMemoryUsed() { return 32; }
  virtual bool Load() = 0;
  virtual bool Reload() = 0;
  virtual bool Save() = 0;
  // False while data decoded elsewhere is still to be taken over (the resource then stays in the
  // factory's pending list); called on the main thread.
  virtual bool FinishLoading() { return true; }

  Type GetType() const { return static_cast<Type>(iType); }
  String const& GetName() const { return sName; }
  bool IsReady() const { return (iFlags & kFlagReady) != 0; }
  bool IsPersistant() const { return (iFlags & kFlagPersistent) != 0; }
  bool CanBeSaved() const { return (iFlags & kFlagCanBeSaved) != 0; }
  void SetModified(bool bModified) { SetFlag(kFlagModified, bModified); }
  // The kernel's resource factory, or null.
  static ResourceFactory* GetFactory();
  // Null in player mode.
  EditionData* GetEditionData() const { return pEditionData; }

  // The name without the import marker.
  String GetNameForSave() const;
  // The name up to its last "/" (the "/" kept unless bWithoutSlash); empty without a "/".
  String ExtractPackName(bool bWithoutSlash) const;

  // The ".edf" file beside the resource file. False without edition data (player mode). Saving
  // edition data without entries deletes a stale file and answers true.
  bool LoadEditionData();
  bool SaveEditionData();

protected:
  friend class ResourceFactory;

  // Count 1, empty name, flags 0; edition data only in editor mode.
  explicit Resource(Type eType);

  virtual void SetName(String const& sNewName) { sName = sNewName; }
  virtual bool CheckIntegrity(bool bFlag) { return true; }
  // False: the kind cannot duplicate itself.
  virtual bool Duplicate(String const& sNewName) { return false; }

  // Opens the resource's file for reading: the alternative work path's copy when there is one, else
  // the work path's. A null extension is the kind's first. Warnings (category 3): "Trying to load a
  // resource file with an empty name", "Cannot open resource file '%s' for load"; an empty file
  // fails without a message.
  bool OpenForLoad(File& oFile, bool bBinary, char const* pExtension);
  // The path OpenForLoad would open for that extension (the kind's first for null). False, with
  // "Bad resource file name" for a name that leaves the resources folder, and silently for an empty name.
  bool BuildPathForLoad(char const* pExtension, String& sPath) const;
  // Opens the resource's file for writing under the work path, with the kind's first extension.
  // Warnings (category 3): "Trying to save a resource with no file name", "Trying to save a
  // resource that cannot be saved".
  bool OpenForSave(File& oFile, bool bBinary);
  // OpenForLoad in binary mode, then the header: a tag other than the kind's is refused ("Trying to
  // load corrupted resource file '%s'", the file closed); a version above iCurrentVersion draws a
  // warning and reading goes on. The stored version is handed out.
  bool OpenForLoadAndCheckHeader(File& oFile, unsigned char& iVersion, unsigned char iCurrentVersion);
  // Closes a file a loader has read through. A read that ran past its end means the file was cut or
  // damaged: it is refused ("Trying to load corrupted resource file '%s'") rather than taken with zeros
  // for the fields it lacks, which an editor would then save over it. True for a whole file.
  bool CloseLoadedFile(File& oFile);
  // OpenForSave in binary mode, then the kind's header; the stream stays open for the records.
  bool OpenForSaveAndSaveHeader(File& oFile, unsigned char iVersion);

  void SetFlag(unsigned int iFlag, bool bSet) { iFlags = bSet ? (iFlags | iFlag) : (iFlags & ~iFlag); }

private:
  // "<root folder><kind folder>" of the kernel's factory (the default folders without one).
  String GetKindFolder() const;
  // The kind's first extension, from the same source.
  String GetKindExtension() const;
  // Refuses (with "Bad resource file name", category 3) a name that would leave the resources folder.
  bool CheckNameStaysInside(String const& sFileName) const;
  void CopyEditionData(Resource const& other);

  int iType;             // a Type; never changed after construction
  String sName;
  unsigned int iFlags;
  EditionData* pEditionData;  // owned; editor mode only
};

}  // namespace Veldra::EngineCore
