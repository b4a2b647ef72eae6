#pragma once
// What the editor keeps of one object: which transform axes its tools may change, its editor layer,
// its selection and import state, its editor name and its shape's edition data. Made only in editor
// mode; the player has none and skips the section of an object record that holds it.
//
// Section body: u8 version 3, u32 state flags; from version 2 the name (u32 count and characters);
// from version 3 the shape's body (ObjectShapeEditionData.h). Neither the accept flags (the object
// sets them when it makes the record) nor the layer (the scene's edition data) is stored here.

#include "EditionLevel/Object/ObjectShapeEditionData.h"
#include "LowLevel/Core/String.h"

namespace Veldra::EngineCore {

class File;

class ObjectEditionData {
public:
  enum AcceptFlag : unsigned short {
    kAcceptTranslationX = 0x001,
    kAcceptTranslationY = 0x002,
    kAcceptTranslationZ = 0x004,
    kAcceptRotationX = 0x008,
    kAcceptRotationY = 0x010,
    kAcceptRotationZ = 0x020,
    kAcceptScaleX = 0x040,
    kAcceptScaleY = 0x080,
    kAcceptScaleZ = 0x100,
    kAcceptAllTransforms = 0x1FF,  // translation, rotation and scale, each on x, y and z
    kForceUniformScale = 0x200,
  };
  enum Flag : unsigned int { kFlagSelected = 0x1, kFlagImplicitlySelected = 0x2, kFlagImported = 0x4 };
  static constexpr unsigned char kVersion = 3;
  static constexpr unsigned short kNoLayer = 0xFFFF;

  ObjectEditionData() : sName("Unknown") {}

  String const& GetName() const { return sName; }
  void SetName(String const& sNewName) { sName = sNewName; }

  bool IsSelected() const { return (iFlags & kFlagSelected) != 0; }
  bool IsImplicitlySelected() const { return (iFlags & kFlagImplicitlySelected) != 0; }
  // Selecting sets bit 1 too when implicitly, and leaves it otherwise; unselecting clears both.
  void SetSelected(bool bSelected, bool bImplicitly);
  bool IsImported() const { return (iFlags & kFlagImported) != 0; }
  void SetImported(bool bImported);
  unsigned int GetFlags() const { return iFlags; }
  void SetFlags(unsigned int iBits) { iFlags = iBits; }
  unsigned short GetLayer() const { return iLayer; }

  unsigned short GetAcceptFlags() const { return iAcceptFlags; }
  void SetAcceptFlags(unsigned short iBits) { iAcceptFlags = iBits; }
  bool AcceptTranslationX() const { return Accepts(kAcceptTranslationX); }
  bool AcceptTranslationY() const { return Accepts(kAcceptTranslationY); }
  bool AcceptTranslationZ() const { return Accepts(kAcceptTranslationZ); }
  bool AcceptRotationX() const { return Accepts(kAcceptRotationX); }
  bool AcceptRotationY() const { return Accepts(kAcceptRotationY); }
  bool AcceptRotationZ() const { return Accepts(kAcceptRotationZ); }
  bool AcceptScaleX() const { return Accepts(kAcceptScaleX); }
  bool AcceptScaleY() const { return Accepts(kAcceptScaleY); }
  bool AcceptScaleZ() const { return Accepts(kAcceptScaleZ); }
  bool ForceUniformScale() const { return Accepts(kForceUniformScale); }
  void SetAcceptTranslationX(bool b) { SetAccept(kAcceptTranslationX, b); }
  void SetAcceptTranslationY(bool b) { SetAccept(kAcceptTranslationY, b); }
  void SetAcceptTranslationZ(bool b) { SetAccept(kAcceptTranslationZ, b); }
  void SetAcceptRotationX(bool b) { SetAccept(kAcceptRotationX, b); }
  void SetAcceptRotationY(bool b) { SetAccept(kAcceptRotationY, b); }
  void SetAcceptRotationZ(bool b) { SetAccept(kAcceptRotationZ, b); }
  void SetAcceptScaleX(bool b) { SetAccept(kAcceptScaleX, b); }
  void SetAcceptScaleY(bool b) { SetAccept(kAcceptScaleY, b); }
  void SetAcceptScaleZ(bool b) { SetAccept(kAcceptScaleZ, b); }
  void SetForceUniformScale(bool b) { SetAccept(kForceUniformScale, b); }

  ObjectShapeEditionData* GetShapeEditionData() { return &oShapeEditionData; }
  ObjectShapeEditionData const* GetShapeEditionData() const { return &oShapeEditionData; }

  // Reads what the version and the caller's section hold (within the section: a field cut short is
  // left as it was). True.
  bool Load(File& oFile);
  bool Save(File& oFile) const;
  // Everything, then the copy is neither selected nor imported.
  bool Copy(ObjectEditionData const& oOther);

protected:
  // The scene's edition manager keeps the layers.
  friend class SceneEditionManager;
  void SetLayer(unsigned short iNewLayer) { iLayer = iNewLayer; }

private:
  bool Accepts(unsigned short iBit) const { return (iAcceptFlags & iBit) != 0; }
  void SetAccept(unsigned short iBit, bool b) { iAcceptFlags = b ? (iAcceptFlags | iBit) : (iAcceptFlags & ~iBit); }

  unsigned short iAcceptFlags = 0;
  unsigned short iLayer = kNoLayer;
  unsigned int iFlags = 0;
  String sName;
  ObjectShapeEditionData oShapeEditionData;
};

}  // namespace Veldra::EngineCore
