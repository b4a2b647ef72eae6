// Shapes and object models: "shape MESH MATERIAL X Y Z" places a still shape; "model NAME MESH
// MATERIAL AIMODEL" saves an object model of a shape run by the AI model, and "object MODEL X Y Z"
// places an object of it.

#include "VoxDemo.h"

#include "HighLevel/AI/AIController.h"
#include "HighLevel/Model/ObjectModelFactory.h"
#include "HighLevel/Object/ObjectFactory.h"

namespace VoxDemo {
namespace {

bool ShapeLine(Build& oBuild, Line const& oLine) {
  float a[3];
  if (oLine.Size() != 6 || !Numbers(oLine, 3, 3, a)) return oBuild.Bad(oLine, "shape MESH MATERIAL X Y Z");
  return oBuild.Add(oBuild.MakeShape(oLine, oLine[1], oLine[2], Vector3(a[0], a[1], a[2])));
}

bool ModelLine(Build& oBuild, Line const& oLine) {
  if (oLine.Size() != 5 || !oBuild.oAIModels.count(oLine[4])) return oBuild.Bad(oLine, "model NAME MESH MATERIAL AIMODEL");
  Object* pObject = oBuild.MakeShape(oLine, oLine[2], oLine[3], Vector3(0.0f));
  bool bDone = pObject && pObject->CreateAIController() && pObject->GetAIController()->AddAIInstance(oBuild.oAIModels[oLine[4]]);
  ObjectModel* pModel = bDone ? oBuild.oKernel.GetObjectModelFactory()->CreateObjectModel(0) : nullptr;
  if (pModel) {
    pModel->SetName(String(oLine[1].c_str()));
    bDone = pModel->UpdateDefaultObject(pObject) && pModel->SaveToDisk();
    oBuild.oObjectModels[oLine[1]] = pModel;
  }
  if (pObject) pObject->Release();
  return bDone || oBuild.Bad(oLine, "the object model is not written");
}

bool ObjectLine(Build& oBuild, Line const& oLine) {
  float a[3];
  if (oLine.Size() != 5 || !oBuild.oObjectModels.count(oLine[1]) || !Numbers(oLine, 2, 3, a)) {
    return oBuild.Bad(oLine, "object MODEL X Y Z");
  }
  Object* pObject = oBuild.oKernel.GetObjectFactory()->CreateObject(oBuild.oObjectModels[oLine[1]], 0);
  if (pObject) {
    pObject->GetTransform().SetTranslation(Vector3(a[0], a[1], a[2]), Transform::kSpaceParent);
    pObject->Update(true);
  }
  return oBuild.Add(pObject) || oBuild.Bad(oLine, "no object of the model");
}

LineKinds::Registration const oKinds({
    {"shape", Phase::kScene, &ShapeLine},
    {"model", Phase::kScene, &ModelLine},
    {"object", Phase::kScene, &ObjectLine},
});

}  // namespace
}  // namespace VoxDemo
