/*
 * Stores, searches, blends, edits and loads key frames held as packed bytes. An evaluation checks
 * the value type, finds the two keys around the frame by bisection and interpolates between them,
 * or copies an end key when the frame lies outside them. The search runs over aFrames, a float
 * copy of the key frames, and over the packed keys when that copy is missing. An edit that changes
 * which frames exist must bring aFrames up to date before the next search, through RebuildFrames
 * or RemoveKeyAt. The key type has to be set before keys are added, because it fixes the key size
 * behind the offsets.
 */
#include "HighLevel/Animation/AnimCurve.h"

#include <cstring>

#include "LowLevel/Core/File.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/Math.h"

namespace Veldra::EngineCore {

namespace {

// The largest size ComputeKeySize returns. AddKeyBytes and SetKeyBytes build a key in a stack
// array of this size, so a bigger key type must raise it too.
constexpr unsigned int kMaxKeySize = 20;

// Copies the bytes out instead of casting the pointer, so the read depends on neither alignment
// nor aliasing rules.
unsigned int FrameOf(unsigned char const* pKey) {
  unsigned int iFrame;
  std::memcpy(&iFrame, pKey, 4);
  return iFrame;
}

}  // namespace

// Four bytes of frame plus four per component: a Vector3 key takes 4 + 3 * 4 = 16. A new size also
// needs a case in GetKeysCount, which otherwise answers 0 and makes the curve look empty.
unsigned char AnimCurve::ComputeKeySize(unsigned char iType) {
  switch (iType) {
    case kKeyTypeVector3: return 16;
    case kKeyTypeQuaternion: return 20;
    case kKeyTypeFloat: return 8;
    case kKeyTypeVector2: return 12;
    case kKeyTypeVector4: return 20;
    default: return 0;
  }
}

void AnimCurve::SetKeyType(KeyType eType) {
  iKeyType = eType;
  // Has to precede RebuildFrames, whose key count divides by it: 80 bytes are five Vector3 keys
  // but four Quaternion keys.
  iKeySize = ComputeKeySize(eType);
  // The same bytes read with another key size hold other keys.
  RebuildFrames();
}

void AnimCurve::RebuildFrames() {
  aFrames.RemoveAll(false);
  // Cleared before the early return, so that CheckGuess refuses guesses while there are no frames
  // to check them against.
  bFramesAscending = false;
  unsigned int const iCount = GetKeysCount();
  if (iCount == 0 || !aFrames.Reserve(iCount)) return;
  bFramesAscending = true;
  for (unsigned int i = 0; i < iCount; ++i) {
    float const fFrame = static_cast<float>(FrameOf(oKeys.GetDataAt(GetKeyOffset(i))));
    // Equal neighbours clear the flag as well. Floats hold whole numbers exactly only up to
    // 16777216, so keys at 16777216 and 16777217 become equal here although their stored frames
    // ascend.
    if (i != 0 && !(aFrames[i - 1] < fFrame)) bFramesAscending = false;
    aFrames.Add(fFrame);
  }
}

unsigned char const* AnimCurve::KeyAt(unsigned int i) const {
  if (GetKeysCount() == 0) return nullptr;
  // An index past the end reads key 0, as the buffer's guard would.
  return oKeys.GetDataAt(i < GetKeysCount() ? GetKeyOffset(i) : 0);
}

unsigned int AnimCurve::GetKeyFrameAt(unsigned int i) const {
  unsigned char const* pKey = KeyAt(i);
  return pKey ? FrameOf(pKey) : 0;
}

void AnimCurve::ReadValueAt(unsigned int i, void* pValue, unsigned int iSize) const {
  unsigned char const* pKey = KeyAt(i);
  // A key that exists is at least 8 bytes long, so the subtraction below cannot wrap.
  if (!pKey) return;
  // The overloads copy the value bytes whatever the type: never more than the key holds.
  unsigned int const iHeld = iKeySize - 4u;
  // Reading a Quaternion from a Vector3 curve copies 12 of its 16 bytes and leaves the last four
  // as the caller had them.
  std::memcpy(pValue, pKey + 4, iSize < iHeld ? iSize : iHeld);
}

bool AnimCurve::FindKeyInterval(float fFrame, unsigned int& iLo, unsigned int& iHi) const {
  iLo = kNoKey;
  iHi = kNoKey;
  unsigned int const iCount = GetKeysCount();
  if (iCount == 0) return false;
  // The counts differ when RebuildFrames found no room; the packed keys are then searched below.
  if (aFrames.GetCount() == iCount) {
    // The same steps over the frames alone.
    float const* pFrames = aFrames.GetData();
    // The last key is tested before the first, so a single key at frame 5 answers lo = 0 for frame
    // 5 and later, and hi = 0 for earlier frames.
    if (fFrame >= pFrames[iCount - 1]) {
      iLo = iCount - 1;
      return true;
    }
    if (fFrame <= pFrames[0]) {
      iHi = 0;
      return true;
    }
    // Key lo stays at or below the frame and hi above it, with iCount standing for a key past the
    // end that is never read. Frames 0, 10, 20, 30 at 12: mid 2 sets hi = 2, mid 1 sets lo = 1,
    // and the loop stops at keys 1 and 2. The test against the last key above keeps the final hi
    // inside the keys.
    unsigned int lo = 0, hi = iCount;
    while (hi != lo + 1) {
      unsigned int const mid = (lo + hi) / 2;
      if (pFrames[mid] <= fFrame) lo = mid;
      else hi = mid;
    }
    iLo = lo;
    iHi = hi;
    return true;
  }
  unsigned char const* pKeys = oKeys.GetDataAt(0);
  unsigned int const iSize = iKeySize;
  // Frames are converted to float here too, so both searches round alike and give the same
  // interval.
  if (fFrame >= static_cast<float>(FrameOf(pKeys + (iCount - 1) * iSize))) {
    iLo = iCount - 1;
    return true;
  }
  if (fFrame <= static_cast<float>(FrameOf(pKeys))) {
    iHi = 0;
    return true;
  }
  unsigned int lo = 0, hi = iCount;
  while (hi != lo + 1) {
    unsigned int const mid = (lo + hi) / 2;
    if (static_cast<float>(FrameOf(pKeys + mid * iSize)) <= fFrame) lo = mid;
    else hi = mid;
  }
  iLo = lo;
  iHi = hi;
  return true;
}

template <typename T>
bool AnimCurve::EvaluateLinear(KeyType eType, float fFrame, T& oValue, unsigned int& iGuess) const {
  // The type match also guarantees that each key holds sizeof(T) value bytes, which the copies
  // below rely on.
  if (iKeyType != eType) return false;
  unsigned int lo, hi;
  if (!FindKeyInterval(fFrame, lo, hi, iGuess)) return false;
  if (lo == kNoKey || hi == kNoKey) {
    // When lo is missing the frame is at or before the first key, so key 0 is the one held.
    ReadValueAt(lo == kNoKey ? 0 : lo, &oValue, sizeof(T));
    return true;
  }
  constexpr unsigned int n = sizeof(T) / sizeof(float);
  unsigned char const* pLo = oKeys.GetDataAt(lo * iKeySize);
  unsigned char const* pHi = oKeys.GetDataAt(hi * iKeySize);
  float a[n], b[n], r[n];
  std::memcpy(a, pLo + 4, sizeof a);
  std::memcpy(b, pHi + 4, sizeof b);
  float const fLo = static_cast<float>(FrameOf(pLo));
  // Frames 10 and 20 at 15 give (15 - 10) * 1/10 = 0.5, halfway between the two values.
  float const s = (fFrame - fLo) * Math::InvIfNotNull(static_cast<float>(FrameOf(pHi)) - fLo);
  for (unsigned int k = 0; k < n; ++k) r[k] = a[k] + (b[k] - a[k]) * s;
  std::memcpy(&oValue, r, sizeof r);
  return true;
}

// The inline guessed evaluation falls back on it.
template bool AnimCurve::EvaluateLinear<Vector3>(KeyType eType, float fFrame, Vector3& oValue, unsigned int& iGuess) const;

bool AnimCurve::Evaluate(float fFrame, float& fValue) const {
  // No guess: kNoKey is past any key, so CheckGuess refuses it and the frame is searched.
  unsigned int iGuess = kNoKey;
  return EvaluateLinear(kKeyTypeFloat, fFrame, fValue, iGuess);
}
bool AnimCurve::Evaluate(float fFrame, Vector2& oValue) const {
  unsigned int iGuess = kNoKey;
  return EvaluateLinear(kKeyTypeVector2, fFrame, oValue, iGuess);
}
bool AnimCurve::Evaluate(float fFrame, Vector3& oValue) const {
  unsigned int iGuess = kNoKey;
  return EvaluateLinear(kKeyTypeVector3, fFrame, oValue, iGuess);
}
bool AnimCurve::Evaluate(float fFrame, Vector4& oValue) const {
  unsigned int iGuess = kNoKey;
  return EvaluateLinear(kKeyTypeVector4, fFrame, oValue, iGuess);
}

bool AnimCurve::Evaluate(float fFrame, Quaternion& oValue) const {
  unsigned int iGuess = kNoKey;
  return EvaluateRotation(fFrame, oValue, iGuess);
}

bool AnimCurve::EvaluateRotation(float fFrame, Quaternion& oValue, unsigned int& iGuess) const {
  if (iKeyType != kKeyTypeQuaternion) return false;
  unsigned int lo, hi;
  if (!FindKeyInterval(fFrame, lo, hi, iGuess)) return false;
  if (lo == kNoKey || hi == kNoKey) {
    // An end rotation is copied as stored, without passing through Slerp.
    ReadValueAt(lo == kNoKey ? 0 : lo, &oValue, sizeof oValue);
    return true;
  }
  unsigned char const* pLo = oKeys.GetDataAt(lo * iKeySize);
  unsigned char const* pHi = oKeys.GetDataAt(hi * iKeySize);
  Quaternion qLo, qHi;
  std::memcpy(&qLo, pLo + 4, sizeof qLo);
  std::memcpy(&qHi, pHi + 4, sizeof qHi);
  float const fLo = static_cast<float>(FrameOf(pLo));
  float const s = (fFrame - fLo) * Math::InvIfNotNull(static_cast<float>(FrameOf(pHi)) - fLo);
  oValue.Slerp(qLo, qHi, s);
  return true;
}

// Key edits ----------------------------------------------------------------------------------------

bool AnimCurve::AddKeyBytes(KeyType eType, unsigned int iFrame, void const* pValue) {
  if (iKeyType != eType) return false;
  unsigned int lo, hi;
  bool const bFound = FindKeyInterval(static_cast<float>(iFrame), lo, hi);
  // The frame number is compared with the indices, not with their frames: for curves of one key
  // per frame from frame 0 (what the tools make) that refuses frames that have a key.
  if (iFrame == lo || iFrame == hi) return false;
  // Inserting before hi keeps the frames sorted: a new frame 15 among 0, 10, 20 gets hi = 2 and
  // goes in at index 2, pushing 20 to index 3.
  unsigned int const iIndex = !bFound ? 0 : (hi == kNoKey ? GetKeysCount() : hi);
  unsigned char aKey[kMaxKeySize];
  std::memcpy(aKey, &iFrame, 4);
  std::memcpy(aKey + 4, pValue, iKeySize - 4u);
  bool const bAdded = oKeys.InsertDataAt(iKeySize, aKey, iIndex * iKeySize);
  // Runs whether or not the insertion succeeded, since it reads back whatever the buffer now
  // holds.
  RebuildFrames();
  return bAdded;
}

bool AnimCurve::SetKeyBytes(KeyType eType, unsigned int iFrame, void const* pValue) {
  if (iKeyType != eType) return false;
  unsigned int lo, hi;
  // The search fails only for an empty curve, which falls through to the append below.
  if (FindKeyInterval(static_cast<float>(iFrame), lo, hi) && iFrame != lo && iFrame != hi) {
    return AddKeyBytes(eType, iFrame, pValue);
  }
  unsigned char aKey[kMaxKeySize];
  std::memcpy(aKey, &iFrame, 4);
  std::memcpy(aKey + 4, pValue, iKeySize - 4u);
  // Overwriting at an index past the keys would leave unfilled keys before it (an empty curve and
  // any frame but 0): the key is appended instead.
  bool const bSet = iFrame >= GetKeysCount() ? oKeys.AddData(iKeySize, aKey) : oKeys.WriteDataAt(iKeySize, aKey, iFrame * iKeySize);
  RebuildFrames();
  return bSet;
}

bool AnimCurve::AddKey(unsigned int iFrame, float fValue) { return AddKeyBytes(kKeyTypeFloat, iFrame, &fValue); }
bool AnimCurve::AddKey(unsigned int iFrame, Vector2 const& oValue) {
  return AddKeyBytes(kKeyTypeVector2, iFrame, &oValue);
}
bool AnimCurve::AddKey(unsigned int iFrame, Vector3 const& oValue) {
  return AddKeyBytes(kKeyTypeVector3, iFrame, &oValue);
}
bool AnimCurve::AddKey(unsigned int iFrame, Vector4 const& oValue) {
  return AddKeyBytes(kKeyTypeVector4, iFrame, &oValue);
}
bool AnimCurve::AddKey(unsigned int iFrame, Quaternion const& oValue) {
  Quaternion q = oValue;
  q.Normalize();
  return AddKeyBytes(kKeyTypeQuaternion, iFrame, &q);
}
bool AnimCurve::SetKey(unsigned int iFrame, float fValue) { return SetKeyBytes(kKeyTypeFloat, iFrame, &fValue); }
bool AnimCurve::SetKey(unsigned int iFrame, Vector2 const& oValue) {
  return SetKeyBytes(kKeyTypeVector2, iFrame, &oValue);
}
bool AnimCurve::SetKey(unsigned int iFrame, Vector3 const& oValue) {
  return SetKeyBytes(kKeyTypeVector3, iFrame, &oValue);
}
bool AnimCurve::SetKey(unsigned int iFrame, Vector4 const& oValue) {
  return SetKeyBytes(kKeyTypeVector4, iFrame, &oValue);
}
bool AnimCurve::SetKey(unsigned int iFrame, Quaternion const& oValue) {
  Quaternion q = oValue;
  q.Normalize();
  return SetKeyBytes(kKeyTypeQuaternion, iFrame, &q);
}

// Compares value bytes and leaves the frames out. Being bitwise, it tells 0.0 from -0.0. Neither
// index is checked, so the caller must keep both inside the keys.
bool AnimCurve::CompareKeysAt(unsigned int i, unsigned int j) const {
  return std::memcmp(oKeys.GetDataAt(i * iKeySize) + 4, oKeys.GetDataAt(j * iKeySize) + 4, iKeySize - 4u) == 0;
}

void AnimCurve::RemoveKeyAt(unsigned int i) {
  oKeys.RemoveMid(i * iKeySize, (i + 1) * iKeySize);
  // Takes out the one frame instead of rebuilding them all. Removing an element cannot break an
  // ascending order, so bFramesAscending stays valid.
  if (aFrames.GetCount() > i) aFrames.RemoveAt(i);
}

bool AnimCurve::Optimize() {
  unsigned int iCount = GetKeysCount();
  if (iCount < 3) return true;
  for (unsigned int i = 1; i < iCount - 1;) {
    if (CompareKeysAt(i - 1, i) && CompareKeysAt(i + 1, i)) {
      // The index stays put, because the next key has moved into it. Four equal keys: index 1 is
      // removed twice, the count falls to 2 and the loop ends with the first and last.
      RemoveKeyAt(i);
      --iCount;
    } else {
      ++i;
    }
  }
  return true;
}

bool AnimCurve::Scale(float fFactor) {
  // Scaling a quaternion's components would not scale its rotation, so such curves are refused.
  if (iKeySize == 0 || iKeyType == kKeyTypeQuaternion) return false;
  unsigned int const iCount = GetKeysCount();
  unsigned int const iComponents = (iKeySize - 4u) / 4u;
  for (unsigned int i = 0; i < iCount; ++i) {
    // Only the value bytes change, so aFrames needs no rebuild.
    unsigned char* pValue = oKeys.GetDataAt(i * iKeySize) + 4;
    for (unsigned int k = 0; k < iComponents; ++k) {
      float f;
      std::memcpy(&f, pValue + 4 * k, 4);
      f *= fFactor;
      std::memcpy(pValue + 4 * k, &f, 4);
    }
  }
  return true;
}

bool AnimCurve::MakeRotationsContinuous() {
  unsigned int const iCount = GetKeysCount();
  if (iKeyType != kKeyTypeQuaternion || iCount < 3) return true;
  for (unsigned int i = 1; i < iCount; ++i) {
    Quaternion qPrevious, qCurrent;
    // Reads the previous key back from the buffer, so a key rewritten in the last pass is the
    // reference for this one.
    GetKeyValueAt(i - 1, qPrevious);
    GetKeyValueAt(i, qCurrent);
    Vector3 a, b;
    qPrevious.GetAngles(a);
    qCurrent.GetAngles(b);
    bool bChanged = false;
    for (unsigned int k = 0; k < 3; ++k) {
      // Adding or taking a full turn keeps the orientation. From -3.0 to 3.0 the step is 6.0, more
      // than pi, so 3.0 becomes about -3.28 and the step shrinks to about -0.28.
      if (b[k] - a[k] > Math::kPi) {
        b[k] -= Math::kTwoPi;
        bChanged = true;
      } else if (a[k] - b[k] > Math::kPi) {
        b[k] += Math::kTwoPi;
        bChanged = true;
      }
    }
    if (!bChanged) continue;
    qCurrent.SetAngles(b);
    // The offset of 4 skips the key's frame, which stays as it was.
    oKeys.WriteDataAt(sizeof qCurrent, &qCurrent, i * iKeySize + 4);
  }
  return true;
}

// Record ------------------------------------------------------------------------------------------

bool AnimCurve::Load(File& oFile, unsigned char iClipVersion) {
  oFile.BeginReadSection();
  unsigned char iType = 0;
  unsigned int iByteCount = 0;
  oFile >> iType >> iByteCount;
  // A second record for the same track joins its keys to the first's; keys of another layout would
  // leave a buffer no key size reads, so such a record is skipped.
  if (oKeys.GetDataSize() != 0 && iType != iKeyType) {
    Log::Warning(kLogCategoryLoadSave, "Animation curve record of another key type than the keys it joins: its keys are skipped");
    oFile.EndReadSection();
    return true;
  }
  // Sets iKeySize for the sizes below. Keys already held have this same type, so their layout does
  // not change.
  SetKeyType(static_cast<KeyType>(iType));
  bool const bShortFrames = iClipVersion < 4;
  // A type without a key size has no layout to read its keys by: they are skipped with the section.
  if (iKeySize != 0) {
    // An old Vector3 key takes 14 bytes in the record and 16 in memory: 28 stored bytes are two
    // keys and grow the buffer by 32.
    unsigned int const iStoredSize = bShortFrames ? iKeySize - 2u : iKeySize;
    unsigned int const iOld = oKeys.GetDataSize();
    unsigned long long const iCount = iByteCount / iStoredSize;
    // Computed in 64 bits because widening short frames can push the total past what the buffer's
    // 32-bit size can express.
    unsigned long long const iNewSize = iOld + iCount * iKeySize;
    if (iByteCount > oFile.GetBytesLeft() || iNewSize > 0xFFFFFFFFull) {
      Log::Warning(kLogCategoryLoadSave, "Animation curve holds more key data than its record: its keys are skipped");
    } else if (iCount != 0 && oKeys.Reserve(static_cast<unsigned int>(iNewSize))) {
      // Extends the buffer by the new keys' size; the reads below fill that space from iOld on.
      oKeys.AddData(static_cast<unsigned int>(iCount * iKeySize), nullptr);
      if (!bShortFrames) {
        // Stored and in-memory keys have the same layout here, so one read takes them all.
        oFile.ReadBuffer(oKeys.GetDataAt(iOld), iKeySize, static_cast<unsigned int>(iCount));
      } else {
        for (unsigned int i = 0; i < iCount; ++i) {
          unsigned short iShortFrame = 0;
          oFile >> iShortFrame;
          unsigned char* pKey = oKeys.GetDataAt(iOld + i * iKeySize);
          unsigned int const iFrame = iShortFrame;
          std::memcpy(pKey, &iFrame, 4);
          oFile.ReadBuffer(pKey + 4, iKeySize - 4u, 1);
        }
      }
    }
  }
  // Covers the joined keys as a whole, so a second record starting at an earlier frame clears
  // bFramesAscending.
  RebuildFrames();
  oFile.EndReadSection();
  return true;
}

bool AnimCurve::Save(File& oFile) const {
  oFile.BeginWriteSection();
  oFile << iKeyType << oKeys.GetDataSize();
  // Writes the buffer as it stands, with u32 frames, which Load reads back in one piece from
  // version 4 on.
  oFile.WriteBuffer(oKeys.GetDataAt(0), 1, oKeys.GetDataSize());
  oFile.EndWriteSection();
  return true;
}

}  // namespace Veldra::EngineCore
