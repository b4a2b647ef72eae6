#pragma once
// The key-frame store under every animation track: keys of one value type, each a u32 key frame
// followed by the value, packed back to back in one buffer and sorted by frame. The controller
// evaluates translation and scale curves as Vector3 and rotation curves as Quaternion; the other
// value types serve tools and have the same operations.
//
//   key type   value        key size        key type   value     key size
//   1          Vector3      16              4          Vector2   12
//   2          Quaternion   20              5          Vector4   20
//   3          float        8               other      -         0 (no keys, nothing evaluates)
//
// Every operation but loading keeps the frames ascending; loading trusts the file's order, which
// can make evaluation answer odd values but never reach outside the keys. The buffer always holds a
// whole number of keys. Reads by index past the end answer key 0 (the buffer's guard).
//
// The record (inside a clip's channel record, read with the clip file's version): a section holding
// the key type (u8), the byte count of the key data (u32) and the keys; below version 4 the frames
// are u16 and a key takes key size - 2 bytes. Saving always writes the version-4 layout.

#include <cstring>

#include "LowLevel/Core/Array.h"
#include "LowLevel/Core/Buffer.h"
#include "LowLevel/Core/Math.h"
#include "LowLevel/Core/Quaternion.h"
#include "LowLevel/Core/Vector2.h"
#include "LowLevel/Core/Vector3.h"
#include "LowLevel/Core/Vector4.h"

namespace Veldra::EngineCore {

class File;

class AnimCurve {
public:
  enum KeyType : unsigned char {
    kKeyTypeNone = 0,
    kKeyTypeVector3 = 1,
    kKeyTypeQuaternion = 2,
    kKeyTypeFloat = 3,
    kKeyTypeVector2 = 4,
    kKeyTypeVector4 = 5,
  };
  // What FindKeyInterval leaves in an index it does not set.
  static constexpr unsigned int kNoKey = 0xFFFFFFFF;

  // Key type 0, no keys.
  AnimCurve() : iKeyType(kKeyTypeNone), iKeySize(0) {}
  AnimCurve(AnimCurve const& other) = default;
  AnimCurve& operator=(AnimCurve const& other) = default;

  // Sets the type and its key size; the keys are not touched.
  void SetKeyType(KeyType eType);
  KeyType GetKeyType() const { return static_cast<KeyType>(iKeyType); }
  unsigned char GetKeySize() const { return iKeySize; }
  static unsigned char ComputeKeySize(unsigned char iType);
  // Where key i starts in the key data, and where its value starts after the u32 frame.
  unsigned int GetKeyOffset(unsigned int i) const { return i * iKeySize; }
  unsigned int GetKeyValueOffset(unsigned int i) const { return i * iKeySize + 4u; }

  unsigned int GetKeysCount() const {
    // Constant divisors: the count is asked on every evaluation.
    switch (iKeySize) {
      case 8: return oKeys.GetDataSize() / 8u;
      case 12: return oKeys.GetDataSize() / 12u;
      case 16: return oKeys.GetDataSize() / 16u;
      case 20: return oKeys.GetDataSize() / 20u;
      default: return 0;
    }
  }
  // The frame of key i (key 0 past the end; 0 without keys).
  unsigned int GetKeyFrameAt(unsigned int i) const;
  // The value bytes of key i, whatever the curve's type (key 0 past the end; unchanged without keys).
  void GetKeyValueAt(unsigned int i, float& fValue) const { ReadValueAt(i, &fValue, sizeof fValue); }
  void GetKeyValueAt(unsigned int i, Vector2& oValue) const { ReadValueAt(i, &oValue, sizeof oValue); }
  void GetKeyValueAt(unsigned int i, Vector3& oValue) const { ReadValueAt(i, &oValue, sizeof oValue); }
  void GetKeyValueAt(unsigned int i, Vector4& oValue) const { ReadValueAt(i, &oValue, sizeof oValue); }
  void GetKeyValueAt(unsigned int i, Quaternion& oValue) const { ReadValueAt(i, &oValue, sizeof oValue); }
  // No keys left; the type and the storage stay.
  void Empty() {
    oKeys.Empty(false);
    aFrames.RemoveAll(false);
    bFramesAscending = false;
  }

  // The keys around the frame: lo at or below it and hi above it. A frame at or after the last key
  // gives only lo (hi kNoKey), one at or before the first only hi = 0 (lo kNoKey). False without keys.
  bool FindKeyInterval(float fFrame, unsigned int& iLo, unsigned int& iHi) const;
  // The same answer, found at once when iGuess is the lo index and the frames ascend; iGuess then
  // becomes the lo found (left alone when there is none).
  bool FindKeyInterval(float fFrame, unsigned int& iLo, unsigned int& iHi, unsigned int& iGuess) const;

  // The value at the frame, interpolated between the surrounding keys (rotations by Slerp) and held
  // at the ends. False when the curve has no keys or is of another type.
  bool Evaluate(float fFrame, float& fValue) const;
  bool Evaluate(float fFrame, Vector2& oValue) const;
  bool Evaluate(float fFrame, Vector3& oValue) const;
  bool Evaluate(float fFrame, Vector4& oValue) const;
  bool Evaluate(float fFrame, Quaternion& oValue) const;
  // The same values, with a guess at the lo key as FindKeyInterval takes it: a controller's cursor
  // usually stays between the same keys from one frame to the next, and a channel's tracks often
  // share their frames.
  bool Evaluate(float fFrame, Vector3& oValue, unsigned int& iGuess) const;
  bool Evaluate(float fFrame, Quaternion& oValue, unsigned int& iGuess) const;

  // Tools' key edits; false for a value of another type. AddKey refuses a frame whose number equals
  // one of the two indices FindKeyInterval gives, else inserts the key before hi (after the last key
  // when hi is kNoKey). SetKey overwrites the key whose index is the frame number when that is one of
  // those indices, adds the key otherwise, and appends it when no such key exists (an empty curve).
  // Rotations are normalised first.
  bool AddKey(unsigned int iFrame, float fValue);
  bool AddKey(unsigned int iFrame, Vector2 const& oValue);
  bool AddKey(unsigned int iFrame, Vector3 const& oValue);
  bool AddKey(unsigned int iFrame, Vector4 const& oValue);
  bool AddKey(unsigned int iFrame, Quaternion const& oValue);
  bool SetKey(unsigned int iFrame, float fValue);
  bool SetKey(unsigned int iFrame, Vector2 const& oValue);
  bool SetKey(unsigned int iFrame, Vector3 const& oValue);
  bool SetKey(unsigned int iFrame, Vector4 const& oValue);
  bool SetKey(unsigned int iFrame, Quaternion const& oValue);

  // Removes every key whose value equals both neighbours' (byte for byte); the first and last stay.
  // True.
  bool Optimize();
  // Multiplies every value component; false, nothing changed, for rotation curves and unknown types.
  bool Scale(float fFactor);
  // Rewrites rotation keys so that no Euler angle jumps by more than pi from the key before. True.
  bool MakeRotationsContinuous();
  unsigned int ComputeSystemMemoryUsed() const { return oKeys.GetDataSize(); }

private:
  friend class AnimTrack;

  // Appends the record's keys. A key type without a key size, or a byte count past the section,
  // keeps no keys (warning category 3). True.
  bool Load(File& oFile, unsigned char iClipVersion);
  bool Save(File& oFile) const;

  // Key i's bytes, key 0 past the end; null without keys.
  unsigned char const* KeyAt(unsigned int i) const;
  void ReadValueAt(unsigned int i, void* pValue, unsigned int iSize) const;
  template <typename T>
  bool EvaluateLinear(KeyType eType, float fFrame, T& oValue, unsigned int& iGuess) const;
  bool EvaluateRotation(float fFrame, Quaternion& oValue, unsigned int& iGuess) const;
  // Whether the guessed key, or the one after it (a cursor moving forward passes into the next
  // interval), is the lo key of a frame strictly between two keys; iGuess becomes that key. False
  // leaves iGuess alone: the frame is then searched.
  bool CheckGuess(float fFrame, unsigned int& iGuess) const;
  // Between keys lo and lo + 1 found by CheckGuess, as EvaluateLinear and EvaluateRotation
  // interpolate (the same operations, the frames taken from aFrames, which holds the same values).
  float ComputeInterpolationFactor(float fFrame, unsigned int iLo) const {
    float const* pFrames = aFrames.GetData();
    return (fFrame - pFrames[iLo]) * Math::InvIfNotNull(pFrames[iLo + 1] - pFrames[iLo]);
  }
  unsigned char const* ValueBytesAt(unsigned int i) const { return oKeys.GetDataAt(0) + GetKeyValueOffset(i); }
  bool AddKeyBytes(KeyType eType, unsigned int iFrame, void const* pValue);
  bool SetKeyBytes(KeyType eType, unsigned int iFrame, void const* pValue);
  bool CompareKeysAt(unsigned int i, unsigned int j) const;
  void RemoveKeyAt(unsigned int i);
  // Makes aFrames the keys' frames again, after anything that changed the keys or their layout.
  void RebuildFrames();

  unsigned char iKeyType;
  unsigned char iKeySize;  // bytes of one key, frame included; 0 for an unknown type
  Buffer oKeys;            // whole keys only
  // Key i's frame as the searches compare it, one after the other: a search over the packed keys
  // would touch a cache line every key or so. Empty (the keys searched instead) when room ran out.
  Array<float> aFrames;
  // Whether aFrames strictly ascends: then the lo key of a frame is the one key at or below it whose
  // next key is above it, and a guess can be checked instead of searched.
  bool bFramesAscending = false;
};

// Inline: the controller asks for every curve it evaluates, and the guess is most often right.
inline bool AnimCurve::CheckGuess(float fFrame, unsigned int& iGuess) const {
  unsigned int const iCount = aFrames.GetCount();
  // Inside the first and last keys (the ends answer otherwise), strictly ascending frames have one
  // key at or below the frame followed by one above it: what the bisection finds. Past the first
  // guessed key the frame is above the first key, and below the next it is below the last one.
  if (!bFramesAscending || iCount < 2 || iGuess >= iCount - 1 || iCount != GetKeysCount()) return false;
  float const* pFrames = aFrames.GetData();
  if (fFrame < pFrames[iGuess + 1]) {
    return iGuess == 0 ? pFrames[0] < fFrame : pFrames[iGuess] <= fFrame;
  }
  if (iGuess + 2 < iCount && fFrame < pFrames[iGuess + 2]) {
    ++iGuess;
    return true;
  }
  return false;
}

inline bool AnimCurve::FindKeyInterval(float fFrame, unsigned int& iLo, unsigned int& iHi, unsigned int& iGuess) const {
  if (CheckGuess(fFrame, iGuess)) {
    iLo = iGuess;
    iHi = iGuess + 1;
    return true;
  }
  if (!FindKeyInterval(fFrame, iLo, iHi)) return false;
  if (iLo != kNoKey) iGuess = iLo;
  return true;
}

// Inline for the same reason: between two keys the value is worked out here, the rest out of line.
inline bool AnimCurve::Evaluate(float fFrame, Vector3& oValue, unsigned int& iGuess) const {
  if (iKeyType != kKeyTypeVector3 || !CheckGuess(fFrame, iGuess)) return EvaluateLinear(kKeyTypeVector3, fFrame, oValue, iGuess);
  float const s = ComputeInterpolationFactor(fFrame, iGuess);
  float a[3], b[3];
  std::memcpy(a, ValueBytesAt(iGuess), sizeof a);
  std::memcpy(b, ValueBytesAt(iGuess + 1), sizeof b);
  oValue = Vector3(a[0] + (b[0] - a[0]) * s, a[1] + (b[1] - a[1]) * s, a[2] + (b[2] - a[2]) * s);
  return true;
}

inline bool AnimCurve::Evaluate(float fFrame, Quaternion& oValue, unsigned int& iGuess) const {
  if (iKeyType != kKeyTypeQuaternion || !CheckGuess(fFrame, iGuess)) return EvaluateRotation(fFrame, oValue, iGuess);
  Quaternion qLo, qHi;
  std::memcpy(&qLo, ValueBytesAt(iGuess), sizeof qLo);
  std::memcpy(&qHi, ValueBytesAt(iGuess + 1), sizeof qHi);
  oValue.Slerp(qLo, qHi, ComputeInterpolationFactor(fFrame, iGuess));
  return true;
}

}  // namespace Veldra::EngineCore
