#pragma once
// What the editor keeps of one object: which transform axes it accepts, its layer, its selection
// and import state, and its name. Made only in editor mode; the player has none and skips the
// section of an object record that holds it. The shape's own edition data is not kept yet: its
// record reads over it and writes a version that carries none.

#include "LowLevel/Core/String.h"

namespace Veldra::EngineCore {

class File;

class ObjectEditionData {
public:
  enum AcceptFlag : unsigned short {
    kAcceptAllTransforms = 0x1FF,  // translation, rotation and scale, each on x, y and z
    kForceUniformScale = 0x200,
  };
  enum Flag : unsigned int { kFlagSelected = 0x1, kFlagImplicitlySelected = 0x2, kFlagImported = 0x4 };
  // The version Save writes: flags and name.
  static constexpr unsigned char kVersion = 2;

  ObjectEditionData() = default;

  String const& GetName() const { return sName; }
  void SetName(String const& sNewName) { sName = sNewName; }
  unsigned short GetAcceptFlags() const { return iAcceptFlags; }
  unsigned short GetLayer() const { return iLayer; }
  unsigned int GetFlags() const { return iFlags; }
  void SetFlags(unsigned int iBits) { iFlags = iBits; }

  // Reads a version byte, the flags and, from version 2, the name (within the caller's section).
  // True.
  bool Load(File& oFile);
  // Version, flags, name. True.
  bool Save(File& oFile) const;
  bool Copy(ObjectEditionData const& oOther);

private:
  unsigned short iAcceptFlags = kAcceptAllTransforms;
  unsigned short iLayer = 0;
  unsigned int iFlags = 0;
  String sName;
};

}  // namespace Veldra::EngineCore
