#pragma once
// The native plug-in SDK as the AI stack sees it: the plug-in object, its script packages of
// functions and constants, the plug-in value and the engine-function table a plug-in may ask to have
// filled. Only what the stack calls is declared; a plug-in library is compiled against the same
// layout.
//
// The plug-in value is 16 bytes on this platform: the type byte at offset 0 (0 nil, 1 number,
// 2 text, 3 boolean, 0x80 handle), an 8-byte value at offset 8.

namespace VoxX {

struct AIVariable {
  enum Type : unsigned char {
    kTypeNil = 0x00,
    kTypeNumber = 0x01,
    kTypeString = 0x02,
    kTypeBoolean = 0x03,
    kTypeHandle = 0x80,
  };

  unsigned char iType;
  unsigned char aUnused[7];
  union {
    float fNumber;
    unsigned char bBoolean;
    char const* pString;    // not owned
    unsigned int iHandle;   // a temporary handle's number; 0 is none
    unsigned long long iWord;
  } oValue;
};
static_assert(sizeof(AIVariable) == 16, "the plug-in value is part of the plug-in ABI");

// A plug-in function or engine callback: reads iArgumentCount arguments, writes its results from
// index 0 and answers how many it wrote.
using AICallback = int (*)(int iArgumentCount, AIVariable const* pArguments, AIVariable* pResults);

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

// The engine-function table: the engine fills it by identifier.
class AIEngineAPI {
public:
  virtual ~AIEngineAPI() = default;
  virtual void RegisterCallback(unsigned int iIdentifier, AICallback pCallback) = 0;
};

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
