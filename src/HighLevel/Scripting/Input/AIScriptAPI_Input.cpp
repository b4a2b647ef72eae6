/*
 * Binds the `input` package to Lua: callbacks read their arguments from the Lua stack, and two
 * tables publish the callbacks and the named numbers by index. A call for a user goes from
 * argument 1 through ReadLocalUserDevice, which gives null unless that user is local, and then to
 * InputOperations, shared with the native callbacks, or straight to the device. The event mapping
 * takes another path, through the current player's HUD tree. The callbacks keep no state of their
 * own; what they change lives in the device or the tree. The accessors at the end expose the
 * tables to the rest of the program.
 */
#include "HighLevel/Scripting/Input/AIScriptAPI_Input.h"

#include <lua.h>

#include "HighLevel/AI/Handle.h"
#include "HighLevel/Game/Game.h"
#include "HighLevel/Game/GamePlayer.h"
#include "HighLevel/Hud/HUDTree.h"
#include "HighLevel/Scripting/Input/AIScriptAPI_Input_Operations.h"
#include "HighLevel/Scripting/ScriptAPIConstant.h"
#include "HighLevel/Scripting/ScriptAPIFunction.h"
#include "HighLevel/Scripting/ScriptBinding.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Input/INPDevice.h"

namespace Veldra::EngineCore {

// The class adds no data members, so the object's counts and records come from the two tables
// below.
AIScriptAPI_Input AIScriptAPI_Input::oThePackage;

namespace {

using B = ScriptBinding;

// The input device when argument 1 names a local user; null otherwise.
INPDevice* ReadLocalUserDevice(lua_State* L) {
  // The handle is asked for as a user, and the cast relies on that: kKindUser and GamePlayer must
  // change together. The user only decides whether the device may be used, not which one, since
  // the kernel is asked for its input device without naming a user.
  return InputOperations::GetLocalUserDevice(static_cast<GamePlayer*>(B::ReadHandle(L, 1, Handle::kKindUser)));
}

// Joypad numbers are truncated toward zero and keep their low 8 bits.
unsigned char ReadJoypad(lua_State* L, int i) { return static_cast<unsigned char>(B::ReadUnsigned(L, i)); }

// Arguments 2 and 3 are read only once a device is found, so a call for a remote user ends without
// looking at them. The 0 returned tells Lua that there are no results.
int SetJoypadVibrationsMagnitude(lua_State* L) {
  if (INPDevice* pDevice = ReadLocalUserDevice(L)) {
    // The magnitude is passed on as read and the operation limits it: 3 becomes 1. The joypad
    // number is cut to a byte first, so 257 means joypad 1.
    InputOperations::SetJoypadVibrationsMagnitude(*pDevice, ReadJoypad(L, 2), B::ReadNumber(L, 3));
  }
  return 0;
}

// Asks the device directly, as there is no shared operation for this. The call through pDevice is
// the device's own method, not a recursion into this callback of the same name.
int GetJoypadType(lua_State* L) {
  INPDevice* pDevice = ReadLocalUserDevice(L);
  // 0 is also the value of kJoypadTypeNone, so a script cannot tell a handle without a local user
  // from a joypad that the device reports as 0.
  unsigned int const iType = pDevice ? pDevice->GetJoypadType(ReadJoypad(L, 2)) : 0u;
  // One value is pushed on both paths, which must match the 1 returned: Lua takes that many values
  // from the top of the stack as the results.
  B::PushUnsigned(L, iType);
  return 1;
}

// The operation acts only on joypad 0 while joypads are handled, so a call for joypad 1 is dropped
// and the script is not told. The cut to a byte comes before that test: 256 becomes 0 and reaches
// the first joypad.
int EnableJoypadMotionSensors(lua_State* L) {
  if (INPDevice* pDevice = ReadLocalUserDevice(L)) {
    InputOperations::EnableJoypadMotionSensors(*pDevice, ReadJoypad(L, 2), B::ReadBoolean(L, 3));
  }
  return 0;
}

// Takes the same path as EnableJoypadMotionSensors, with the same limit to joypad 0, and likewise
// gives the script no answer.
int EnableJoypadIRMotionSensors(lua_State* L) {
  if (INPDevice* pDevice = ReadLocalUserDevice(L)) {
    InputOperations::EnableJoypadIRMotionSensors(*pDevice, ReadJoypad(L, 2), B::ReadBoolean(L, 3));
  }
  return 0;
}

// The answer is false when no device is found or when the device refuses to enable. Disabling for
// a local user answers true.
int EnableMultiTouch(lua_State* L) {
  INPDevice* pDevice = ReadLocalUserDevice(L);
  // The pointer must stand on the left, since the right side dereferences it; when it is null,
  // argument 2 is not read either. PushBoolean's return value goes to Lua as the result count, so
  // it has to remain the number of values pushed.
  return B::PushBoolean(L, pDevice && InputOperations::EnableMultiTouch(*pDevice, B::ReadBoolean(L, 2)));
}

// With a device the answer is true for switching on and for switching off, so false means only
// that no device was found for argument 1.
int EnableVirtualMouse(lua_State* L) {
  INPDevice* pDevice = ReadLocalUserDevice(L);
  return B::PushBoolean(L, pDevice && InputOperations::EnableVirtualMouse(*pDevice, B::ReadBoolean(L, 2)));
}

int SetVirtualMousePosition(lua_State* L) {
  if (INPDevice* pDevice = ReadLocalUserDevice(L)) {
    // The coordinates reach the device as read, with no range check here. The native twin does the
    // same, so a limit added to one of them has to be added to the other.
    pDevice->SetVirtualMousePos(Vector2(B::ReadNumber(L, 2), B::ReadNumber(L, 3)));
  }
  return 0;
}

// Scripts' button numbers are taken modulo 32.
int SetVirtualMouseButtonDown(lua_State* L) {
  if (INPDevice* pDevice = ReadLocalUserDevice(L)) {
    // The mask keeps the low five bits: 33 becomes 1, the right button, while 40 becomes 8, which
    // the operation ignores.
    InputOperations::SetVirtualMouseButtonDown(*pDevice, B::ReadUnsigned(L, 2) & 31u, B::ReadBoolean(L, 3));
  }
  return 0;
}

// Deprecated: the mapping goes to the current user's tree, whatever user argument 1 names.
int BindEvent(lua_State* L) {
  // Each link may be missing: no game, no current player or no HUD tree all end in a null pTree,
  // and the call then returns without any effect.
  Game* pGame = B::GetGame();
  GamePlayer* pUser = pGame ? pGame->GetCurrentPlayer() : nullptr;
  HUDTree* pTree = pUser ? pUser->GetHUDTree() : nullptr;
  if (!pTree) return 0;
  // Only the event type is cut to a byte; the kEventType constants run from 0 to 8, so they pass
  // unchanged. The filter and the destination keep their unsigned width. The String is a temporary
  // that ends with this statement, so the tree needs its own copy to keep the text.
  pTree->ForwardInputEvent(static_cast<unsigned char>(B::ReadUnsigned(L, 2)), B::ReadUnsigned(L, 3),
                           B::ReadUnsigned(L, 4), String(B::ReadText(L, 5)));
  return 0;
}

// A row holds the script name, the callback, the results, the arguments, an empty text and a
// number, which is 1 on the deprecated bindEvent alone. Nothing ties the texts to the code, so
// they must be edited along with a callback: "bOK" belongs to one that returns one result, "" to
// one that returns none. A row's position is its index in GetFunctionAt.
ScriptAPIFunction const kFunctions[] = {
    {"setJoypadVibrationsMagnitude", &SetJoypadVibrationsMagnitude, "", "hUser, nJoypad, nMagnitude", "", 0},
    {"getJoypadType", &GetJoypadType, "kType", "hUser, nJoypad", "", 0},
    {"enableJoypadMotionSensors", &EnableJoypadMotionSensors, "", "hUser, nJoypad, bEnable", "", 0},
    {"enableJoypadIRMotionSensors", &EnableJoypadIRMotionSensors, "", "hUser, nJoypad, bEnable", "", 0},
    {"enableMultiTouch", &EnableMultiTouch, "bOK", "hUser, bEnable", "", 0},
    {"enableVirtualMouse", &EnableVirtualMouse, "bOK", "hUser, bEnable", "", 0},
    {"setVirtualMousePosition", &SetVirtualMousePosition, "", "hUser, x, y", "", 0},
    {"setVirtualMouseButtonDown", &SetVirtualMouseButtonDown, "", "hUser, nButton, bDown", "", 0},
    {"bindEvent", &BindEvent, "", "hUser, kEventType, kEventFilter, kDstObjectOrUser, sDstAIModel", "", 1},
};

// Joypad types and buttons, the deprecated event types and destinations, then the key codes.
ScriptAPIConstant const kConstants[] = {
    {"kJoypadTypeNone", ScriptAPIConstant::kTypeNumber, {0x00000000u}, 0},  // 0
    {"kJoypadTypeStandard", ScriptAPIConstant::kTypeNumber, {0x3F800000u}, 0},  // 1
    {"kJoypadTypeWiimote", ScriptAPIConstant::kTypeNumber, {0x40000000u}, 0},  // 2
    {"kJoypadTypeIPhone", ScriptAPIConstant::kTypeNumber, {0x40400000u}, 1},  // 3
    {"kJoypadTypePhone", ScriptAPIConstant::kTypeNumber, {0x40400000u}, 0},  // 3
    {"kJoypadTypePSP", ScriptAPIConstant::kTypeNumber, {0x40800000u}, 0},  // 4
    {"kJoypadButtonWiimoteA", ScriptAPIConstant::kTypeNumber, {0x00000000u}, 0},  // 0
    {"kJoypadButtonWiimoteB", ScriptAPIConstant::kTypeNumber, {0x3F800000u}, 0},  // 1
    {"kJoypadButtonWiimoteOne", ScriptAPIConstant::kTypeNumber, {0x40000000u}, 0},  // 2
    {"kJoypadButtonWiimoteTwo", ScriptAPIConstant::kTypeNumber, {0x40400000u}, 0},  // 3
    {"kJoypadButtonWiimoteMinus", ScriptAPIConstant::kTypeNumber, {0x40800000u}, 0},  // 4
    {"kJoypadButtonWiimoteHome", ScriptAPIConstant::kTypeNumber, {0x40A00000u}, 0},  // 5
    {"kJoypadButtonWiimotePlus", ScriptAPIConstant::kTypeNumber, {0x40C00000u}, 0},  // 6
    {"kJoypadButtonWiimoteUp", ScriptAPIConstant::kTypeNumber, {0x40E00000u}, 0},  // 7
    {"kJoypadButtonWiimoteDown", ScriptAPIConstant::kTypeNumber, {0x41000000u}, 0},  // 8
    {"kJoypadButtonWiimoteLeft", ScriptAPIConstant::kTypeNumber, {0x41100000u}, 0},  // 9
    {"kJoypadButtonWiimoteRight", ScriptAPIConstant::kTypeNumber, {0x41200000u}, 0},  // 10
    {"kJoypadButtonWiimoteZ", ScriptAPIConstant::kTypeNumber, {0x41300000u}, 0},  // 11
    {"kJoypadButtonWiimoteC", ScriptAPIConstant::kTypeNumber, {0x41400000u}, 0},  // 12
    {"kJoypadButtonPSPCross", ScriptAPIConstant::kTypeNumber, {0x00000000u}, 0},  // 0
    {"kJoypadButtonPSPCircle", ScriptAPIConstant::kTypeNumber, {0x3F800000u}, 0},  // 1
    {"kJoypadButtonPSPTriangle", ScriptAPIConstant::kTypeNumber, {0x40000000u}, 0},  // 2
    {"kJoypadButtonPSPSquare", ScriptAPIConstant::kTypeNumber, {0x40400000u}, 0},  // 3
    {"kJoypadButtonPSPL", ScriptAPIConstant::kTypeNumber, {0x40800000u}, 0},  // 4
    {"kJoypadButtonPSPR", ScriptAPIConstant::kTypeNumber, {0x40C00000u}, 0},  // 6
    {"kJoypadButtonPSPUp", ScriptAPIConstant::kTypeNumber, {0x40E00000u}, 0},  // 7
    {"kJoypadButtonPSPDown", ScriptAPIConstant::kTypeNumber, {0x41000000u}, 0},  // 8
    {"kJoypadButtonPSPLeft", ScriptAPIConstant::kTypeNumber, {0x41100000u}, 0},  // 9
    {"kJoypadButtonPSPRight", ScriptAPIConstant::kTypeNumber, {0x41200000u}, 0},  // 10
    {"kJoypadButtonPSPSelect", ScriptAPIConstant::kTypeNumber, {0x41300000u}, 0},  // 11
    {"kJoypadButtonPSPStart", ScriptAPIConstant::kTypeNumber, {0x41400000u}, 0},  // 12
    {"kEventTypeOnMouseMove", ScriptAPIConstant::kTypeNumber, {0x00000000u}, 1},  // 0
    {"kEventTypeOnMouseButtonDown", ScriptAPIConstant::kTypeNumber, {0x3F800000u}, 1},  // 1
    {"kEventTypeOnMouseButtonUp", ScriptAPIConstant::kTypeNumber, {0x40000000u}, 1},  // 2
    {"kEventTypeOnKeyboardKeyDown", ScriptAPIConstant::kTypeNumber, {0x40800000u}, 1},  // 4
    {"kEventTypeOnKeyboardKeyUp", ScriptAPIConstant::kTypeNumber, {0x40A00000u}, 1},  // 5
    {"kEventTypeOnJoypadStickMove", ScriptAPIConstant::kTypeNumber, {0x40C00000u}, 1},  // 6
    {"kEventTypeOnJoypadButtonDown", ScriptAPIConstant::kTypeNumber, {0x40E00000u}, 1},  // 7
    {"kEventTypeOnJoypadButtonUp", ScriptAPIConstant::kTypeNumber, {0x41000000u}, 1},  // 8
    {"kCurrentUserMainCamera", ScriptAPIConstant::kTypeNumber, {0x00000000u}, 1},  // 0
    {"kCurrentUserMainObject", ScriptAPIConstant::kTypeNumber, {0x3F800000u}, 1},  // 1
    {"kCurrentUser", ScriptAPIConstant::kTypeNumber, {0x437F0000u}, 1},  // 255
    {"kKeyUp", ScriptAPIConstant::kTypeNumber, {0x41F00000u}, 0},  // 30
    {"kKeyDown", ScriptAPIConstant::kTypeNumber, {0x41F80000u}, 0},  // 31
    {"kKeyRight", ScriptAPIConstant::kTypeNumber, {0x42000000u}, 0},  // 32
    {"kKeyLeft", ScriptAPIConstant::kTypeNumber, {0x42040000u}, 0},  // 33
    {"kKeySpace", ScriptAPIConstant::kTypeNumber, {0x42100000u}, 0},  // 36
    {"kKeyReturn", ScriptAPIConstant::kTypeNumber, {0x420C0000u}, 0},  // 35
    {"kKeyEscape", ScriptAPIConstant::kTypeNumber, {0x42080000u}, 0},  // 34
    {"kKeyTab", ScriptAPIConstant::kTypeNumber, {0x422C0000u}, 0},  // 43
    {"kKeyLControl", ScriptAPIConstant::kTypeNumber, {0x41D00000u}, 0},  // 26
    {"kKeyRControl", ScriptAPIConstant::kTypeNumber, {0x41D80000u}, 0},  // 27
    {"kKeyLShift", ScriptAPIConstant::kTypeNumber, {0x41E00000u}, 0},  // 28
    {"kKeyRShift", ScriptAPIConstant::kTypeNumber, {0x41E80000u}, 0},  // 29
    {"kKeyLAlt", ScriptAPIConstant::kTypeNumber, {0x42E00000u}, 0},  // 112
    {"kKeyRAlt", ScriptAPIConstant::kTypeNumber, {0x42E20000u}, 0},  // 113
    {"kKeyPageUp", ScriptAPIConstant::kTypeNumber, {0x42140000u}, 0},  // 37
    {"kKeyPageDown", ScriptAPIConstant::kTypeNumber, {0x42180000u}, 0},  // 38
    {"kKeyHome", ScriptAPIConstant::kTypeNumber, {0x421C0000u}, 0},  // 39
    {"kKeyEnd", ScriptAPIConstant::kTypeNumber, {0x42200000u}, 0},  // 40
    {"kKeyInsert", ScriptAPIConstant::kTypeNumber, {0x42240000u}, 0},  // 41
    {"kKeyDelete", ScriptAPIConstant::kTypeNumber, {0x42280000u}, 0},  // 42
    {"kKeyBackspace", ScriptAPIConstant::kTypeNumber, {0x42980000u}, 0},  // 76
    {"kKeyA", ScriptAPIConstant::kTypeNumber, {0x00000000u}, 0},  // 0
    {"kKeyB", ScriptAPIConstant::kTypeNumber, {0x3F800000u}, 0},  // 1
    {"kKeyC", ScriptAPIConstant::kTypeNumber, {0x40000000u}, 0},  // 2
    {"kKeyD", ScriptAPIConstant::kTypeNumber, {0x40400000u}, 0},  // 3
    {"kKeyE", ScriptAPIConstant::kTypeNumber, {0x40800000u}, 0},  // 4
    {"kKeyF", ScriptAPIConstant::kTypeNumber, {0x40A00000u}, 0},  // 5
    {"kKeyG", ScriptAPIConstant::kTypeNumber, {0x40C00000u}, 0},  // 6
    {"kKeyH", ScriptAPIConstant::kTypeNumber, {0x40E00000u}, 0},  // 7
    {"kKeyI", ScriptAPIConstant::kTypeNumber, {0x41000000u}, 0},  // 8
    {"kKeyJ", ScriptAPIConstant::kTypeNumber, {0x41100000u}, 0},  // 9
    {"kKeyK", ScriptAPIConstant::kTypeNumber, {0x41200000u}, 0},  // 10
    {"kKeyL", ScriptAPIConstant::kTypeNumber, {0x41300000u}, 0},  // 11
    {"kKeyM", ScriptAPIConstant::kTypeNumber, {0x41400000u}, 0},  // 12
    {"kKeyN", ScriptAPIConstant::kTypeNumber, {0x41500000u}, 0},  // 13
    {"kKeyO", ScriptAPIConstant::kTypeNumber, {0x41600000u}, 0},  // 14
    {"kKeyP", ScriptAPIConstant::kTypeNumber, {0x41700000u}, 0},  // 15
    {"kKeyQ", ScriptAPIConstant::kTypeNumber, {0x41800000u}, 0},  // 16
    {"kKeyR", ScriptAPIConstant::kTypeNumber, {0x41880000u}, 0},  // 17
    {"kKeyS", ScriptAPIConstant::kTypeNumber, {0x41900000u}, 0},  // 18
    {"kKeyT", ScriptAPIConstant::kTypeNumber, {0x41980000u}, 0},  // 19
    {"kKeyU", ScriptAPIConstant::kTypeNumber, {0x41A00000u}, 0},  // 20
    {"kKeyV", ScriptAPIConstant::kTypeNumber, {0x41A80000u}, 0},  // 21
    {"kKeyW", ScriptAPIConstant::kTypeNumber, {0x41B00000u}, 0},  // 22
    {"kKeyX", ScriptAPIConstant::kTypeNumber, {0x41B80000u}, 0},  // 23
    {"kKeyY", ScriptAPIConstant::kTypeNumber, {0x41C00000u}, 0},  // 24
    {"kKeyZ", ScriptAPIConstant::kTypeNumber, {0x41C80000u}, 0},  // 25
    {"kKeyF1", ScriptAPIConstant::kTypeNumber, {0x42300000u}, 0},  // 44
    {"kKeyF2", ScriptAPIConstant::kTypeNumber, {0x42340000u}, 0},  // 45
    {"kKeyF3", ScriptAPIConstant::kTypeNumber, {0x42380000u}, 0},  // 46
    {"kKeyF4", ScriptAPIConstant::kTypeNumber, {0x423C0000u}, 0},  // 47
    {"kKeyF5", ScriptAPIConstant::kTypeNumber, {0x42400000u}, 0},  // 48
    {"kKeyF6", ScriptAPIConstant::kTypeNumber, {0x42440000u}, 0},  // 49
    {"kKeyF7", ScriptAPIConstant::kTypeNumber, {0x42480000u}, 0},  // 50
    {"kKeyF8", ScriptAPIConstant::kTypeNumber, {0x424C0000u}, 0},  // 51
    {"kKeyF9", ScriptAPIConstant::kTypeNumber, {0x42500000u}, 0},  // 52
    {"kKeyF10", ScriptAPIConstant::kTypeNumber, {0x42540000u}, 0},  // 53
    {"kKeyF11", ScriptAPIConstant::kTypeNumber, {0x42580000u}, 0},  // 54
    {"kKeyF12", ScriptAPIConstant::kTypeNumber, {0x425C0000u}, 0},  // 55
    {"kKey0", ScriptAPIConstant::kTypeNumber, {0x42600000u}, 0},  // 56
    {"kKey1", ScriptAPIConstant::kTypeNumber, {0x42640000u}, 0},  // 57
    {"kKey2", ScriptAPIConstant::kTypeNumber, {0x42680000u}, 0},  // 58
    {"kKey3", ScriptAPIConstant::kTypeNumber, {0x426C0000u}, 0},  // 59
    {"kKey4", ScriptAPIConstant::kTypeNumber, {0x42700000u}, 0},  // 60
    {"kKey5", ScriptAPIConstant::kTypeNumber, {0x42740000u}, 0},  // 61
    {"kKey6", ScriptAPIConstant::kTypeNumber, {0x42780000u}, 0},  // 62
    {"kKey7", ScriptAPIConstant::kTypeNumber, {0x427C0000u}, 0},  // 63
    {"kKey8", ScriptAPIConstant::kTypeNumber, {0x42800000u}, 0},  // 64
    {"kKey9", ScriptAPIConstant::kTypeNumber, {0x42820000u}, 0},  // 65
};

}  // namespace

// The size of the array divided by that of one row gives the number of rows, 9 here, so a new row
// is counted without an edit.
unsigned int AIScriptAPI_Input::GetFunctionCount() const { return sizeof(kFunctions) / sizeof(kFunctions[0]); }

// The constants counted here are stored as the bits of a single-precision float, with the number
// in the comment beside them. In 0x41F00000 the exponent is 131 - 127 = 4 and the significand
// 1.875, so the value is 1.875 * 16 = 30. A new row must be encoded the same way: a plain 30u
// would be read as a tiny fraction close to 0.
unsigned int AIScriptAPI_Input::GetConstantCount() const { return sizeof(kConstants) / sizeof(kConstants[0]); }

// The pointer leads into a static table, so it stays valid and the caller must not free it. The
// index is not checked: it must be below GetFunctionCount(), which means 0 to 8.
ScriptAPIFunction const* AIScriptAPI_Input::GetFunctionAt(unsigned int iIndex) const { return &kFunctions[iIndex]; }

// The index is a row number, not a constant's value, and must be below GetConstantCount(). Values
// repeat: kKeyB, kJoypadButtonWiimoteB and kJoypadTypeStandard are all 1, and both
// kJoypadTypeIPhone and kJoypadTypePhone are 3.
ScriptAPIConstant const* AIScriptAPI_Input::GetConstantAt(unsigned int iIndex) const { return &kConstants[iIndex]; }

}  // namespace Veldra::EngineCore
