#pragma once
// The native plug-in SDK, what a plug-in library is compiled against (installed as include/VoxX/):
// the plug-in object, its script packages of functions and constants, the plug-in value
// (VoxXValue.h), the engine-function table a plug-in may ask to have filled with the identifiers of
// its slots (VoxXEngineFunctions.h), and the engine packages' constants (VoxXConstants.h).

#include "VoxX/VoxXConstants.h"
#include "VoxX/VoxXEngineFunctions.h"
#include "VoxX/VoxXValue.h"

namespace VoxX {

// The sizes of the value arrays of a call across the plug-in boundary.
//   - Calling an engine function: the results array a plug-in hands in must hold kMaxResultCount
//     values; the engine never writes more. An engine function whose number of results varies
//     (table.getRangeAt) writes at most the first kMaxResultCount of them and answers how many it
//     wrote.
//   - Called by a script (a plug-in function): the engine passes at most kMaxArgumentCount arguments
//     (further ones are dropped) and a results array of kMaxResultCount values. An answer above
//     kMaxResultCount counts as kMaxResultCount; the results end at the first value of no known type.
//   - Texts the engine hands a plug-in stay readable at least until the plug-in function that the
//     engine is running returns, however many and however long they are; copy a text kept longer.
constexpr unsigned int kMaxArgumentCount = 32;
constexpr unsigned int kMaxResultCount = 32;

struct AIFunction {
  char const* pName;
  AICallback pCallback;
};

struct AIConstant {
  char const* pName;
  unsigned int iType;  // 1 number, 2 text; anything else is nil
  union {
    float fNumber;
    char const* pText;
  } oValue;
};

// A plug-in's script package. Names and entries may be null.
class AIPackage {
public:
  virtual ~AIPackage() = default;
  virtual char const* GetName() const = 0;
  virtual unsigned int GetFunctionCount() const = 0;
  virtual unsigned int GetConstantCount() const = 0;
  virtual AIFunction const* GetFunctionAt(unsigned int iIndex) const = 0;
  virtual AIConstant const* GetConstantAt(unsigned int iIndex) const = 0;
};

// An engine-function table: the engine fills it by identifier (VoxXEngineFunctions.h). Plug-in ABI:
// the destructor first and RegisterCallback second in the table of virtual functions.
class AIEngineAPI {
public:
  virtual ~AIEngineAPI() = default;
  virtual void RegisterCallback(unsigned int iIdentifier, AICallback pCallback) = 0;
};

// The table a plug-in hands the engine: one slot per engine function, empty until the engine
// registers its callback there. Slots the engine never fills stay empty, so a plug-in tests a slot
// before calling it.
class AIEngineFunctionTable : public AIEngineAPI {
public:
  // An identifier that names no engine function changes nothing.
  void RegisterCallback(unsigned int iIdentifier, AICallback pCallback) override {
    int iSlot = FindEngineFunctionSlot(iIdentifier);
    if (iSlot >= 0) aSlots[iSlot] = pCallback;
  }
  // Null for an empty slot and past the table.
  AICallback GetCallback(unsigned int iSlot) const { return iSlot < kEngineFunctionCount ? aSlots[iSlot] : nullptr; }

private:
  AICallback aSlots[kEngineFunctionCount] = {};
};

// cache.copyFileContentToBuffer (kSlot_cache_copyFileContentToBuffer), the one engine function that
// writes into the plug-in's own memory: (sFileName, buffer address [, nBufferSize]) -> bOK.
//   - The address goes as a handle-typed value holding the whole address in its value word:
//     iType = AIVariable::kTypeHandle, oValue.iWord = the address. Any other second argument, or a
//     null address, copies nothing and answers false; so does an empty or missing file.
//   - Risk: called with two arguments, the engine copies the whole file, however large, to that
//     address. The plug-in learns the size first with cache.getFileProperty (kPropertySize), but a
//     file still being received can grow between the two calls, and a buffer sized by the first
//     answer is then overrun. Give the buffer's size as the third argument: a larger file copies
//     nothing and answers false.

// table.getRangeAt (kSlot_table_getRangeAt): (hTable, nIndex, nCount) -> the elements from nIndex
// on, one result each, cut at the table's end and to the first kMaxResultCount: a longer range is
// read over several calls of at most kMaxResultCount elements each.

// shape.enableMeshFrustumCulling (kSlot_shape_enableMeshFrustumCulling): (hObject, bEnable). The flag
// is not read: false turns per-subset culling on as true does, and no engine function turns it off
// again, as for the script function of the same name.

// Mesh and pixel-map handles (mesh.*, pixelmap.*) hold no reference: the mesh or pixel map may go
// away once the call returns, so use a handle only within the call that gave it (or while the
// resource is known to stay loaded). getResourceHandle finds only a resource already loaded.
//
// pixelmap.getPixels (kSlot_pixelmap_getPixels) and pixelmap.setPixels (kSlot_pixelmap_setPixels)
// hand the pixel buffer across by address, as a handle-typed value holding the whole address in its
// value word (iType = AIVariable::kTypeHandle, oValue.iWord = the address), never a handle number.
//   - The plug-in owns the size: getPixels' address holds exactly width x height x 4 bytes (R, G, B,
//     A per pixel, row after row), and setPixels reads exactly that many from the plug-in's address.
//     Ask getWidth and getHeight first; a smaller buffer is read past its end.
//   - setPixels copies only while the map is locked and marks the whole map changed, so the unlock
//     uploads it. Writes through getPixels' address mark nothing: the unlock uploads none of them.
//   - The address from getPixels stays valid until the map is resized or destroyed.
//
// mesh.setSubsetVertexBufferDynamic and mesh.setSubsetIndexBufferDynamic read their flag as a
// number, as scripts do: 1 (any number but 0) asks for dynamic use, 0 for static; a boolean reads
// as 0, so true asks for static use.

class Plugin {
public:
  virtual ~Plugin() = default;
  virtual unsigned int GetSDKVersion() const = 0;
  virtual void SetContentsDirectory(char const* pPath) = 0;
  // The table the plug-in wants filled, or null.
  virtual AIEngineAPI* GetEngineAPI() = 0;
  virtual unsigned int GetAIPackageCount() const = 0;
  virtual AIPackage const* GetAIPackageAt(unsigned int iIndex) const = 0;
};

// The SDK version a plug-in reports; the engine warns about a plug-in built with a newer one and
// registers it all the same.
constexpr unsigned int kSDKVersion = 0x10104;

// The entry point a plug-in library exports under the name "GetPlugin".
using GetPluginFunction = Plugin* (*)();

// Plug-ins linked into the executable: each adds its object and its identifier (its folder name below
// the game's plug-in folder) once, and every game registers them when it starts. Entries are never
// removed; the object and the text must live as long as the process. At most 64.
constexpr unsigned int kMaxStaticallyLinkedNativePlugins = 64;
// False, storing nothing, when the table is full.
bool AddStaticallyLinkedNativePlugin(Plugin* pPlugin, char const* pIdentifier);
unsigned int GetStaticallyLinkedNativePluginCount();
// Null when the index is not below the count.
Plugin* GetStaticallyLinkedNativePluginAt(unsigned int iIndex);
char const* GetStaticallyLinkedNativePluginIdentifierAt(unsigned int iIndex);

}  // namespace VoxX
