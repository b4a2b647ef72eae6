#pragma once
// The one place where resources are created, found by kind and name, counted and forgotten, and the
// vocabulary of kinds: each kind's folder under the resources root and its file extensions.
//
// The factory holds no references. A resource is registered either by name in its kind's persistent
// table or in its kind's temporary list, and takes itself out when its last reference goes
// (Resource.h); a look-up finds a registered resource only while it lives, and only among the
// resources of the kind asked for. The pending list is the exception: each entry holds one reference
// of its own until its FinishLoading answers true.
//
// Each kind is created by the function its own subsystem registers with RegisterResourceCreator,
// through a static RegisterResourceKind (ResourceFactory&) of the kind's class (Script has one); the
// kernel registers every kind once it has made the factory. A kind without a creation function
// cannot be created. No lock: the factory belongs to the main thread.
//
// Failures are one warning and a null or 0 result; log category 3 (Load/Save) unless said otherwise.

#include "LowLevel/Core/Array.h"
#include "LowLevel/Core/StringHashTable.h"
#include "LowLevel/Resource/Resource.h"

namespace Veldra::EngineCore {

class ResourceFactory {
public:
  // Makes a new, empty resource of its kind with one reference, or logs its own error and answers
  // false when memory runs out.
  using CreateFunction = bool (*)(Resource*& pResource);
  using ResourceCallback = void (*)(Resource::Type eType, String const& sName, void* pUserData);

  static constexpr unsigned int kMaxExtensions = 8;
  static constexpr char const kDefaultRootDirectory[] = "Resources/";
  static constexpr char const kTemporaryResourceName[] = "Temporary resource";

  // Fills the kinds' folders and extensions; no kind has a creation function yet. Writes "Resource
  // Factory created\n" to the debugger output.
  ResourceFactory();
  // Copies lists, tables, folders, extensions, creation functions and callbacks; the copies share
  // the resources without counting them.
  ResourceFactory(ResourceFactory const& other);
  ResourceFactory& operator=(ResourceFactory const& other);
  // Releases none of the resources still registered; they no longer find this factory. Writes
  // "Resource Factory destroyed\n" to the debugger output.
  ~ResourceFactory();

  // Kinds ----------------------------------------------------------------------------------------

  // The creation function of a kind (1 to 24); null removes it. False for a number that names no kind.
  bool RegisterResourceCreator(Resource::Type eType, CreateFunction pCreate);
  CreateFunction GetResourceCreator(Resource::Type eType) const;

  // Creation and look-up -------------------------------------------------------------------------

  // The registered resource of that kind and name with one more reference, loaded first when it is
  // not registered. Null with "Bad resource file name" for an empty name or one that leaves the
  // resources folder, and with "Cannot load Resource '%s'" when the load fails.
  Resource* GetResource(Resource::Type eType, String const& sName);
  // The registered resource of that kind and name (persistent first, then temporary), with no
  // reference added and nothing loaded; null when there is none.
  Resource* SearchResource(Resource::Type eType, String const& sName) const;
  // A new resource of the kind, named and registered, not loaded. Null with "Bad resource file name"
  // for an empty name, and with "Resource '%s' already exists" when the kind has one of that name.
  Resource* CreatePersistantResource(Resource::Type eType, String const& sName);
  // A new unregistered resource named "Temporary resource", kept in its kind's temporary list.
  Resource* CreateTemporaryResource(Resource::Type eType);
  // Copies the source's file to the target's name and answers the target with GetResource; AI
  // models duplicate themselves first. Null for equal names and when the copy fails.
  Resource* DuplicatePersistantResource(Resource::Type eType, String const& sSourceName, String const& sTargetName);

  // Pending resources ----------------------------------------------------------------------------

  // Appends the resource and takes one reference; nothing when it is already pending.
  void AddPendingResource(Resource* pResource);
  // Calls FinishLoading of each pending resource, drops (and releases) those that answer true, and
  // answers how many are still pending.
  unsigned int FlushPendingResources();
  unsigned int GetPendingResourceCount() const { return aPending.GetCount(); }

  void SetResourceLoadedCallback(ResourceCallback pCallback, void* pUserData);
  void SetResourceUnloadedCallback(ResourceCallback pCallback, void* pUserData);

  // Kinds, folders and names ---------------------------------------------------------------------

  // The kind of exactly three characters, compared case-sensitively; 0 without a message when no
  // kind has it, 0 with "Invalid file extension ( '%s' )" for another length.
  Resource::Type GetResourceTypeFromExtension(String const& sExtension) const;
  // The kind of "name.ext" (the extension lower-cased); 0 with "Invalid file name ( '%s' ) : format
  // must be 'filename.ext'" when the name has fewer than five characters or no "." before a
  // three-character extension.
  Resource::Type GetResourceTypeFromFileName(String const& sFileName) const;
  static bool CanResourceTypeHaveReferences(int iType);
  static bool CanResourceTypeBeStreamed(int iType);
  // For a number outside 1 to 24: warning "Unknown resource type" (category 0), then "xxx" and
  // "Unknown/"; SetDirectory then does nothing. An index past the kind's count gives "".
  String const& GetExtension(int iType, unsigned int iIndex) const;
  unsigned int GetExtensionCount(int iType) const;
  String const& GetDirectory(int iType) const;
  void SetDirectory(int iType, String const& sDirectory);
  String const& GetRootDirectory() const { return sRootDirectory; }
  void SetRootDirectory(String const& sDirectory) { sRootDirectory = sDirectory; }
  // The built-in folder and first extension of a kind (empty for a number that names no kind): what
  // Resource uses when the kernel has no factory.
  static char const* GetDefaultDirectory(int iType);
  static char const* GetDefaultExtension(int iType);

  // Writes the registered resources to the log (category 1).
  void DumpContent() const;

protected:
  friend class Resource;

  Resource* LoadResource(Resource::Type eType, String const& sName);
  Resource* CreatePersistantResource(Resource::Type eType, String const& sName, bool bRegister);
  Resource* CreateGenericResource(Resource::Type eType);
  // Each takes the resource out only when it is the one registered there; Remove answers whether it did.
  bool AddPersistantResource(Resource* pResource);
  bool RemovePersistantResource(Resource* pResource);
  void AddTemporaryResource(Resource* pResource);
  bool RemoveTemporaryResource(Resource* pResource);
  void RemovePendingResource(Resource* pResource);
  // Releases each registered resource once (those that other releases destroy on the way are not
  // touched again) and empties every list and table.
  void ReleaseAllResources();
  // Not empty, and not a name that would leave the resources folder.
  static bool CheckFileName(String const& sName);

private:
  static bool IsTableIndex(int iType) { return iType >= 0 && iType < Resource::kTypeCount; }
  static bool IsKnownType(int iType);
  // The path of a resource file under the work path, with the kind's first extension.
  String BuildWorkPath(int iType, String const& sName) const;

  Array<Resource*> aTemporary[Resource::kTypeCount];
  StringHashTable<Resource*> aPersistent[Resource::kTypeCount];
  Array<Resource*> aPending;  // each entry holds one reference
  String sRootDirectory;
  String aDirectories[Resource::kTypeCount];
  unsigned int aExtensionCounts[Resource::kTypeCount];
  String aExtensions[Resource::kTypeCount][kMaxExtensions];
  String sUnknownDirectory;
  String sUnknownExtension;
  CreateFunction aCreators[Resource::kTypeCount];
  ResourceCallback pLoadedCallback;
  void* pLoadedCallbackData;
  ResourceCallback pUnloadedCallback;
  void* pUnloadedCallbackData;
};

}  // namespace Veldra::EngineCore
