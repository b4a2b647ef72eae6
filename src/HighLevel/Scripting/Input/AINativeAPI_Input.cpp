// The native callbacks of the `input` package. A handle that names no local user leaves the device
// alone and answers 0 or false.

#include "HighLevel/Scripting/Input/AINativeAPI_Input.h"

#include "HighLevel/AI/Handle.h"
#include "HighLevel/Game/GamePlayer.h"
#include "HighLevel/Scripting/AINativeValues.h"
#include "HighLevel/Scripting/Input/AIScriptAPI_Input_Operations.h"
#include "LowLevel/Input/INPDevice.h"

namespace Veldra::EngineCore::NativeInput {

namespace {

using Value = VoxX::AIVariable;

// Native arguments count from 0, so the user's handle is argument 0 here and argument 1 in the
// script twin. Callers must test the result for null before they use it.
INPDevice* LocalUserDevice(NativeArguments const& a) {
  return InputOperations::GetLocalUserDevice(static_cast<GamePlayer*>(a.GetHandle(0, Handle::kKindUser)));
}

}  // namespace

int SetJoypadVibrationsMagnitude(int iArgumentCount, Value const* pArguments, Value* pResults) {
  NativeArguments const a(iArgumentCount, pArguments);
  // The magnitude goes in as given; the operation holds it in [-1, 1].
  if (INPDevice* p = LocalUserDevice(a)) InputOperations::SetJoypadVibrationsMagnitude(*p, a.GetUInt8(1), a.GetFloat(2));
  return 0;
}

int GetJoypadType(int iArgumentCount, Value const* pArguments, Value* pResults) {
  NativeArguments const a(iArgumentCount, pArguments);
  INPDevice const* p = LocalUserDevice(a);
  // The slot is written on both paths because the callback reports one result. The 0.0f also makes
  // the whole choice a float.
  pResults[0].SetNumberValue(p ? p->GetJoypadType(a.GetUInt8(1)) : 0.0f);
  return 1;
}

int EnableJoypadMotionSensors(int iArgumentCount, Value const* pArguments, Value* pResults) {
  NativeArguments const a(iArgumentCount, pArguments);
  // The operation drops joypad numbers other than 0, and the plug-in gets no answer about it.
  if (INPDevice* p = LocalUserDevice(a)) InputOperations::EnableJoypadMotionSensors(*p, a.GetUInt8(1), a.GetBoolean(2));
  return 0;
}

int EnableJoypadIRMotionSensors(int iArgumentCount, Value const* pArguments, Value* pResults) {
  NativeArguments const a(iArgumentCount, pArguments);
  if (INPDevice* p = LocalUserDevice(a)) InputOperations::EnableJoypadIRMotionSensors(*p, a.GetUInt8(1), a.GetBoolean(2));
  return 0;
}

int EnableMultiTouch(int iArgumentCount, Value const* pArguments, Value* pResults) {
  NativeArguments const a(iArgumentCount, pArguments);
  INPDevice* p = LocalUserDevice(a);
  // The pointer is tested first because the right side dereferences it. PutBoolean's return value
  // serves as the result count.
  return PutBoolean(pResults, p && InputOperations::EnableMultiTouch(*p, a.GetBoolean(1)));
}

int EnableVirtualMouse(int iArgumentCount, Value const* pArguments, Value* pResults) {
  NativeArguments const a(iArgumentCount, pArguments);
  INPDevice* p = LocalUserDevice(a);
  // The operation returns true for on and off alike, so false means that no device was found.
  return PutBoolean(pResults, p && InputOperations::EnableVirtualMouse(*p, a.GetBoolean(1)));
}

int SetVirtualMousePosition(int iArgumentCount, Value const* pArguments, Value* pResults) {
  NativeArguments const a(iArgumentCount, pArguments);
  // The position goes straight to the device, with no limit applied on the way.
  if (INPDevice* p = LocalUserDevice(a)) p->SetVirtualMousePos(Vector2(a.GetFloat(1), a.GetFloat(2)));
  return 0;
}

// Plug-ins' button numbers keep their low 8 bits: 40 stays past the eight buttons, where it changes
// nothing.
int SetVirtualMouseButtonDown(int iArgumentCount, Value const* pArguments, Value* pResults) {
  NativeArguments const a(iArgumentCount, pArguments);
  // Button 33 stays 33 and is ignored, while the script twin's modulo 32 turns it into 1, the
  // right button.
  if (INPDevice* p = LocalUserDevice(a)) InputOperations::SetVirtualMouseButtonDown(*p, a.GetUInt8(1), a.GetBoolean(2));
  return 0;
}

}  // namespace Veldra::EngineCore::NativeInput
