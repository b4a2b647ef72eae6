#pragma once
// The sound controller of an object: its sound bank and the channels it plays.
//
// A stand-in until the controller's own subsystem lands: it is made empty, its Load skips its record
// section by the section's size and answers false (nothing of it is read), and its Save writes an
// empty section, so object records that carry one still load and the record stays well formed.

namespace Veldra::EngineCore {

class File;
class Object;
class SoundBank;

class SoundController {
public:
  SoundController() = default;
  SoundController(SoundController const&) = delete;
  SoundController& operator=(SoundController const&) = delete;
  virtual ~SoundController() = default;

  Object* GetObject() const { return pObject; }
  void SetObject(Object* pOwner) { pObject = pOwner; }

  // No bank yet: null, so a loaded object drops the controller as one without a bank.
  SoundBank* GetSoundBank() const { return nullptr; }
  bool RunOneFrame(float /*fElapsedSeconds*/) { return true; }
  // Nothing plays yet. True.
  bool Reinit() { return true; }
  // Told after the attributes when the object's placement changed.
  virtual void OnObjectUpdate() {}
  // Skips the record's section; false: nothing of it is kept.
  bool Load(File& oFile, unsigned char iVersion);
  // An empty section. True.
  bool Save(File& oFile) const;
  // Nothing to copy yet. True.
  bool Copy(SoundController const* pOther);

private:
  Object* pObject = nullptr;  // the owner; not owned
};

}  // namespace Veldra::EngineCore
