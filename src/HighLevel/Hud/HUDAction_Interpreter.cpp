// The frame loop of an action: commands one after the other until one takes time or the list ends;
// the easing curves; the timed commands, the sleep and the call of another action.
//
// A command whose reads run past the end of the list (a list still being built, bytes a builder
// dropped) is not carried out: it ends the run as the end of the list would.

#include <cmath>
#include <cstdint>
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

inline float Curve(unsigned int iInterpolator, float u) {
  // The common curve before the table of the others.
  if (iInterpolator == HUDAction::kInterpolatorTypeLinear) return u;
  switch (iInterpolator) {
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

// The engine's conversion, which a byte already in range does not need: its truncation is the
// plain one.
unsigned char ToByte(float f) {
  if (__builtin_expect(f >= 0.0f && f < 256.0f, 1)) return static_cast<unsigned char>(static_cast<int>(f));
  return static_cast<unsigned char>(Math::FloatToInt(f));
}

// What the curve's times are multiplied by: a timed command works it out once, not every frame.
inline float InverseDuration(float fDuration) {
  return std::fabs(fDuration) < kTimeEpsilon ? 0.0f : 1.0f / fDuration;
}

inline float DeltaFactorOfInverse(unsigned int iInterpolator, float t0, float t1, float fInverse) {
  float const f0 = Curve(iInterpolator, fInverse * t0);
  float const f1 = Curve(iInterpolator, fInverse * t1);
  float const g = 1.0f - f0;
  return std::fabs(g) < kTimeEpsilon ? 0.0f : (f1 - f0) / g;
}

// The other curves call the mathematics library: kept out of the frame loop, they cost it no
// registers saved around calls.
[[gnu::noinline]] float CurvedDeltaFactor(unsigned int iInterpolator, float t0, float t1, float fInverse) {
  return DeltaFactorOfInverse(iInterpolator, t0, t1, fInverse);
}

inline float StepDeltaFactor(unsigned int iInterpolator, float t0, float t1, float fInverse) {
  if (iInterpolator == HUDAction::kInterpolatorTypeLinear) {
    return DeltaFactorOfInverse(HUDAction::kInterpolatorTypeLinear, t0, t1, fInverse);
  }
  return CurvedDeltaFactor(iInterpolator, t0, t1, fInverse);
}

// The arguments of a timed command as the builders write them: the pointer's tag and bytes, then
// N + 2 numbers (the target's, the curve and the duration), each its tag and bytes, then the end mark.
template <unsigned int N>
struct PlainTimedArguments {
  static constexpr unsigned int kPointer = 1 + sizeof(void*);
  static constexpr unsigned int kLength = kPointer + 5 * (N + 2) + 1;

  static bool Matches(unsigned char const* p) {
    if (p[0] != HUDAction::kTagPointer) return false;
    for (unsigned int i = 0; i < N + 2; ++i) {
      if (p[kPointer + 5 * i] != HUDAction::kTagNumber) return false;
    }
    return true;
  }
  static void* Pointer(unsigned char const* p) {
    void* pRaw;
    std::memcpy(&pRaw, p + 1, sizeof pRaw);
    return pRaw;
  }
  static float Number(unsigned char const* p, unsigned int i) {
    float f;
    std::memcpy(&f, p + kPointer + 5 * i + 1, sizeof f);
    return f;
  }
};

}  // namespace

float HUDAction::ComputeDeltaFactor(unsigned int iInterpolator, float t0, float t1, float fDuration) const {
  return DeltaFactorOfInverse(iInterpolator, t0, t1, InverseDuration(fDuration));
}

// Typed arguments ----------------------------------------------------------------------------------

inline HUDElement* HUDAction::CheckElement(void* pRaw) {
  if (__builtin_expect(pRaw && pRaw == pCheckedElement && pTree && iCheckedGeneration == pTree->GetElementGeneration(),
                       1)) {
    return static_cast<HUDElement*>(pRaw);
  }
  return FindElement(pRaw);
}

HUDElement* HUDAction::ReadElement() { return CheckElement(CommandRead_Pointer()); }

HUDElement* HUDAction::FindElement(void* pRaw) {
  auto* p = static_cast<HUDElement*>(pRaw);
  if (!p || !pTree || !pTree->IsElementValid(p)) return nullptr;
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

bool HUDAction::ReadTimedArguments(unsigned int iNumbers, unsigned char* pPlain) {
  unsigned int iAt = 0;
  pPlain[iAt++] = kTagPointer;
  void* const pRaw = CommandRead_Pointer();
  std::memcpy(pPlain + iAt, &pRaw, sizeof pRaw);
  iAt += unsigned(sizeof pRaw);
  for (unsigned int i = 0; i < iNumbers; ++i) {
    float const f = CommandRead_Number();
    pPlain[iAt++] = kTagNumber;
    std::memcpy(pPlain + iAt, &f, sizeof f);
    iAt += unsigned(sizeof f);
  }
  CommandRead_EndMark();
  pPlain[iAt] = kEndMark;
  return !bReadError;
}

// Kept out of the frame loop: a command runs it once when it starts, or every frame when an operand is
// read through a runtime value or has a tag of another width.
template <unsigned int N>
[[gnu::noinline]] HUDAction::TimedOperands const* HUDAction::ReadTimedOperands(unsigned char iCommand,
                                                                              unsigned int iStart,
                                                                              TimedOperands& oRead) {
  using Plain = PlainTimedArguments<N>;
  unsigned int const iAt = oCommands.GetReadCursorPosition();
  unsigned int const iSize = oCommands.GetDataSize();
  unsigned char aRead[Plain::kLength];
  unsigned char const* p = aRead;
  TimedOperands* pInto = &oRead;
  // Added in 64 bits the test cannot wrap: one comparison for both the cursor and the length.
  if (std::uint64_t(iAt) + Plain::kLength <= iSize && Plain::Matches(oCommands.GetDataAt(0) + iAt)) {
    p = oCommands.GetDataAt(0) + iAt;
    oCommands.SetReadCursorPosition(iAt + Plain::kLength);
    pInto = &oTimed;
    pInto->iStart = iStart;
    pInto->iNext = iAt + Plain::kLength;
  } else if (!ReadTimedArguments(N + 2, aRead)) {
    return nullptr;
  }
  pInto->iCommand = iCommand;
  pInto->pElement = Plain::Pointer(p);
  pInto->iInterpolator = ToByte(Plain::Number(p, N));
  pInto->fDuration = Plain::Number(p, N + 1) * kMillisecondsToSeconds;
  pInto->fInverse = InverseDuration(pInto->fDuration);
  for (unsigned int i = 0; i < N; ++i) pInto->aNumbers[i] = Plain::Number(p, i);
  return pInto;
}

inline bool HUDAction::StepTimed(bool bDiffers, TimedOperands const& o, unsigned int iStart, float fDeltaTime,
                                 float& fFactor) {
  float const fDuration = o.fDuration;
  if (fDuration > fElapsed && bDiffers) {
    float const t1 = Math::Min(fElapsed + fDeltaTime, fDuration);
    fFactor = StepDeltaFactor(o.iInterpolator, fElapsed, t1, o.fInverse);
    oCommands.SetReadCursorPosition(iStart);
    fElapsed = t1;
    return true;
  }
  fElapsed = 0.0f;
  return false;
}

template <unsigned int N>
inline bool HUDAction::RunTimed(unsigned char iCommand, unsigned int iStart, float fDeltaTime) {
  // The arguments first, all of them: the element, the target's numbers, the curve and the duration,
  // kept from an earlier frame when the command was read whole as the builders write it. Runtime
  // values and other tags take the reader of each argument every frame, which writes them as the
  // builders would for the one reading that follows.
  TimedOperands oRead;
  TimedOperands const* pOperands = &oTimed;
  if (__builtin_expect(oTimed.iStart == iStart, 1)) {
    oCommands.SetReadCursorPosition(oTimed.iNext);
  } else if (!(pOperands = ReadTimedOperands<N>(iCommand, iStart, oRead))) {
    // A command cut off by the end of the list is not carried out.
    return false;
  }
  TimedOperands const& o = *pOperands;
  HUDElement* pElement = CheckElement(o.pElement);
  if (!pElement) {
    fElapsed = 0.0f;
    return false;
  }
  float const* aNumbers = o.aNumbers;
  float f = 0.0f;
  // Each case steps toward its target and applies the new value, the target itself once the
  // command ends.
  auto lerpByte = [&f](unsigned char a, unsigned char b) { return ToByte(float(a) + f * (float(b) - float(a))); };

  if constexpr (N == 2) {
    if (iCommand == kCommandTypeInterpolatePosition) {
      Vector2 const v(aNumbers[0] * kPercentToFrame - 1.0f, aNumbers[1] * kPercentToFrame - 1.0f);
      Vector2 const c = pElement->GetPosition();
      bool const bRunning = StepTimed(c.x != v.x || c.y != v.y, o, iStart, fDeltaTime, f);
      pElement->SetPosition(bRunning ? c + (v - c) * f : v);
      return bRunning;
    }
  }
  if constexpr (N == 2 || N == 1) {
    if (iCommand == kCommandTypeInterpolateSize || iCommand == kCommandTypeInterpolateWidth ||
        iCommand == kCommandTypeInterpolateHeight) {
      Vector2 const c = pElement->GetSize();
      Vector2 v = c;
      unsigned int iNext = 0;
      if (iCommand != kCommandTypeInterpolateHeight) v.x = aNumbers[iNext++] * kPercentToFrame;
      if (iCommand != kCommandTypeInterpolateWidth) v.y = aNumbers[iNext] * kPercentToFrame;
      if (!StepTimed(c.x != v.x || c.y != v.y, o, iStart, fDeltaTime, f)) {
        pElement->SetSize(v);
        return false;
      }
      pElement->SetSize(Vector2(c.x + f * (v.x - c.x), c.y + f * (v.y - c.y)));
      return true;
    }
  }
  if constexpr (N == 4) {
    unsigned char const r = ToByte(aNumbers[0]), g = ToByte(aNumbers[1]), b = ToByte(aNumbers[2]),
                        a = ToByte(aNumbers[3]);
    GFXColor v;
    v.Set(r, g, b, a);
    GFXColor const c = iCommand == kCommandTypeInterpolateBackgroundColor   ? pElement->GetBackgroundColor()
                       : iCommand == kCommandTypeInterpolateForegroundColor ? pElement->GetForegroundColor()
                                                                            : pElement->GetBorderColor();
    bool const bRunning = StepTimed(c.GetValue() != v.GetValue(), o, iStart, fDeltaTime, f);
    GFXColor n = v;
    if (bRunning) n.Set(lerpByte(c.GetR(), r), lerpByte(c.GetG(), g), lerpByte(c.GetB(), b), lerpByte(c.GetA(), a));
    if (iCommand == kCommandTypeInterpolateBackgroundColor) pElement->SetBackgroundColor(n);
    else if (iCommand == kCommandTypeInterpolateForegroundColor) pElement->SetForegroundColor(n);
    else pElement->SetBorderColor(n);
    return bRunning;
  }
  if constexpr (N == 1) {
    switch (iCommand) {
      case kCommandTypeInterpolateOpacity: {
        unsigned char const v = ToByte(aNumbers[0]);
        unsigned char const c = pElement->GetOpacity();
        bool const bRunning = StepTimed(c != v, o, iStart, fDeltaTime, f);
        pElement->SetOpacity(bRunning ? lerpByte(c, v) : v);
        return bRunning;
      }
      case kCommandTypeInterpolateProgressValue: {
        unsigned char const v = ToByte(aNumbers[0]);
        unsigned char const c = pElement->ProgressGetValue();
        bool const bRunning = StepTimed(c != v, o, iStart, fDeltaTime, f);
        pElement->ProgressSetValue(bRunning ? lerpByte(c, v) : v);
        return bRunning;
      }
      case kCommandTypeInterpolateRotation: {
        float const v = aNumbers[0] * kDegreesToRadians;
        float const c = pElement->GetRotation();
        bool const bRunning = StepTimed(c != v, o, iStart, fDeltaTime, f);
        pElement->SetRotation(bRunning ? c + f * (v - c) : v);
        return bRunning;
      }
      default: break;
    }
  }
  return false;
}

inline bool HUDAction::RunCommand(unsigned char iCommand, unsigned int iStart, float fDeltaTime) {
  switch (iCommand) {
    case kCommandTypeInterpolatePosition:
    case kCommandTypeInterpolateSize: return RunTimed<2>(iCommand, iStart, fDeltaTime);
    case kCommandTypeInterpolateBackgroundColor:
    case kCommandTypeInterpolateForegroundColor:
    case kCommandTypeInterpolateBorderColor: return RunTimed<4>(iCommand, iStart, fDeltaTime);
    case kCommandTypeInterpolateOpacity:
    case kCommandTypeInterpolateProgressValue:
    case kCommandTypeInterpolateWidth:
    case kCommandTypeInterpolateHeight:
    case kCommandTypeInterpolateRotation: return RunTimed<1>(iCommand, iStart, fDeltaTime);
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

bool HUDAction::RunOneFrame(float fDeltaTime) {
  if (oCommands.GetDataSize() == 0) return true;
  if (bPaused) return false;
  // It stays so while the loop goes on: a command that raises the read error ends it, and a byte
  // passed over lies inside the list.
  bReadError = false;
  for (;;) {
    unsigned int const iStart = oCommands.GetReadCursorPosition();
    unsigned char iCommand;
    // A timed command with its operands kept is not read from the list again.
    if (iStart == oTimed.iStart) {
      iCommand = oTimed.iCommand;
      oCommands.SetReadCursorPosition(iStart + 1);
    } else {
      if (iStart >= oCommands.GetDataSize()) break;
      iCommand = TakeByte();
    }
    // Command 1, the end mark and stray bytes are passed over one at a time.
    if (iCommand < kCommandTypeCallAction || iCommand > kCommandTypeSetBackgroundImageUVScale) continue;
    if (RunCommand(iCommand, iStart, fDeltaTime)) return false;
    if (bReadError || oCommands.GetReadCursorPosition() > oCommands.GetDataSize()) break;
  }
  oCommands.SetReadCursorPosition(0);
  bReadError = false;
  fElapsed = 0.0f;
  return true;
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
