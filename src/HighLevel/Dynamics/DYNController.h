#pragma once
// The dynamics controller of an object: its rigid body, joints and force sums, stepped by the scene's dynamics manager.
//
// A stand-in until the controller's own subsystem lands: it is made empty, its Load skips its record
// section by the section's size and answers false (nothing of it is read), and its Save writes an
// empty section, so object records that carry one still load and the record stays well formed.

namespace Veldra::EngineCore {

class File;
class Object;

class DYNController {
public:
  DYNController() = default;
  DYNController(DYNController const&) = delete;
  DYNController& operator=(DYNController const&) = delete;
  virtual ~DYNController() = default;

  Object* GetObject() const { return pObject; }
  void SetObject(Object* pOwner) { pObject = pOwner; }

  // Nothing moves yet. True.
  bool Reinit() { return true; }
  // Skips the record's section; false: nothing of it is kept.
  bool Load(File& oFile, unsigned char iVersion);
  // An empty section. True.
  bool Save(File& oFile) const;
  // Nothing to copy yet. True.
  bool Copy(DYNController const* pOther);

private:
  Object* pObject = nullptr;  // the owner; not owned
};

}  // namespace Veldra::EngineCore
