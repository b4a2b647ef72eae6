#pragma once
// A named, counted prototype of an object: its default object (ID 0) is copied into every object
// made from the model. Models are made and listed by the kernel's object model factory; a model
// leaves that list when its last reference goes.
//
// Model file ("<pack folder>Models/<name>.mdo" under the work path): the tag "MDO" as a string, a
// u32 0, the version byte (5), a byte and a u16 0, value A and value B (u32 each, kept unread), in
// versions below 4 an old name, below 5 four old floats, then a section holding the default object's
// record (size 0: none).

#include "LowLevel/Core/Array.h"
#include "LowLevel/Core/String.h"
#include "LowLevel/Resource/RefCounter.h"
#include "LowLevel/Resource/ResourceRef.h"

namespace Veldra::EngineCore {

class File;
class Object;
class ObjectModelFactory;

class ObjectModel : public RefCounter {
public:
  static constexpr char const kFileTag[] = "MDO";
  static constexpr char const kFileExtension[] = "mdo";
  static constexpr unsigned char kFileVersion = 5;

  struct FileHeader {
    unsigned int iWord = 0;
    unsigned char iVersion = 0;
    unsigned char iByte = 0;
    unsigned short iShort = 0;
  };

  // Count 1, not ready, no name, no default object; made by the factory.
  ObjectModel() : bReady(false), iValueA(0), iValueB(0), pDefaultObject(nullptr) {}
  // Releases the default object.
  ~ObjectModel() override;
  ObjectModel(ObjectModel const&) = delete;
  ObjectModel& operator=(ObjectModel const&) = delete;

  // At zero the model leaves the kernel's factory and is destroyed.
  void Release() override;
  static ObjectModelFactory* GetFactory();

  String const& GetName() const { return sName; }
  void SetName(String const& sNewName) { sName = sNewName; }
  // The pack folder part of the name (up to its last slash).
  String ExtractPackName(bool bWithoutSlash) const { return sName.TrimAfterLastSlash(bWithoutSlash, true); }
  bool IsReady() const { return bReady; }
  unsigned int GetValueA() const { return iValueA; }
  unsigned int GetValueB() const { return iValueB; }
  // May be null.
  Object* GetDefaultObject() const { return pDefaultObject; }
  // "<work path><pack folder><root folder><last name part>.mdo".
  String BuildFilePath() const;

  // Reads the model file with the model's pack as the current pack. False, with a warning, when the
  // tag is foreign or the version is 0.
  bool Load(File& oFile);
  // Writes the file at kFileVersion; false when it cannot be opened or there is no default object.
  bool SaveToDisk();
  // Loads the model's file again; false when it cannot be opened or is refused.
  bool Reload();
  // Copies ready, the values, the name and the other's default object.
  bool Copy(ObjectModel const& oOther);
  // The object becomes the default object: copied in, at the origin of its parent space, turned to
  // the identity, not temporary, ID 0.
  bool UpdateDefaultObject(Object const* pObject);
  // Looks for sub-objects below the default object made from this model (a looping reference); with
  // bFix each is detached from the model, with the warning "Model '%s' had an integrity problem
  // (looping references): fixed." (category 3). False when one was found and not fixed.
  bool CheckIntegrity(bool bFix);

  bool SearchReferencedResources(int iType, Array<ResourceRef>& aFound, bool bOnlyModified,
                                 bool bSkipModelObjects) const;
  bool SearchReferencedObjectModels(unsigned int iType, Array<ObjectModel*>& aFound) const;

protected:
  friend class ObjectModelFactory;

  bool LoadHeader(File& oFile, FileHeader& oHeader);
  bool Load(File& oFile, unsigned char iVersion);
  bool LoadDefaultObject(File& oFile);
  bool Save(File& oFile);
  bool SaveDefaultObject(File& oFile);
  // Makes the default object of the type when there is none (ID 0, linked to this model); true
  // when the model has one afterwards.
  bool CreateDefaultObject(unsigned int iType);
  void DestroyDefaultObject();

private:
  bool bReady;
  unsigned int iValueA;
  unsigned int iValueB;
  String sName;
  Object* pDefaultObject;  // one counted reference
};

}  // namespace Veldra::EngineCore
