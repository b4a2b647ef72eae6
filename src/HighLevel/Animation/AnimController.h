#pragma once
// The animation controller of an object: its animation bank and blend layers play skeletal clips.
//
// A stand-in until the controller's own subsystem lands: it is made empty, its Load skips its record
// section by the section's size and answers false (nothing of it is read), and its Save writes an
// empty section, so object records that carry one still load and the record stays well formed.

namespace Veldra::EngineCore {

class File;
class Object;
class AnimBank;

class AnimController {
public:
  AnimController() = default;
  AnimController(AnimController const&) = delete;
  AnimController& operator=(AnimController const&) = delete;
  virtual ~AnimController() = default;

  Object* GetObject() const { return pObject; }
  void SetObject(Object* pOwner) { pObject = pOwner; }

  // No bank yet: null, so a loaded object drops the controller as one without a bank.
  AnimBank* GetAnimBank() const { return nullptr; }
  bool RunOneFrame(float /*fElapsedSeconds*/, Object const* /*pCamera*/, bool /*bForce*/) { return true; }
  // Skips the record's section; false: nothing of it is kept.
  bool Load(File& oFile, unsigned char iVersion);
  // An empty section. True.
  bool Save(File& oFile) const;
  // Nothing to copy yet. True.
  bool Copy(AnimController const* pOther);

private:
  Object* pObject = nullptr;  // the owner; not owned
};

}  // namespace Veldra::EngineCore
