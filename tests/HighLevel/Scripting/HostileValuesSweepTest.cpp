// The hostile-values sweep: every function of every script package and every slot of the
// engine-function table, called inside a running game with what a careless or hostile script or
// plug-in may pass: nothing, NaN, infinities, huge and negative numbers, a 100 KB text, texts with odd
// bytes, values of the wrong kind, handles that name no entry, an empty entry or an item of another
// kind, and handles on items freed earlier in the same call. Each row goes at every argument place up
// to the record's parameter count, the other places holding sane values (a handle on an item of the
// kind the parameter's name asks for, on an object with every attribute and controller), then at
// every place at once, and each function is also called with no argument at all. A call must neither
// crash nor trip a sanitizer, raise no script error and answer a result count that its results can
// back. The packages and the table are walked, not listed: a function added later is swept as it is.
// The sweep runs a few functions per frame in the user's frame handler, so the game runs between
// steps with whatever the calls left behind, in a home and a working folder of the test's own.

#include <gtest/gtest.h>
#include <lauxlib.h>
#include <lua.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "HighLevel/AI/AIStack.h"
#include "HighLevel/AI/AIVariable.h"
#include "HighLevel/AI/Handle.h"
#include "HighLevel/Game/Game.h"
#include "HighLevel/Game/GamePlayer.h"
#include "HighLevel/Hud/HUDTree.h"
#include "HighLevel/Object/Object.h"
#include "HighLevel/Object/ObjectFactory.h"
#include "HighLevel/Object/ObjectShapeAttributes.h"
#include "HighLevel/Scene/Scene.h"
#include "HighLevel/Scripting/AINativeAPI.h"
#include "HighLevel/Scripting/ScriptAPI.h"
#include "HighLevel/Scripting/ScriptAPIConstant.h"
#include "HighLevel/Scripting/ScriptAPIFunction.h"
#include "HighLevel/Scripting/ScriptAPIPackage.h"
#include "HighLevel/Scripting/ScriptGameTesting.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Core/Array.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXIndexBuffer.h"
#include "LowLevel/Graphics/GFXMesh.h"
#include "LowLevel/Graphics/GFXMeshSubset.h"
#include "LowLevel/Graphics/GFXPixelMap.h"
#include "LowLevel/Graphics/GFXVertexBuffer.h"
#include "LowLevel/Resource/ResourceFactory.h"
#include "Support/ScopedEnvironment.h"
#include "VoxX/VoxXSDK.h"

namespace Veldra::EngineCore::ScriptTesting {
namespace {

using Binding = ScriptAPIFunction::Binding;
using B = ScriptBinding;

// Functions the sweep does not call: their effect reaches past the test process, or ends or reloads
// the game the sweep runs in. The same names hold for the native slots.
struct Skipped {
  char const* pName;
  char const* pReason;
};
constexpr Skipped kSkipped[] = {
    {"application.quit", "stops the game the sweep runs in"},
    {"application.restart", "reloads the game the sweep runs in"},
    {"system.openURL", "hands the address to the desktop's browser"},
    {"system.launch", "starts another program"},
    {"system.install", "fetches and installs a pack"},
    {"system.setClipboardText", "replaces the desktop's clipboard text"},
    {"system.setWakeLock", "holds the desktop's screen saver off"},
    {"network.authenticate", "sends an HTTP request to the address given"},
    {"network.createServer", "listens on the port given"},
    {"network.searchForServers", "broadcasts on the local network"},
    {"cache.addFile", "fetches the address given"},
    {"cache.addStreamFile", "fetches the address given"},
    {"cache.sendFile", "posts a file to the address given"},
    {"xml.send", "posts to the address given"},
    {"xml.receive", "fetches the address given"},
    // Swept option by option instead (PlanOptions): most rows read as option 0, full screen, which
    // switches the shared display.
    {"application.setOption", "switches the shared display to full screen"},
};

// The Lua string library's own functions, which the `string` package lists under their names: they
// raise script errors on bad arguments, as that library defines. They are swept all the same.
constexpr char const* kLuaLibrary[] = {"string.format", "string.len",  "string.sub",  "string.char", "string.rep",
                                       "string.byte",   "string.dump", "string.find", "string.gfind", "string.gsub"};

bool IsLuaLibrary(std::string const& sName) {
  for (char const* p : kLuaLibrary) {
    if (sName == p) return true;
  }
  return false;
}

bool IsSkipped(std::string const& sName) {
  for (Skipped const& o : kSkipped) {
    if (sName == o.pName) return true;
  }
  return false;
}

// Native argument places (0-based) that carry an address in the plug-in's own memory by contract,
// not a handle: a wild value there is the plug-in's fault, so they get no handle-typed row.
struct AddressPlace {
  char const* pName;
  unsigned int iPlace;
};
constexpr AddressPlace kAddressPlaces[] = {{"cache.copyFileContentToBuffer", 1}, {"pixelmap.setPixels", 1}};

bool IsAddressPlace(std::string const& sName, unsigned int iPlace) {
  for (AddressPlace const& o : kAddressPlaces) {
    if (sName == o.pName && iPlace == o.iPlace) return true;
  }
  return false;
}

// The items a sane argument or a handle row names.
enum Item : int {
  kItemObject,
  kItemOtherObject,
  kItemUser,
  kItemScene,
  kItemComponent,
  kItemAction,
  kItemTimer,
  kItemTable,
  kItemHashTable,
  kItemXML,
  kItemElement,
  kItemAttribute,
  kItemMesh,
  kItemPixelMap,
  kItemCount
};
constexpr unsigned int kItemKinds[kItemCount] = {
    Handle::kKindObject,       Handle::kKindObject,    Handle::kKindUser,  Handle::kKindScene,
    Handle::kKindHUDComponent, Handle::kKindHUDAction, Handle::kKindHUDTimer, Handle::kKindTable,
    Handle::kKindHashTable,    Handle::kKindXMLObject, Handle::kKindXMLElement, Handle::kKindXMLAttribute,
    Handle::kKindMesh,         Handle::kKindPixelMap,
};

// One argument value, pushed to a script or made into a plug-in value.
struct Value {
  enum Kind {
    kNone,         // no argument: the place is left out (only at the end of a call)
    kNil,
    kNumber,
    kText,
    kBoolean,
    kHandle,       // a handle number, whatever the table holds
    kPastCount,    // the number one past the table's entries at the time of the call
    kEmptyEntry,   // an entry of no kind and no item
    kItem,         // a handle on one of the sweep's items
    kStale,        // a handle on an item of that kind freed earlier in the same call
    kTable,        // script: a Lua table; plug-in: type code 4, of no kind
    kFunction,     // script: a Lua function; plug-in: type code 0x7F with a wild word
    kUserData,     // script: a full user value; plug-in: a text with a null pointer
  };
  Kind eKind = kNil;
  double dNumber = 0.0;
  std::string const* pText = nullptr;
  unsigned long long iHandle = 0;
  Item eItem = kItemObject;
};

struct Row {
  char const* pLabel;
  Value oValue;
};

Value Number(double d) { return Value{Value::kNumber, d}; }
Value HandleNumber(unsigned long long i) {
  Value o{Value::kHandle};
  o.iHandle = i;
  return o;
}
Value ItemValue(Item e) {
  Value o{Value::kItem};
  o.eItem = e;
  return o;
}
Value StaleValue(Item e) {
  Value o{Value::kStale};
  o.eItem = e;
  return o;
}
Value TextValue(std::string const* p) {
  Value o{Value::kText};
  o.pText = p;
  return o;
}

// Texts the rows point at; they live as long as the program.
std::string const kLongText = [] {
  std::string s;
  char const kPattern[] = "%s%n%x<a>&amp;'\"..";
  while (s.size() < 100 * 1024) s += kPattern;
  return s;
}();
char const kOddBytes[] = "\xff\xfe\x80\x01\x1b[31m\r\n\t%s%n%99999d\xc3(../\\";
std::string const kOddText(kOddBytes, sizeof kOddBytes - 1);
std::string const kZeroInside("ab\0cd", 5);
std::string const kEmptyText;
std::string const kNumericText(" 1e30 ");
std::string const kMinusOneText("-1");
std::string const kSaneText("sweep");

std::vector<Row> const& Rows() {
  static std::vector<Row> const aRows = {
      {"nil", Value{Value::kNil}},
      {"NaN", Number(std::numeric_limits<double>::quiet_NaN())},
      {"+infinity", Number(std::numeric_limits<double>::infinity())},
      {"-infinity", Number(-std::numeric_limits<double>::infinity())},
      {"+1e30", Number(1e30)},
      {"-1e30", Number(-1e30)},
      {"-1", Number(-1.0)},
      {"0", Number(0.0)},
      {"2^31", Number(2147483648.0)},
      {"2^32", Number(4294967296.0)},
      {"a 100 KB text", TextValue(&kLongText)},
      {"a text of odd bytes", TextValue(&kOddText)},
      {"a text with a zero inside", TextValue(&kZeroInside)},
      {"an empty text", TextValue(&kEmptyText)},
      {"the text \" 1e30 \"", TextValue(&kNumericText)},
      {"the text \"-1\"", TextValue(&kMinusOneText)},
      {"a table / a value of type 4", Value{Value::kTable}},
      {"a function / a value of type 0x7F", Value{Value::kFunction}},
      {"a full user value / a null text", Value{Value::kUserData}},
      {"true", Value{Value::kBoolean, 1.0}},
      {"false", Value{Value::kBoolean, 0.0}},
      {"handle 0", HandleNumber(0)},
      {"handle 0xFFFFFFFF", HandleNumber(0xFFFFFFFFull)},
      {"handle 2^40 + 1", HandleNumber((1ull << 40) + 1)},
      {"a handle one past the table", Value{Value::kPastCount}},
      {"an entry of no kind", Value{Value::kEmptyEntry}},
      {"an object handle", ItemValue(kItemObject)},
      {"a user handle", ItemValue(kItemUser)},
      {"a scene handle", ItemValue(kItemScene)},
      {"a HUD component handle", ItemValue(kItemComponent)},
      {"a HUD action handle", ItemValue(kItemAction)},
      {"a HUD timer handle", ItemValue(kItemTimer)},
      {"a table handle", ItemValue(kItemTable)},
      {"a hash table handle", ItemValue(kItemHashTable)},
      {"an XML handle", ItemValue(kItemXML)},
      {"an XML element handle", ItemValue(kItemElement)},
      {"an XML attribute handle", ItemValue(kItemAttribute)},
      {"a mesh handle", ItemValue(kItemMesh)},
      {"a pixel map handle", ItemValue(kItemPixelMap)},
      {"a handle on a freed object", StaleValue(kItemObject)},
      {"a handle on a freed HUD component", StaleValue(kItemComponent)},
      {"a handle on a freed HUD action", StaleValue(kItemAction)},
      {"a handle on a freed HUD timer", StaleValue(kItemTimer)},
      {"a handle on a freed table", StaleValue(kItemTable)},
      {"a handle on a freed hash table", StaleValue(kItemHashTable)},
      {"a handle on a freed XML document", StaleValue(kItemXML)},
      {"a handle on a freed XML element", StaleValue(kItemElement)},
      {"a handle on a freed XML attribute", StaleValue(kItemAttribute)},
      {"a handle on a freed mesh", StaleValue(kItemMesh)},
      {"a handle on a freed pixel map", StaleValue(kItemPixelMap)},
  };
  return aRows;
}

// "hObject, sName = \"\"" gives {"hObject", "sName"}.
std::vector<std::string> SplitNames(char const* pNames) {
  std::vector<std::string> a;
  std::string s = pNames ? pNames : "";
  std::size_t iStart = 0;
  while (iStart <= s.size()) {
    std::size_t iEnd = s.find(',', iStart);
    if (iEnd == std::string::npos) iEnd = s.size();
    std::string sName = s.substr(iStart, iEnd - iStart);
    std::size_t const iEquals = sName.find('=');
    if (iEquals != std::string::npos) sName.erase(iEquals);
    std::size_t const iFirst = sName.find_first_not_of(" \t");
    std::size_t const iLast = sName.find_last_not_of(" \t");
    if (iFirst != std::string::npos) a.push_back(sName.substr(iFirst, iLast - iFirst + 1));
    iStart = iEnd + 1;
  }
  return a;
}

bool Contains(std::string const& s, char const* p) { return s.find(p) != std::string::npos; }

// A sane value for a parameter, by the naming scheme of the records.
Value SaneFor(std::string const& sName) {
  if (sName == "tResult" || sName == "tSpectrum" || sName == "hTable") return ItemValue(kItemTable);
  if (sName == "hHashTable") return ItemValue(kItemHashTable);
  if (!sName.empty() && sName[0] == 'h' && sName.size() > 1 && std::isupper(static_cast<unsigned char>(sName[1]))) {
    if (Contains(sName, "Other") && Contains(sName, "Object")) return ItemValue(kItemOtherObject);
    if (Contains(sName, "Object") || sName == "hCamera" || sName == "hParent") return ItemValue(kItemObject);
    if (sName == "hUser") return ItemValue(kItemUser);
    if (sName == "hScene") return ItemValue(kItemScene);
    if (Contains(sName, "Component") || sName == "hContainer") return ItemValue(kItemComponent);
    if (sName == "hAction") return ItemValue(kItemAction);
    if (sName == "hTimer") return ItemValue(kItemTimer);
    if (sName == "hXML") return ItemValue(kItemXML);
    if (sName == "hXMLElement" || sName == "hChild") return ItemValue(kItemElement);
    if (Contains(sName, "Attribute")) return ItemValue(kItemAttribute);
    if (sName == "hMesh") return ItemValue(kItemMesh);
    if (sName == "hPixelMap") return ItemValue(kItemPixelMap);
    return Value{Value::kNil};  // servers, sessions, navigation nodes: the sweep has none
  }
  if (!sName.empty() && sName[0] == 's') return TextValue(&kSaneText);
  if (!sName.empty() && sName[0] == 'b' && sName.size() > 1 && std::isupper(static_cast<unsigned char>(sName[1]))) {
    return Value{Value::kBoolean, 1.0};
  }
  if (Contains(sName, "Index") || Contains(sName, "At")) return Number(0.0);
  return Number(1.0);
}

// What a call gave, for the checks.
struct Outcome {
  int iAnswered = 0;    // the count the function answered
  int iAvailable = 0;   // script: the values on the stack after the binding ran
  std::string sError;   // script: the error it raised
};

// The binding the trampoline calls: bindings are called bare, as the script state would, but inside
// a protected call, and the stack is read right after them.
Binding gCalled = nullptr;
Outcome gLast;

int CallBinding(lua_State* L) {
  gLast.iAnswered = gCalled(L);
  gLast.iAvailable = lua_gettop(L);
  return gLast.iAnswered >= 0 && gLast.iAnswered <= gLast.iAvailable ? gLast.iAnswered : 0;
}

class Sweeper {
public:
  explicit Sweeper(Game* pGame) : pGame(pGame), pStack(pGame->GetAIStack()) {}
  Sweeper(Sweeper const&) = delete;
  Sweeper& operator=(Sweeper const&) = delete;

  // Runs the next iCount steps of the plan inside a handler call whose arguments are the user, the
  // table, the hash table and the document; true once the plan is done. The handle table is emptied
  // between handler calls, so each call starts from items found anew.
  bool RunSome(lua_State* pState, unsigned int iCount) {
    L = pState;
    pStack = pGame->GetAIStack();
    for (void*& p : aItems) p = nullptr;
    for (int i = 0; i < 4; ++i) {
      static constexpr Item kArguments[] = {kItemUser, kItemTable, kItemHashTable, kItemXML};
      if (lua_type(L, i + 1) != LUA_TLIGHTUSERDATA) continue;
      Handle const* pEntry = pStack->GetTemporaryHandle(
          static_cast<unsigned int>(reinterpret_cast<std::uintptr_t>(lua_touserdata(L, i + 1))));
      aItems[kArguments[i]] = pEntry ? pEntry->GetValue() : nullptr;
    }
    // One copy of the long text for every call of this step, rather than one made and collected per call.
    lua_pushlstring(L, kLongText.data(), kLongText.size());
    iLongText = luaL_ref(L, LUA_REGISTRYINDEX);
    Refresh();
    // A call that names no scene takes the user out of its own, as it should: the user goes back.
    if (!aItems[kItemScene]) {
      ItemFrom("application.setCurrentUserScene", {TextValue(&kLevel)});
      Refresh();
    }
    if (!aItems[kItemScene]) {
      oOnceFaults.insert("the user is in no scene: the sweep stopped");
      luaL_unref(L, LUA_REGISTRYINDEX, iLongText);
      iLongText = LUA_NOREF;
      return true;
    }
    FindRichObject();
    if (std::string const sMissing = MissingItems(); !sMissing.empty()) oOnceFaults.insert("the sweep lacks " + sMissing);
    for (unsigned int i = 0; i < iCount && iNext < aPlan.size(); ++i) aPlan[iNext++]();
    luaL_unref(L, LUA_REGISTRYINDEX, iLongText);
    iLongText = LUA_NOREF;
    return iNext >= aPlan.size();
  }

  std::vector<std::string> aFaults;
  std::set<std::string> oShortAnswers;  // functions that answered fewer results than their record names
  std::set<std::string> oOnceFaults;    // set-up faults: missing items, entries of freed items that stay
  unsigned int iCalls = 0;
  unsigned int iFunctions = 0;
  unsigned int iSlots = 0;

  // The items the sweep could not make; empty when every sane argument names an item.
  std::string MissingItems() const {
    static char const* const kNames[kItemCount] = {"object", "other object", "user", "scene", "HUD component",
                                                   "HUD action", "HUD timer", "table", "hash table", "XML",
                                                   "XML element", "XML attribute", "mesh", "pixel map"};
    std::string s;
    for (int i = 0; i < kItemCount; ++i) {
      if (!aItems[i]) s += std::string(s.empty() ? "" : ", ") + kNames[i];
    }
    return s;
  }

  void PlanScripts() {
    ScriptAPI const* pAPI = Kernel::GetInstance()->GetAIScriptAPI();
    for (unsigned int p = 0; p < pAPI->GetPackageCount(); ++p) {
      ScriptAPIPackage const* pPackage = pAPI->GetPackageAt(p);
      std::string const sPackage = pPackage->GetName();
      if (sPackage == "test" || sPackage == "sweep") continue;
      for (unsigned int f = 0; f < pPackage->GetFunctionCount(); ++f) {
        ScriptAPIFunction const* pRecord = pPackage->GetFunctionAt(f);
        if (!pRecord->pName || !pRecord->pFunction) continue;
        std::string const sName = sPackage + "." + pRecord->pName;
        if (IsSkipped(sName)) continue;
        aPlan.push_back([this, sName, pRecord] {
          ++iFunctions;
          SweepScript(sName, pRecord);
        });
      }
    }
  }

  void PlanNative() {
    AINativeAPI const* pTable = Kernel::GetInstance()->GetAINativeAPI();
    if (!pTable) {
      aFaults.push_back("the kernel has no engine-function table");
      return;
    }
    for (unsigned int i = 0; i < VoxX::kEngineFunctionCount; ++i) {
      VoxX::AICallback pCallback = pTable->GetCallback(i);
      std::string const sName = VoxX::kEngineFunctionNames[i];
      if (!pCallback || IsSkipped(sName)) continue;
      aPlan.push_back([this, sName, pCallback] {
        ++iSlots;
        SweepSlot(sName, pCallback);
      });
    }
  }

  // application.setOption with every option but the full-screen ones (0, 14 and 15), and numbers that
  // name no option, each with every row as its value; on both sides.
  void PlanOptions() {
    ScriptAPIFunction const* pRecord = FindRecord("application.setOption");
    AINativeAPI const* pTable = Kernel::GetInstance()->GetAINativeAPI();
    VoxX::AICallback pCallback = pTable ? pTable->GetCallback(VoxX::kSlot_application_setOption) : nullptr;
    if (!pRecord || !pCallback) {
      aFaults.push_back("application.setOption is missing");
      return;
    }
    std::vector<float> aOptions = {-1.0f, 3.0f, 5.0f, 26.0f, 1e30f, 2147483648.0f, 4294967296.0f};
    ScriptAPI const* pAPI = Kernel::GetInstance()->GetAIScriptAPI();
    for (unsigned int p = 0; p < pAPI->GetPackageCount(); ++p) {
      ScriptAPIPackage const* pPackage = pAPI->GetPackageAt(p);
      if (std::strcmp(pPackage->GetName(), "application") != 0) continue;
      for (unsigned int c = 0; c < pPackage->GetConstantCount(); ++c) {
        ScriptAPIConstant const* pConstant = pPackage->GetConstantAt(c);
        std::string const sName = pConstant->pName ? pConstant->pName : "";
        if (sName.rfind("kOption", 0) != 0 || sName.rfind("kOptionFullscreen", 0) == 0) continue;
        float fValue;
        std::memcpy(&fValue, &pConstant->oValue.iBits, sizeof fValue);
        aOptions.push_back(fValue);
      }
    }
    aPlan.push_back([this] {
      ++iFunctions;
      ++iSlots;
    });
    for (float fOption : aOptions) {
      aPlan.push_back([this, fOption, pRecord, pCallback] {
        std::string const sOption = "option " + std::to_string(fOption);
        for (Row const& oRow : Rows()) {
          std::vector<Value> const aArguments = {Number(fOption), oRow.oValue};
          CheckScript("application.setOption", sOption + " and " + oRow.pLabel, {}, pRecord->pFunction, aArguments);
          CheckNative("application.setOption", sOption + " and " + oRow.pLabel, {}, pCallback, aArguments, true);
          if (oRow.oValue.eKind == Value::kItem) Refresh();
        }
      });
    }
  }

private:
  // Script side -------------------------------------------------------------------------------------

  void SweepScript(std::string const& sName, ScriptAPIFunction const* pRecord) {
    std::vector<std::string> const aParameters = SplitNames(pRecord->pParameterNames);
    std::vector<std::string> const aResults = SplitNames(pRecord->pResultNames);
    std::vector<Value> aSane;
    for (std::string const& s : aParameters) aSane.push_back(SaneFor(s));
    std::size_t const iPlaces = aSane.empty() ? 1 : aSane.size();
    if (aSane.empty()) aSane.push_back(Value{Value::kNone});
    Refresh();
    CheckScript(sName, "no argument", aResults, pRecord->pFunction, {});
    CheckScript(sName, "sane arguments", aResults, pRecord->pFunction, aSane);
    for (Row const& oRow : Rows()) {
      for (std::size_t iPlace = 0; iPlace < iPlaces; ++iPlace) {
        std::vector<Value> aArguments = aSane;
        aArguments[iPlace] = oRow.oValue;
        CheckScript(sName, std::string(oRow.pLabel) + " at place " + std::to_string(iPlace + 1), aResults,
                    pRecord->pFunction, aArguments);
      }
      if (iPlaces > 1) {
        CheckScript(sName, std::string(oRow.pLabel) + " at every place", aResults, pRecord->pFunction,
                    std::vector<Value>(iPlaces, oRow.oValue));
      }
      // Items a row or a call may have destroyed come back for the next one.
      if (oRow.oValue.eKind == Value::kItem) Refresh();
    }
  }

  void Push(Value const& v) {
    switch (v.eKind) {
      case Value::kNone: break;
      case Value::kNil: lua_pushnil(L); break;
      case Value::kNumber: lua_pushnumber(L, static_cast<lua_Number>(v.dNumber)); break;
      case Value::kText:
        if (v.pText == &kLongText && iLongText != LUA_NOREF) lua_rawgeti(L, LUA_REGISTRYINDEX, iLongText);
        else lua_pushlstring(L, v.pText->data(), v.pText->size());
        break;
      case Value::kBoolean: lua_pushboolean(L, v.dNumber != 0.0); break;
      case Value::kHandle: lua_pushlightuserdata(L, reinterpret_cast<void*>(static_cast<std::uintptr_t>(v.iHandle))); break;
      case Value::kPastCount: PushHandle(PastCount()); break;
      case Value::kEmptyEntry: PushHandle(pStack->CreateTemporaryHandle(0, nullptr)); break;
      case Value::kItem: PushHandle(HandleOn(v.eItem)); break;
      case Value::kStale: PushHandle(StaleHandle(v.eItem)); break;
      case Value::kTable:
        lua_newtable(L);
        lua_pushnumber(L, 1);
        lua_rawseti(L, -2, 1);
        break;
      case Value::kFunction: lua_pushcfunction(L, &CallBinding); break;
      case Value::kUserData: std::memset(lua_newuserdata(L, 16), 0, 16); break;
    }
  }
  void PushHandle(unsigned int iHandle) { lua_pushlightuserdata(L, reinterpret_cast<void*>(static_cast<std::uintptr_t>(iHandle))); }

  // Calls the binding with the arguments (a kNone leaves its place and those after it out).
  Outcome CallScript(Binding pFunction, std::vector<Value> const& aArguments) {
    int const iBase = lua_gettop(L);
    lua_checkstack(L, static_cast<int>(aArguments.size()) + 8);
    lua_pushcfunction(L, &CallBinding);
    int iCount = 0;
    for (Value const& v : aArguments) {
      if (v.eKind == Value::kNone) break;
      Push(v);
      ++iCount;
    }
    gCalled = pFunction;
    gLast = Outcome{};
    int const iStatus = lua_pcall(L, iCount, LUA_MULTRET, 0);
    Outcome oOutcome = gLast;
    if (iStatus != 0) oOutcome.sError = lua_isstring(L, -1) ? lua_tostring(L, -1) : "an error";
    lua_settop(L, iBase);
    ++iCalls;
    return oOutcome;
  }

  void CheckScript(std::string const& sName, std::string const& sRow, std::vector<std::string> const& aResults,
                   Binding pFunction, std::vector<Value> const& aArguments) {
    Outcome const o = CallScript(pFunction, aArguments);
    std::string const sWhere = sName + " with " + sRow + ": ";
    if (!o.sError.empty()) {
      if (!IsLuaLibrary(sName)) aFaults.push_back(sWhere + "raised " + o.sError);
    } else if (o.iAnswered < 0 || o.iAnswered > o.iAvailable) {
      aFaults.push_back(sWhere + "answered " + std::to_string(o.iAnswered) + " results with " +
                        std::to_string(o.iAvailable) + " values on the stack");
    } else {
      CheckCount(sName, sWhere, o.iAnswered, aResults);
    }
  }

  // More results than the record names is a fault (a record that names none may still answer one:
  // the `ai` package's records name no results); fewer is noted, as a few functions answer fewer on
  // a failure by design.
  void CheckCount(std::string const& sName, std::string const& sWhere, int iAnswered,
                  std::vector<std::string> const& aResults) {
    // A native plug-in function answers what its plug-in writes; statically linked plug-ins that other
    // tests of this program add stay for every later game.
    bool const bVariadic = (!aResults.empty() && aResults.back() == "...") || sName == "ai.callNativePluginFunction";
    int const iNamed = static_cast<int>(aResults.size());
    if (!bVariadic && iAnswered > (iNamed > 1 ? iNamed : 1)) {
      aFaults.push_back(sWhere + "answered " + std::to_string(iAnswered) + " results, the record names " +
                        std::to_string(iNamed));
    } else if (iAnswered < iNamed - (bVariadic ? 1 : 0)) {
      oShortAnswers.insert(sName);
    }
  }

  // Native side -------------------------------------------------------------------------------------

  void SweepSlot(std::string const& sName, VoxX::AICallback pCallback) {
    ScriptAPIFunction const* pTwin = FindRecord(sName);
    std::vector<std::string> const aParameters = SplitNames(pTwin ? pTwin->pParameterNames : "");
    std::vector<std::string> const aResults = SplitNames(pTwin ? pTwin->pResultNames : "");
    std::vector<Value> aSane;
    for (std::string const& s : aParameters) aSane.push_back(SaneFor(s));
    // A slot with no script twin gets four places.
    if (!pTwin) aSane.assign(4, Number(1.0));
    std::size_t const iPlaces = aSane.empty() ? 1 : aSane.size();
    if (aSane.empty()) aSane.push_back(Value{Value::kNone});
    for (std::size_t i = 0; i < aSane.size(); ++i) {
      if (IsAddressPlace(sName, static_cast<unsigned int>(i))) aSane[i] = Value{Value::kNil};
    }
    Refresh();
    CheckNative(sName, "no argument", aResults, pCallback, {}, pTwin != nullptr);
    CheckNative(sName, "sane arguments", aResults, pCallback, aSane, pTwin != nullptr);
    for (Row const& oRow : Rows()) {
      bool const bHandleTyped = oRow.oValue.eKind == Value::kHandle || oRow.oValue.eKind == Value::kPastCount ||
                                oRow.oValue.eKind == Value::kEmptyEntry || oRow.oValue.eKind == Value::kItem ||
                                oRow.oValue.eKind == Value::kStale;
      for (std::size_t iPlace = 0; iPlace < iPlaces; ++iPlace) {
        if (bHandleTyped && IsAddressPlace(sName, static_cast<unsigned int>(iPlace))) continue;
        std::vector<Value> aArguments = aSane;
        aArguments[iPlace] = oRow.oValue;
        CheckNative(sName, std::string(oRow.pLabel) + " at place " + std::to_string(iPlace + 1), aResults, pCallback,
                    aArguments, pTwin != nullptr);
      }
      if (iPlaces > 1) {
        std::vector<Value> aArguments(iPlaces, oRow.oValue);
        for (std::size_t i = 0; i < iPlaces; ++i) {
          if (bHandleTyped && IsAddressPlace(sName, static_cast<unsigned int>(i))) aArguments[i] = Value{Value::kNil};
        }
        CheckNative(sName, std::string(oRow.pLabel) + " at every place", aResults, pCallback, aArguments,
                    pTwin != nullptr);
      }
      if (oRow.oValue.eKind == Value::kItem) Refresh();
    }
  }

  VoxX::AIVariable Make(Value const& v) {
    VoxX::AIVariable o{};
    switch (v.eKind) {
      case Value::kNone:
      case Value::kNil: o.SetNil(); break;
      case Value::kNumber: o.SetNumberValue(static_cast<float>(v.dNumber)); break;
      case Value::kText: o.SetStringValue(v.pText->c_str()); break;
      case Value::kBoolean: o.SetBooleanValue(v.dNumber != 0.0); break;
      case Value::kHandle:
        o.iType = VoxX::AIVariable::kTypeHandle;
        o.oValue.iWord = v.iHandle;
        break;
      case Value::kPastCount: o.SetHandleValue(PastCount()); break;
      case Value::kEmptyEntry: o.SetHandleValue(pStack->CreateTemporaryHandle(0, nullptr)); break;
      case Value::kItem: o.SetHandleValue(HandleOn(v.eItem)); break;
      case Value::kStale: o.SetHandleValue(StaleHandle(v.eItem)); break;
      case Value::kTable:
        o.iType = 4;
        o.oValue.iWord = 0xDEADBEEFull;
        break;
      case Value::kFunction:
        o.iType = 0x7F;
        o.oValue.iWord = 0x10ull;
        break;
      case Value::kUserData: o.SetStringValue(nullptr); break;
    }
    return o;
  }

  // A results array holds the SDK's count of values, on the heap, so that a write past it is caught.
  static constexpr int kResultRoom = static_cast<int>(VoxX::kMaxResultCount);

  void CheckNative(std::string const& sName, std::string const& sRow, std::vector<std::string> const& aResults,
                   VoxX::AICallback pCallback, std::vector<Value> const& aValues, bool bHasTwin) {
    // Exactly as many arguments as given, on the heap, so that a read past them is caught.
    std::size_t iCount = 0;
    while (iCount < aValues.size() && aValues[iCount].eKind != Value::kNone) ++iCount;
    std::unique_ptr<VoxX::AIVariable[]> aArguments(iCount ? new VoxX::AIVariable[iCount] : nullptr);
    for (std::size_t i = 0; i < iCount; ++i) aArguments[i] = Make(aValues[i]);
    int const iRoom = kResultRoom;
    std::unique_ptr<VoxX::AIVariable[]> aOut(new VoxX::AIVariable[iRoom]);
    std::memset(aOut.get(), 0, sizeof(VoxX::AIVariable) * iRoom);
    int const iAnswered = pCallback(static_cast<int>(iCount), aArguments.get(), aOut.get());
    ++iCalls;
    std::string const sWhere = sName + " (native) with " + sRow + ": ";
    if (iAnswered < 0 || iAnswered > iRoom) {
      aFaults.push_back(sWhere + "answered " + std::to_string(iAnswered) + " results");
      return;
    }
    for (int i = 0; i < iAnswered; ++i) {
      VoxX::AIVariable const& r = aOut[i];
      switch (r.iType) {
        case VoxX::AIVariable::kTypeNil:
        case VoxX::AIVariable::kTypeNumber:
        case VoxX::AIVariable::kTypeBoolean:
        case VoxX::AIVariable::kTypeHandle: break;
        case VoxX::AIVariable::kTypeString:
          // Read it whole: a pointer outside the pool or a text without its end is caught here.
          if (r.oValue.pString) (void)std::strlen(r.oValue.pString);
          else aFaults.push_back(sWhere + "result " + std::to_string(i + 1) + " is a null text");
          break;
        default: aFaults.push_back(sWhere + "result " + std::to_string(i + 1) + " has type " + std::to_string(r.iType));
      }
    }
    if (bHasTwin) CheckCount(sName + " (native)", sWhere, iAnswered, aResults);
  }

  // Items and handles ---------------------------------------------------------------------------------

  unsigned int PastCount() {
    unsigned int const iCount = pStack->CreateTemporaryHandle(0, nullptr);
    return iCount == AIStack::kInvalidHandle ? 0xFFFFFFFFu : iCount + 1;
  }

  // A new entry on the item: an item the sweep lacks gives an entry of its kind with no item.
  unsigned int HandleOn(Item e) { return pStack->CreateTemporaryHandle(kItemKinds[e], aItems[e]); }

  static ScriptAPIFunction const* FindRecord(std::string const& sName) {
    std::size_t const iDot = sName.find('.');
    if (iDot == std::string::npos) return nullptr;
    ScriptAPI const* pAPI = Kernel::GetInstance()->GetAIScriptAPI();
    for (unsigned int p = 0; p < pAPI->GetPackageCount(); ++p) {
      ScriptAPIPackage const* pPackage = pAPI->GetPackageAt(p);
      if (sName.compare(0, iDot, pPackage->GetName()) != 0 || std::strlen(pPackage->GetName()) != iDot) continue;
      for (unsigned int f = 0; f < pPackage->GetFunctionCount(); ++f) {
        ScriptAPIFunction const* pRecord = pPackage->GetFunctionAt(f);
        if (pRecord->pName && sName.compare(iDot + 1, std::string::npos, pRecord->pName) == 0) return pRecord;
      }
    }
    return nullptr;
  }

  // A handle on a new item of that kind, freed before the handle is handed out: its entry must be
  // empty by then.
  unsigned int StaleHandle(Item e) {
    unsigned int iHandle = 0;
    auto* pUser = static_cast<GamePlayer*>(aItems[kItemUser]);
    HUDTree* pTree = pUser ? pUser->GetHUDTree() : nullptr;
    ResourceFactory* pFactory = Kernel::GetInstance()->GetResourceFactory();
    switch (e) {
      case kItemObject: {
        Object* p = Object::GetFactory()->CreateObject(Object::kTypeShape | Object::kTypeLight | Object::kTypeSensor, 0u);
        iHandle = HandleOn(e, p);
        if (p) p->Release();
        break;
      }
      case kItemComponent:
        if (pTree) {
          HUDElement* p = pTree->CreateElement(4, nullptr);
          iHandle = HandleOn(e, p);
          pTree->DestroyElement(p);
        }
        break;
      case kItemAction:
        if (pTree) {
          HUDAction* p = pTree->CreateAction(nullptr);
          iHandle = HandleOn(e, p);
          pTree->DestroyAction(p);
        }
        break;
      case kItemTimer:
        if (pTree) {
          HUDTimer* p = pTree->CreateTimer(nullptr);
          iHandle = HandleOn(e, p);
          pTree->DestroyTimer(p);
        }
        break;
      case kItemTable:
      case kItemHashTable:
      case kItemXML: {
        AIVariable oVariable;
        oVariable.SetType(e == kItemTable ? AIVariable::kTypeTable
                                          : e == kItemHashTable ? AIVariable::kTypeHashTable : AIVariable::kTypeXML);
        iHandle = HandleOn(e, e == kItemTable ? static_cast<void*>(oVariable.GetTableValue())
                                : e == kItemHashTable ? static_cast<void*>(oVariable.GetHashTableValue())
                                                      : static_cast<void*>(oVariable.GetXMLValue()));
        oVariable.SetType(AIVariable::kTypeNil);
        break;
      }
      case kItemElement:
        iHandle = HandleFrom("xml.appendElementChild", {ItemValue(kItemElement), TextValue(&kSaneText), TextValue(&kSaneText)});
        HandleFrom("xml.removeElementChild", {ItemValue(kItemElement), HandleNumber(iHandle)});
        break;
      case kItemAttribute:
        iHandle = HandleFrom("xml.appendElementAttribute", {ItemValue(kItemElement), TextValue(&kSaneText), TextValue(&kSaneText)});
        HandleFrom("xml.removeElementAttribute", {ItemValue(kItemElement), HandleNumber(iHandle)});
        break;
      case kItemMesh:
      case kItemPixelMap: {
        Resource* p = pFactory->CreatePersistantResource(e == kItemMesh ? Resource::kTypeMesh : Resource::kTypePixelMap, "Freed");
        iHandle = HandleOn(e, p);
        if (p) p->Release();
        break;
      }
      default: break;
    }
    Handle const* pEntry = pStack->GetTemporaryHandle(iHandle);
    if (!pEntry || pEntry->GetValue() || pEntry->GetFlags()) {
      oOnceFaults.insert("the entry of a freed item of kind " + std::to_string(kItemKinds[e]) +
                          (pEntry ? " still names it" : " was not made"));
    }
    return iHandle;
  }

  unsigned int HandleOn(Item e, void* pItem) { return pStack->CreateTemporaryHandle(kItemKinds[e], pItem); }

  // The handle number of the first result of a binding called by name; 0 for none.
  unsigned int HandleFrom(char const* pName, std::vector<Value> const& aArguments) {
    ScriptAPIFunction const* pRecord = FindRecord(pName);
    if (!pRecord) return 0;
    int const iBase = lua_gettop(L);
    lua_pushcfunction(L, &CallBinding);
    for (Value const& v : aArguments) Push(v);
    gCalled = pRecord->pFunction;
    unsigned int iHandle = 0;
    if (lua_pcall(L, static_cast<int>(aArguments.size()), 1, 0) == 0 && lua_type(L, -1) == LUA_TLIGHTUSERDATA) {
      auto const i = reinterpret_cast<std::uintptr_t>(lua_touserdata(L, -1));
      if (i <= 0xFFFFFFFFu) iHandle = static_cast<unsigned int>(i);
    }
    lua_settop(L, iBase);
    return iHandle;
  }

  // The item of the first result of a binding called by name with sane arguments.
  void* ItemFrom(char const* pName, std::vector<Value> const& aArguments) {
    ScriptAPIFunction const* pRecord = FindRecord(pName);
    if (!pRecord) return nullptr;
    int const iBase = lua_gettop(L);
    lua_pushcfunction(L, &CallBinding);
    for (Value const& v : aArguments) Push(v);
    gCalled = pRecord->pFunction;
    void* pItem = nullptr;
    if (lua_pcall(L, static_cast<int>(aArguments.size()), 1, 0) == 0 && lua_type(L, -1) == LUA_TLIGHTUSERDATA) {
      auto const iHandle = reinterpret_cast<std::uintptr_t>(lua_touserdata(L, -1));
      Handle const* pEntry = iHandle <= 0xFFFFFFFFu ? pStack->GetTemporaryHandle(static_cast<unsigned int>(iHandle)) : nullptr;
      pItem = pEntry ? pEntry->GetValue() : nullptr;
    }
    lua_settop(L, iBase);
    return pItem;
  }

  // The object of sane arguments has every attribute kind and every controller, and a mesh: the
  // bindings of every package get past their test of the object's kind.
  void FindRichObject() {
    auto* pScene = static_cast<Scene*>(aItems[kItemScene]);
    if (!pScene) return;
    if (Object* pFound = pScene->GetTaggedObject("sweep")) {
      aItems[kItemObject] = pFound;
      aItems[kItemMesh] = ItemFrom("shape.getMesh", {ItemValue(kItemObject)});
      return;
    }
    Object* pObject = Object::GetFactory()->CreateObject(
        Object::kTypeCamera | Object::kTypeGroup | Object::kTypeLight | Object::kTypeSfx | Object::kTypeShape |
            Object::kTypeSensor | Object::kTypeOccluder | Object::kTypeCollider | Object::kTypeReflector |
            Object::kTypeProjector,
        0u);
    if (!pObject) return;
    pObject->CreateAnimController();
    pObject->CreateNAVController();
    pObject->CreateDYNController();
    pObject->CreateSoundController();
    auto* pMesh = static_cast<GFXMesh*>(Kernel::GetInstance()->GetResourceFactory()->GetResource(Resource::kTypeMesh, "Grid"));
    if (pMesh) {
      pObject->GetShapeAttributes()->CreateMeshInstance(pMesh);
      pMesh->Release();
    }
    bool const bAdded = pScene->AddObject(pObject) && pScene->AddObjectTag("sweep", pObject->GetID());
    pObject->Release();
    aItems[kItemObject] = bAdded ? pObject : nullptr;
    aItems[kItemMesh] = ItemFrom("shape.getMesh", {ItemValue(kItemObject)});
  }

  // Makes sure every item exists: the calls of the sweep destroy HUD items and empty the document.
  void Refresh() {
    if (!aItems[kItemScene]) aItems[kItemScene] = ItemFrom("application.getCurrentUserScene", {});
    if (!aItems[kItemOtherObject] && aItems[kItemScene]) {
      aItems[kItemOtherObject] = ItemFrom("scene.getTaggedObject", {ItemValue(kItemScene), TextValue(&kDoorTag)});
    }
    auto* pUser = static_cast<GamePlayer*>(aItems[kItemUser]);
    if (HUDTree* pTree = pUser ? pUser->GetHUDTree() : nullptr) {
      HUDElement* pElement = pTree->GetElementFromTag("sweep");
      aItems[kItemComponent] = pElement ? pElement : pTree->CreateElement(4, "sweep");
      HUDAction* pAction = pTree->GetActionFromTag("sweep");
      aItems[kItemAction] = pAction ? pAction : pTree->CreateAction("sweep");
      HUDTimer* pTimer = pTree->GetTimerFromTag("sweep");
      aItems[kItemTimer] = pTimer ? pTimer : pTree->CreateTimer("sweep");
    }
    aItems[kItemElement] = ItemFrom("xml.getRootElement", {ItemValue(kItemXML)});
    if (!aItems[kItemElement]) {
      ItemFrom("xml.createFromString", {ItemValue(kItemXML), TextValue(&kDocument)});
      aItems[kItemElement] = ItemFrom("xml.getRootElement", {ItemValue(kItemXML)});
    }
    aItems[kItemPixelMap] = ItemFrom("pixelmap.getResourceHandle", {TextValue(&kCanvas)});
    aItems[kItemAttribute] = ItemFrom("xml.getElementAttributeAt", {ItemValue(kItemElement), Number(0.0)});
    if (!aItems[kItemAttribute]) {
      aItems[kItemAttribute] =
          ItemFrom("xml.appendElementAttribute", {ItemValue(kItemElement), TextValue(&kSaneText), TextValue(&kSaneText)});
    }
  }

  static inline std::string const kDoorTag = "door";
  static inline std::string const kCanvas = "Canvas";
  static inline std::string const kLevel = "Level";
  static inline std::string const kDocument = "<r a=\"1\"><c b=\"2\">v</c><c/></r>";

  lua_State* L = nullptr;
  Game* pGame;
  std::vector<std::function<void()>> aPlan;
  std::size_t iNext = 0;
  AIStack* pStack;
  void* aItems[kItemCount] = {};
  int iLongText = LUA_NOREF;
};

// The `sweep` package: run ( hUser, hTable, hHashTable, hXML ) sweeps both sides.
std::function<void(lua_State*)> gRun;

// true once the sweep is done.
int Run(lua_State* L) {
  if (!gRun) return B::PushBoolean(L, false);
  gRun(L);
  return 1;
}

class SweepPackage : public ScriptAPIPackage {
public:
  char const* GetName() const override { return "sweep"; }
  unsigned int GetFunctionCount() const override { return 1; }
  unsigned int GetConstantCount() const override { return 0; }
  ScriptAPIFunction const* GetFunctionAt(unsigned int) const override { return &kRun; }
  ScriptAPIConstant const* GetConstantAt(unsigned int) const override { return nullptr; }

private:
  static constexpr ScriptAPIFunction kRun = {"run", &Run, "", "", "", 0};
};

SweepPackage gSweepPackage;

void Ignore(int, char const*) {}

class HostileValuesSweepTest : public ScriptGameTest {
protected:
  void SetUp() override {
    ScriptGameTest::SetUp();
    // Whatever a call writes for the user lands in the test's own folders.
    oTemp.MakeFolder("home");
    oTemp.MakeFolder("work");
    oEnvironment.Set("HOME", oTemp.Path("home"));
    oEnvironment.Set("XDG_CONFIG_HOME", oTemp.Path("home/.config"));
    oEnvironment.Set("XDG_DATA_HOME", oTemp.Path("home/.local/share"));
    oEnvironment.Set("XDG_CACHE_HOME", oTemp.Path("home/.cache"));
  }
  void TearDown() override {
    gRun = nullptr;
    for (Resource* p : {static_cast<Resource*>(pMesh), static_cast<Resource*>(pCanvas)}) {
      if (p) p->Release();
    }
    ScriptGameTest::TearDown();
  }

  GFXMesh* pMesh = nullptr;
  GFXPixelMap* pCanvas = nullptr;

  // Plays the sweep game: fPlan lays out the steps, which run a few at a time in the user's frame
  // handler, in a working folder of the test's own; fCheck looks at the sweep once it is done.
  void Play(std::function<void(Sweeper&)> const& fPlan, std::function<void(Sweeper&)> const& fCheck) {
    ModelRecipe oRecipe(ModelRecipe::Handlers{{"onInit", "HostileSweep.lua"}, {"onEnterFrame", "HostileSweep_onEnterFrame.lua"}},
                        ModelRecipe::Variables{{"tSweep", AIVariable::kTypeTable},
                                               {"htSweep", AIVariable::kTypeHashTable},
                                               {"xSweep", AIVariable::kTypeXML}},
                        {"Level"});
    ASSERT_NO_FATAL_FAILURE(Author(oRecipe));
    // As the harness opens the pack, with the `sweep` package beside the `test` one.
    ASSERT_TRUE(oKernel.Init(Kernel::kModePlayer));
    ASSERT_TRUE(oKernel.GetAIScriptAPI()->RegisterPackage(&gTestPackage));
    ASSERT_TRUE(oKernel.GetAIScriptAPI()->RegisterPackage(&gSweepPackage));
    String sGameName("Games/");
    ASSERT_TRUE(Testing::OpenPack(oKernel, oTemp, "Demo.zpa", &sGameName));
    pGame = oKernel.GetGameFactory()->GetGame(sGameName);
    ASSERT_NE(pGame, nullptr);
    pGame->SetMinFrameTime(kFrameTime);
    pGame->SetMaxFrameTime(kFrameTime);
    // A drawing device, as a player has, then a mesh for the object's shape and a pixel map, as
    // resources of the game.
    ASSERT_TRUE(oKernel.GetGraphicsDevice()->Init(0, 0, 64, 64, false, false, 0, false, nullptr, false, false));
    ResourceFactory* pFactory = oKernel.GetResourceFactory();
    pMesh = static_cast<GFXMesh*>(pFactory->CreatePersistantResource(Resource::kTypeMesh, "Grid"));
    ASSERT_NE(pMesh, nullptr);
    GFXMeshSubset* pSubset = pMesh->CreateSubset();
    ASSERT_NE(pSubset, nullptr);
    GFXVertexBuffer* pVB = nullptr;
    ASSERT_TRUE(GFXVertexBuffer::Create(GFXVertexBuffer::kVertexFormatPNT, GFXVertexBuffer::kUsageStatic, 4, pVB));
    GFXIndexBuffer* pIB = nullptr;
    ASSERT_TRUE(GFXIndexBuffer::Create(2, GFXIndexBuffer::kUsageStatic, 6, pIB));
    pSubset->SetVB(pVB);
    pSubset->SetIB(pIB);
    pVB->Release();
    pIB->Release();
    pCanvas = static_cast<GFXPixelMap*>(pFactory->CreatePersistantResource(Resource::kTypePixelMap, "Canvas"));
    ASSERT_NE(pCanvas, nullptr);
    ASSERT_TRUE(pCanvas->Resize(8, 4));
    Sweeper oSweeper(pGame);
    fPlan(oSweeper);
    bool bDone = false;
    gRun = [&](lua_State* L) {
      if (bDone) {
        lua_pushboolean(L, false);
        return;
      }
      std::filesystem::path const oWorking = std::filesystem::current_path();
      std::filesystem::current_path(oTemp.Path("work"));
      EXPECT_EQ(AIStack::GetCurrentGameStack(), pGame->GetAIStack());
      // The log would hold every 100 KB text many times over: the sweep counts reports only.
      Log::SetMessageCallback(&Ignore);
      Log::SetWarningCallback(&Ignore);
      Log::SetErrorCallback(&Ignore);
      bDone = oSweeper.RunSome(L, kStepsPerFrame);
      Log::SetMessageCallback(&KernelTesting::RecordMessage);
      Log::SetWarningCallback(&KernelTesting::RecordWarning);
      Log::SetErrorCallback(&RecordError);
      std::filesystem::current_path(oWorking);
      // The frame times a call set would make the next frames sleep.
      pGame->SetMinFrameTime(kFrameTime);
      pGame->SetMaxFrameTime(kFrameTime);
      pGame->SetFrameTimeFactor(1.0f);
      // The script ends the test once the plan is done.
      lua_pushboolean(L, bDone);
    };
    // The game goes on between steps, and for a few frames after the last, with whatever the calls
    // left behind.
    ASSERT_NO_FATAL_FAILURE(Start());
    for (int i = 0; i < 1000 && !bDone; ++i) oKernel.RunOneFrame();
    ASSERT_TRUE(bDone) << "the sweep did not end";
    ASSERT_NO_FATAL_FAILURE(RunFrames(3));
    gRun = nullptr;
    for (std::string const& s : oSweeper.oOnceFaults) oSweeper.aFaults.push_back(s);
    std::string sFaults;
    for (std::string const& s : oSweeper.aFaults) sFaults += s + "\n";
    EXPECT_TRUE(oSweeper.aFaults.empty()) << oSweeper.aFaults.size() << " faults:\n" << sFaults;
    EXPECT_EQ(gDoneCount, 1) << Report();
    fCheck(oSweeper);
    std::string sShort;
    for (std::string const& s : oSweeper.oShortAnswers) sShort += " " + s;
    std::printf("sweep: %u functions, %u slots, %u calls; fewer results than named:%s\n", oSweeper.iFunctions,
                oSweeper.iSlots, oSweeper.iCalls, sShort.c_str());
  }

  // Functions or slots swept per handler call: the handle table, emptied between calls, stays short.
  static constexpr unsigned int kStepsPerFrame = 20;

  Testing::ScopedEnvironment oEnvironment;
};

TEST_F(HostileValuesSweepTest, EveryScriptFunctionTakesHostileArguments) {
  Play([](Sweeper& o) { o.PlanScripts(); }, [](Sweeper& o) { EXPECT_GT(o.iFunctions, 1000u); });
}

TEST_F(HostileValuesSweepTest, EveryOptionTakesHostileValues) {
  Play([](Sweeper& o) { o.PlanOptions(); }, [](Sweeper& o) { EXPECT_EQ(o.iFunctions, 1u); });
}

TEST_F(HostileValuesSweepTest, EveryNativeSlotTakesHostileArguments) {
  Play([](Sweeper& o) { o.PlanNative(); }, [](Sweeper& o) { EXPECT_GT(o.iSlots, 1150u); });
}

// What the sweep found, kept as rows of their own: each failed before its mend (some only under a
// sanitizer the usual build lacks, and show here by what they did to the engine's state).
using HostileValuesSweepRegressionTest = ScriptGameTest;

// math.resetRandomSeed with an infinite seed converted NaN to an integer, which gave the generator a
// negative state: random then left its bounds.
TEST_F(HostileValuesSweepRegressionTest, AnInfiniteRandomSeedSeedsAsZeroDoes) {
  RunScripts(ModelRecipe(ModelRecipe::Handlers{{"onInit", "HostileSweepRegressions.lua"}}), 1);
  EXPECT_EQ(gDoneCount, 1) << Report();
  EXPECT_TRUE(gFailures.empty()) << Report();
  AINativeAPI const* pTable = oKernel.GetAINativeAPI();
  ASSERT_NE(pTable, nullptr);
  VoxX::AICallback pSeed = pTable->GetCallback(VoxX::kSlot_math_resetRandomSeed);
  VoxX::AICallback pRandom = pTable->GetCallback(VoxX::kSlot_math_random);
  ASSERT_TRUE(pSeed && pRandom);
  auto First = [&](float fSeed) {
    VoxX::AIVariable const aSeed[] = {VoxX::AIVariable::Number(fSeed)};
    pSeed(1, aSeed, nullptr);
    VoxX::AIVariable const aBounds[] = {VoxX::AIVariable::Number(0.0f), VoxX::AIVariable::Number(1.0f)};
    VoxX::AIVariable aResult[1] = {};
    EXPECT_EQ(pRandom(2, aBounds, aResult), 1);
    return aResult[0].oValue.fNumber;
  };
  float const fFirst = First(0.0f);
  EXPECT_EQ(First(std::numeric_limits<float>::infinity()), fFirst);
  EXPECT_EQ(First(-std::numeric_limits<float>::infinity()), fFirst);
}

}  // namespace
}  // namespace Veldra::EngineCore::ScriptTesting
