// Physics in the demo: "collider MESH MATERIAL X Y Z" places a still shape that is part of the
// scene's static collision world (the floor the crates land on), and "crate TAG MATERIAL SIDE X Y Z"
// a box of that side with a rigid body of mass 1, which the scene's world lets fall from where it is
// placed. The tag names the crate for the demo check.

#include "VoxDemo.h"

#include "HighLevel/Dynamics/DYNController.h"

namespace VoxDemo {
namespace {

bool ColliderLine(Build& oBuild, Line const& oLine) {
  float a[3];
  if (oLine.Size() != 6 || !Numbers(oLine, 3, 3, a)) return oBuild.Bad(oLine, "collider MESH MATERIAL X Y Z");
  Object* pObject = oBuild.MakeShape(oLine, oLine[1], oLine[2], Vector3(a[0], a[1], a[2]));
  if (pObject && !pObject->CreateColliderAttributes()) {
    pObject->Release();
    return oBuild.Bad(oLine, "the collider is refused");
  }
  return oBuild.Add(pObject);
}

bool CrateLine(Build& oBuild, Line const& oLine) {
  float a[4];
  if (oLine.Size() != 7 || !Numbers(oLine, 3, 4, a) || a[0] <= 0.0f) {
    return oBuild.Bad(oLine, "crate TAG MATERIAL SIDE X Y Z (a side above 0)");
  }
  // The shared box mesh is of side 1: the object's scale gives the crate its side.
  Object* pObject = oBuild.MakeShape(oLine, "DemoBox", oLine[2], Vector3(a[1], a[2], a[3]));
  if (!pObject) return false;
  pObject->GetTransform().SetScale(Vector3(a[0]));
  pObject->Update(true);
  bool const bBody = pObject->CreateDYNController();
  if (bBody) {
    DYNController* pBody = pObject->GetDYNController();
    pBody->CreateBoxBody(Vector3(a[0]));
    pBody->SetMass(1.0f);
    pBody->SetFriction(0.8f);
    pBody->EnableDynamics(true);
    pBody->EnableCollisions(true);
  }
  bool const bDone = oBuild.Add(pObject, oLine[1]) && bBody;
  return bDone || oBuild.Bad(oLine, "the crate is not placed");
}

LineKinds::Registration const oKinds({
    {"collider", Phase::kScene, &ColliderLine},
    {"crate", Phase::kScene, &CrateLine},
});

}  // namespace
}  // namespace VoxDemo
