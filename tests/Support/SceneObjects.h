#pragma once
// Objects the picture tests place in a scene of a running kernel: made by the kernel's object
// factory, visible, placed in their parent's frame and added to the scene, which then holds them.

#include <gtest/gtest.h>

#include "HighLevel/Object/Object.h"
#include "HighLevel/Object/ObjectFactory.h"
#include "HighLevel/Scene/Scene.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Core/Vector3.h"

namespace Veldra::Testing {

// The object of that type at that place, updated before it enters the scene when asked.
inline EngineCore::Object* AddVisibleObject(EngineCore::Kernel& oKernel, EngineCore::Scene* pScene, unsigned int iType,
                                            EngineCore::Vector3 const& oAt, bool bUpdate) {
  EngineCore::Object* p = oKernel.GetObjectFactory()->CreateObject(iType, 0);
  p->SetVisible(true);
  p->GetTransform().SetTranslation(oAt, EngineCore::Transform::kSpaceParent);
  if (bUpdate) p->Update(true);
  EXPECT_TRUE(pScene->AddObject(p));
  p->Release();
  return p;
}

}  // namespace Veldra::Testing
