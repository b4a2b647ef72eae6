// The frame loop of an action: commands one after the other until one takes time or the list ends;
// the easing curves; the timed commands, the sleep and the call of another action.
//
// A command whose reads run past the end of the list (a list still being built, bytes a builder
// dropped) is not carried out: it ends the run as the end of the list would.

#include <cmath>
#include <cstring>

#include "HighLevel/Hud/HUDAction.h"
#include "HighLevel/Hud/HUDElement.h"
#include "HighLevel/Hud/HUDTree.h"
#include "LowLevel/Core/Math.h"

namespace Veldra::EngineCore {

namespace {

constexpr float kPercentToFrame = 0.02f;
constexpr float kMillisecondsToSeconds = 0.001f;
constexpr float kDegreesToRadians = 0.017453292f;
constexpr float kTimeEpsilon = 1e-6f;

float Curve(unsigned int iInterpolator, float u) {
  switch (iInterpolator) {
    case HUDAction::kInterpolatorTypeLinear: return u;
    case HUDAction::kInterpolatorTypePower2: return u * u;
    case HUDAction::kInterpolatorTypePower3: return u * u * u;
    case HUDAction::kInterpolatorTypePower4: return u * u * u * u;
    case HUDAction::kInterpolatorTypeRoot2: return std::pow(u, 0.5f);
    case HUDAction::kInterpolatorTypeRoot3: return std::pow(u, 0.33333334f);
    case HUDAction::kInterpolatorTypeRoot4: return std::pow(u, 0.25f);
    default: break;
  }
  if (iInterpolator >= HUDAction::kInterpolatorTypeSpring1 && iInterpolator <= HUDAction::kInterpolatorTypeSpring6) {
    float const k = 10.0f * float(iInterpolator - HUDAction::kInterpolatorTypeSpring1 + 1);
    float const fDecay = std::pow(10.0f, -5.0f * u);
    return 1.0f - Math::Clamp(fDecay * (std::sin(k * u) + std::cos(k * u)), -1.0f, 1.0f);
  }
  return 0.0f;
}

unsigned char ToByte(float f) { return static_cast<unsigned char>(Math::FloatToInt(f)); }

// The numbers a timed command takes before its curve and duration.
unsigned int TargetNumberCount(unsigned char iCommand) {
  switch (iCommand) {
    case HUDAction::kCommandTypeInterpolatePosition:
    case HUDAction::kCommandTypeInterpolateSize: return 2;
    case HUDAction::kCommandTypeInterpolateBackgroundColor:
    case HUDAction::kCommandTypeInterpolateForegroundColor:
    case HUDAction::kCommandTypeInterpolateBorderColor: return 4;
    default: return 1;
  }
}

// The arguments of a timed command as the builders write them: a pointer, then numbers, then the end
// mark, read from a copy of the cursor. Any other tag, or the end of the list, stops it: the command
// is then read argument by argument, runtime values and all.
struct PlainTimedReader {
  unsigned char const* pData;
  unsigned int iAt;
  unsigned int iSize;
  bool bPlain = true;

  void* Pointer() {
    void* p = nullptr;
    if (iAt < iSize && iSize - iAt >= 1 + sizeof p && pData[iAt] == HUDAction::kTagPointer) {
      std::memcpy(&p, pData + iAt + 1, sizeof p);
      iAt += 1 + unsigned(sizeof p);
    } else {
      bPlain = false;
    }
    return p;
  }
  float Number() {
    float f = 0.0f;
    if (bPlain && iAt < iSize && iSize - iAt >= 5 && pData[iAt] == HUDAction::kTagNumber) {
      std::memcpy(&f, pData + iAt + 1, sizeof f);
      iAt += 5;
    } else {
      bPlain = false;
    }
    return f;
  }
  void EndMark() {
    if (bPlain && iAt < iSize) ++iAt;
    else bPlain = false;
  }
};

}  // namespace

float HUDAction::ComputeDeltaFactor(unsigned int iInterpolator, float t0, float t1, float fDuration) const {
  float const fInv = std::fabs(fDuration) < kTimeEpsilon ? 0.0f : 1.0f / fDuration;
  float const f0 = Curve(iInterpolator, fInv * t0);
  float const f1 = Curve(iInterpolator, fInv * t1);
  float const g = 1.0f - f0;
  return std::fabs(g) < kTimeEpsilon ? 0.0f : (f1 - f0) / g;
}

bool HUDAction::RunOneFrame(float fDeltaTime, bool& bFinished) {
  if (oCommands.GetDataSize() == 0) {
    bFinished = true;
    return true;
  }
  if (bPaused) {
    bFinished = false;
    return true;
  }
  for (;;) {
    unsigned int const iStart = oCommands.GetReadCursorPosition();
    if (iStart >= oCommands.GetDataSize()) break;
    bFinished = false;
    bReadError = false;
    unsigned char const iCommand = TakeByte();
    // Command 1, the end mark and stray bytes are passed over one at a time.
    if (iCommand < kCommandTypeCallAction || iCommand > kCommandTypeSetBackgroundImageUVScale) continue;
    if (RunCommand(iCommand, iStart, fDeltaTime)) return true;
    if (bReadError || oCommands.GetReadCursorPosition() > oCommands.GetDataSize()) break;
  }
  bFinished = true;
  oCommands.SetReadCursorPosition(0);
  bReadError = false;
  fElapsed = 0.0f;
  return true;
}

bool HUDAction::RunCommand(unsigned char iCommand, unsigned int iStart, float fDeltaTime) {
  switch (iCommand) {
    case kCommandTypeInterpolatePosition:
    case kCommandTypeInterpolateSize:
    case kCommandTypeInterpolateOpacity:
    case kCommandTypeInterpolateProgressValue:
    case kCommandTypeInterpolateBackgroundColor:
    case kCommandTypeInterpolateForegroundColor:
    case kCommandTypeInterpolateBorderColor:
    case kCommandTypeInterpolateWidth:
    case kCommandTypeInterpolateHeight:
    case kCommandTypeInterpolateRotation: return RunTimedCommand(iCommand, iStart, fDeltaTime);
    case kCommandTypeSleep: return RunSleep(iStart, fDeltaTime);
    case kCommandTypeCallAction: return RunCallAction(iStart);
    case kCommandTypeSendEventToObject:
    case kCommandTypeSendEventToUser: RunSendEvent(iCommand); return false;
    case kCommandTypeCopyEditTextToRegister:
    case kCommandTypeCopyTagToRegister:
    case kCommandTypeCopyCheckStateToRegister:
    case kCommandTypeCopyListItemTextToRegister:
    case kCommandTypeCopyListLastSelectedItemToRegister:
    case kCommandTypeCopyProgressValueToRegister:
    case kCommandTypeCopySliderValueToRegister: RunCopyCommand(iCommand); return false;
    default: RunInstantCommand(iCommand); return false;
  }
}

// Typed arguments ----------------------------------------------------------------------------------

HUDElement* HUDAction::ReadElement() { return CheckElement(CommandRead_Pointer()); }

HUDElement* HUDAction::CheckElement(void* pRaw) {
  auto* p = static_cast<HUDElement*>(pRaw);
  if (!p || !pTree) return nullptr;
  if (p == pCheckedElement && iCheckedGeneration == pTree->GetElementGeneration()) return p;
  if (!pTree->IsElementValid(p)) return nullptr;
  pCheckedElement = p;
  iCheckedGeneration = pTree->GetElementGeneration();
  return p;
}

HUDAction* HUDAction::ReadAction() {
  auto* p = static_cast<HUDAction*>(CommandRead_Pointer());
  return pTree && pTree->IsActionValid(p) ? p : nullptr;
}

HUDTimer* HUDAction::ReadTimer() {
  auto* p = static_cast<HUDTimer*>(CommandRead_Pointer());
  return pTree && pTree->IsTimerValid(p) ? p : nullptr;
}

unsigned char HUDAction::ReadByte() { return ToByte(CommandRead_Number()); }

float HUDAction::ReadDuration() { return CommandRead_Number() * kMillisecondsToSeconds; }

// Timed commands -----------------------------------------------------------------------------------

bool HUDAction::StepTimed(bool bValid, bool bDiffers, float fDuration, unsigned char iInterpolator, unsigned int iStart,
                          float fDeltaTime, float& fFactor) {
  if (bValid && fDuration > fElapsed && bDiffers) {
    float const t1 = Math::Min(fElapsed + fDeltaTime, fDuration);
    fFactor = ComputeDeltaFactor(iInterpolator, fElapsed, t1, fDuration);
    oCommands.SetReadCursorPosition(iStart);
    fElapsed = t1;
    return true;
  }
  fElapsed = 0.0f;
  return false;
}

bool HUDAction::RunTimedCommand(unsigned char iCommand, unsigned int iStart, float fDeltaTime) {
  // The arguments first, all of them: the element, the target's numbers, the curve and the duration.
  unsigned int const iTargets = TargetNumberCount(iCommand);
  float aNumbers[6] = {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
  void* pRaw = nullptr;
  PlainTimedReader oPlain = {oCommands.GetDataAt(0), oCommands.GetReadCursorPosition(), oCommands.GetDataSize()};
  pRaw = oPlain.Pointer();
  for (unsigned int i = 0; i < iTargets + 2; ++i) aNumbers[i] = oPlain.Number();
  oPlain.EndMark();
  if (oPlain.bPlain) {
    oCommands.SetReadCursorPosition(oPlain.iAt);
  } else {
    pRaw = CommandRead_Pointer();
    for (unsigned int i = 0; i < iTargets + 2; ++i) aNumbers[i] = CommandRead_Number();
    CommandRead_EndMark();
  }
  HUDElement* pElement = CheckElement(pRaw);
  bool const bValid = pElement != nullptr;
  unsigned int iNext = 0;  // the next target number
  auto Target = [&]() { return aNumbers[iNext++]; };
  float f = 0.0f;
  bool bRunning = false;
  auto finish = [&](bool bDiffers) {
    unsigned char const iInterpolator = ToByte(aNumbers[iTargets]);
    float const fDuration = aNumbers[iTargets + 1] * kMillisecondsToSeconds;
    // A command cut off by the end of the list is not carried out.
    if (bReadError) return false;
    bRunning = StepTimed(bValid, bDiffers, fDuration, iInterpolator, iStart, fDeltaTime, f);
    return true;
  };
  auto lerp = [&](float a, float b) { return bRunning ? a + f * (b - a) : b; };
  auto lerpByte = [&](unsigned char a, unsigned char b) {
    return bRunning ? ToByte(float(a) + f * (float(b) - float(a))) : b;
  };

  switch (iCommand) {
    case kCommandTypeInterpolatePosition: {
      float const x = Target();
      float const y = Target();
      Vector2 const v(x * kPercentToFrame - 1.0f, y * kPercentToFrame - 1.0f);
      Vector2 const c = bValid ? pElement->GetPosition() : v;
      if (!finish(c.x != v.x || c.y != v.y)) return false;
      if (bValid) pElement->SetPosition(Vector2(lerp(c.x, v.x), lerp(c.y, v.y)));
      break;
    }
    case kCommandTypeInterpolateSize:
    case kCommandTypeInterpolateWidth:
    case kCommandTypeInterpolateHeight: {
      Vector2 const c = bValid ? pElement->GetSize() : Vector2(0.0f, 0.0f);
      Vector2 v = c;
      if (iCommand != kCommandTypeInterpolateHeight) v.x = Target() * kPercentToFrame;
      if (iCommand != kCommandTypeInterpolateWidth) v.y = Target() * kPercentToFrame;
      if (!finish(c.x != v.x || c.y != v.y)) return false;
      if (bValid) pElement->SetSize(Vector2(lerp(c.x, v.x), lerp(c.y, v.y)));
      break;
    }
    case kCommandTypeInterpolateOpacity: {
      unsigned char const v = ToByte(Target());
      unsigned char const c = bValid ? pElement->GetOpacity() : v;
      if (!finish(c != v)) return false;
      if (bValid) pElement->SetOpacity(lerpByte(c, v));
      break;
    }
    case kCommandTypeInterpolateProgressValue: {
      unsigned char const v = ToByte(Target());
      unsigned char const c = bValid ? pElement->ProgressGetValue() : v;
      if (!finish(c != v)) return false;
      if (bValid) pElement->ProgressSetValue(lerpByte(c, v));
      break;
    }
    case kCommandTypeInterpolateBackgroundColor:
    case kCommandTypeInterpolateForegroundColor:
    case kCommandTypeInterpolateBorderColor: {
      unsigned char const r = ToByte(Target()), g = ToByte(Target()), b = ToByte(Target()), a = ToByte(Target());
      GFXColor v;
      v.Set(r, g, b, a);
      GFXColor c = v;
      if (bValid) {
        c = iCommand == kCommandTypeInterpolateBackgroundColor   ? pElement->GetBackgroundColor()
            : iCommand == kCommandTypeInterpolateForegroundColor ? pElement->GetForegroundColor()
                                                                 : pElement->GetBorderColor();
      }
      if (!finish(c.GetValue() != v.GetValue())) return false;
      if (!bValid) break;
      GFXColor n;
      n.Set(lerpByte(c.GetR(), r), lerpByte(c.GetG(), g), lerpByte(c.GetB(), b), lerpByte(c.GetA(), a));
      if (iCommand == kCommandTypeInterpolateBackgroundColor) pElement->SetBackgroundColor(n);
      else if (iCommand == kCommandTypeInterpolateForegroundColor) pElement->SetForegroundColor(n);
      else pElement->SetBorderColor(n);
      break;
    }
    case kCommandTypeInterpolateRotation: {
      float const v = Target() * kDegreesToRadians;
      float const c = bValid ? pElement->GetRotation() : v;
      if (!finish(c != v)) return false;
      if (bValid) pElement->SetRotation(lerp(c, v));
      break;
    }
    default: return false;
  }
  return bRunning;
}

bool HUDAction::RunSleep(unsigned int iStart, float fDeltaTime) {
  float const fDuration = ReadDuration();
  CommandRead_EndMark();
  if (bReadError) return false;
  if (fDuration > fElapsed) {
    oCommands.SetReadCursorPosition(iStart);
    fElapsed = Math::Min(fElapsed + fDeltaTime, fDuration);
    return true;
  }
  fElapsed = 0.0f;
  return false;
}

// Calls --------------------------------------------------------------------------------------------

bool HUDAction::RunCallAction(unsigned int iStart) {
  HUDAction* pTarget = ReadAction();
  bool const bWait = CommandRead_Boolean();
  bool const bCalledBefore = bWaiting;
  if (!bCalledBefore) {
    if (pTarget) pTarget->ClearCallArguments();
    // Four arguments at most fill the target's slots; the loop still reads every argument up to
    // the end mark, and stops at the end of the list.
    for (unsigned char iType = CommandCheck_Type(); iType != kEndMark && !bReadError;
         iType = CommandCheck_Type()) {
      switch (iType) {
        case kArgumentTypeBoolean: {
          bool const b = CommandRead_Boolean();
          if (pTarget) pTarget->PushCallArgumentBoolean(b);
          break;
        }
        case kArgumentTypeNumber: {
          float const f = CommandRead_Number();
          if (pTarget) pTarget->PushCallArgumentNumber(f);
          break;
        }
        case kArgumentTypeString: {
          char const* p = CommandRead_String();
          if (pTarget) pTarget->PushCallArgumentString(p);
          break;
        }
        case kArgumentTypePointer: {
          void* p = CommandRead_Pointer();
          if (pTarget) pTarget->PushCallArgumentPointer(p);
          break;
        }
        default: CommandSkip_Argument(); break;
      }
    }
    CommandRead_EndMark();
    if (bReadError) return false;
    if (pTree) pTree->CallAction(pTarget);
    bWaiting = bWait;
  }
  if (bWaiting && bWait && pTree && pTree->IsActionRunning(pTarget)) {
    oCommands.SetReadCursorPosition(iStart);
    return true;
  }
  bWaiting = false;
  if (bCalledBefore) {
    while (CommandCheck_Type() != kEndMark && !bReadError) CommandSkip_Argument();
    CommandRead_EndMark();
  }
  return false;
}

}  // namespace Veldra::EngineCore
