#pragma once
// One track of an animation channel: the curve of one animated property. The channel keys its tracks
// by type; the controller reads types 1 (translation, Vector3), 2 (rotation, Quaternion) and 3 (scale,
// Vector3) and ignores any other type a file may hold. The record is the curve's.

#include "HighLevel/Animation/AnimCurve.h"

namespace Veldra::EngineCore {

class AnimTrack {
public:
  enum Type : unsigned int {
    kTypeTranslation = 1,
    kTypeRotation = 2,
    kTypeScale = 3,
  };

  AnimCurve& GetCurve() { return oCurve; }
  AnimCurve const& GetCurve() const { return oCurve; }

private:
  friend class AnimChannel;

  bool Load(File& oFile, unsigned char iClipVersion) { return oCurve.Load(oFile, iClipVersion); }
  bool Save(File& oFile) const { return oCurve.Save(oFile); }

  AnimCurve oCurve;
};

}  // namespace Veldra::EngineCore
