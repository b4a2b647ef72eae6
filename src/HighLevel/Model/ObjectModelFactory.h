#pragma once
// The factory of object models: the list of the models in use, which hold no reference of the list
// (a model leaves it when its last reference goes), and the root folder of model files. The kernel
// owns the one factory.

#include "LowLevel/Core/Array.h"
#include "LowLevel/Core/String.h"

namespace Veldra::EngineCore {

class ObjectModel;

class ObjectModelFactory {
public:
  static constexpr char const kDefaultRootDirectory[] = "Models/";

  // Root folder "Models/"; writes "Object Model Factory created\n" to the debugger output.
  ObjectModelFactory();
  // Forgets the list without releasing the models; writes "Object Model Factory destroyed\n".
  ~ObjectModelFactory();
  ObjectModelFactory(ObjectModelFactory const&) = delete;
  ObjectModelFactory& operator=(ObjectModelFactory const&) = delete;

  String const& GetRootDirectory() const { return sRootDirectory; }
  void SetRootDirectory(String const& sDirectory) { sRootDirectory = sDirectory; }

  // The listed model of that name with one more reference, else the model loaded from its file;
  // null for an empty name and, with the warning "Cannot load object model '%s'" (category 0), when
  // none can be had. The caller owns one reference.
  ObjectModel* GetObjectModel(String const& sName);
  bool IsObjectModelLoaded(String const& sName) const { return SearchObjectModel(sName) != nullptr; }
  // A new listed, ready model with one reference and a default object of the type; unnamed. Null,
  // with the warning "Cannot allocate memory for a model object" (category 0), when memory runs out.
  ObjectModel* CreateObjectModel(unsigned int iType);
  // A new model (CreateObjectModel(0)) with the source's ready flag, values, name and a copy of its
  // default object; null when it cannot be made.
  ObjectModel* CloneObjectModel(ObjectModel const* pSource);
  unsigned int GetObjectModelCount() const { return aModels.GetCount(); }

  // The listed models and their reference counts, as messages of category 0.
  void DumpContent() const;

protected:
  friend class ObjectModel;

  // The first listed model of that name (equal length and bytes); no reference is added.
  ObjectModel* SearchObjectModel(String const& sName) const;
  // A listed model from its file. Null without a message when the file cannot be opened; a file whose
  // tag or version is refused still answers the listed model, with whatever was read. An empty name
  // logs "Trying to load a model with an empty name" (category 0); a name that would leave the pack's
  // folders logs "Bad object model name ( '%s' )" (category 3).
  ObjectModel* LoadObjectModel(String const& sName);
  bool AddObjectModel(ObjectModel* pModel) { return aModels.Add(pModel) != Array<ObjectModel*>::kInvalidIndex; }
  bool RemoveObjectModel(ObjectModel* pModel) { return aModels.Remove(pModel); }

private:
  Array<ObjectModel*> aModels;  // not counted
  String sRootDirectory;
};

}  // namespace Veldra::EngineCore
