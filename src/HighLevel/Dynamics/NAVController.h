#pragma once
// The navigation controller of an object: its path through the scene's navigation graph.
//
// A stand-in until the controller's own subsystem lands: it is made empty, its Load skips its record
// section by the section's size and answers false (nothing of it is read), and its Save writes an
// empty section, so object records that carry one still load and the record stays well formed.

namespace Veldra::EngineCore {

class File;
class Object;

class NAVController {
public:
  NAVController() = default;
  NAVController(NAVController const&) = delete;
  NAVController& operator=(NAVController const&) = delete;
  virtual ~NAVController() = default;

  Object* GetObject() const { return pObject; }
  void SetObject(Object* pOwner) { pObject = pOwner; }

  bool RunOneFramePathFinding(float /*fElapsedSeconds*/) { return true; }
  // Nothing reserved yet. True.
  bool Reinit() { return true; }
  // Skips the record's section; false: nothing of it is kept.
  bool Load(File& oFile, unsigned char iVersion);
  // An empty section. True.
  bool Save(File& oFile) const;
  // Nothing to copy yet. True.
  bool Copy(NAVController const* pOther);

private:
  Object* pObject = nullptr;  // the owner; not owned
};

}  // namespace Veldra::EngineCore
