// Fuzz target of HUD action command lists: the input's bytes become the command list of an action
// of a small tree (every kind of element, a container with a child, a second action, a timer), which
// is called and run for frames, calls and is called by the second one, and runs on after one of its
// elements and the second action are destroyed. A pointer argument is written as the tag 10 and a
// byte choosing one of the tree's items (or an address that names none): the list gets that item's
// address, so that commands reach real items as well as stale and made-up ones.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "FuzzKernel.h"
#include "HighLevel/Hud/HUDAction.h"
#include "HighLevel/Hud/HUDElement.h"
#include "HighLevel/Hud/HUDTimer.h"
#include "HighLevel/Hud/HUDTree.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/Memory.h"
#include "LowLevel/Core/String.h"

using namespace Veldra::EngineCore;

namespace {

void Quiet(int, char const*) {}

// The input with each pointer tag's choice byte replaced by the chosen address.
void Build(HUDAction* pAction, std::uint8_t const* pData, std::size_t iSize, std::vector<void const*> const& aItems) {
  for (std::size_t i = 0; i < iSize; ++i) {
    if (pData[i] == HUDAction::kTagPointer && i + 1 < iSize) {
      pAction->CommandWrite_Pointer(aItems[pData[i + 1] % aItems.size()]);
      ++i;
      continue;
    }
    pAction->CommandWrite_Command(pData[i]);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Veldra::Fuzzing::StartEditorKernel();
  Log::SetWarningCallback(&Quiet);
  Log::SetMessageCallback(&Quiet);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  HUDTree* pTree = nullptr;
  if (!NewObject(pTree)) std::abort();
  std::vector<void const*> aItems;
  HUDElement* pContainer = pTree->CreateElement(HUDElement::kTypeContainer, "box");
  aItems.push_back(pContainer);
  for (unsigned char iType : {HUDElement::kTypeButton, HUDElement::kTypeList, HUDElement::kTypeLabel,
                              HUDElement::kTypeEdit, HUDElement::kTypeProgress, HUDElement::kTypeSlider,
                              HUDElement::kTypeCheck, HUDElement::kTypeMovie}) {
    HUDElement* p = pTree->CreateElement(iType, nullptr);
    if (!p) std::abort();
    aItems.push_back(p);
  }
  HUDElement* pChild = pTree->CreateElement(HUDElement::kTypePicture, "child");
  pContainer->ContainerAddChild(pChild);
  aItems.push_back(pChild);
  auto* pList = static_cast<HUDElement*>(const_cast<void*>(aItems[2]));
  pList->ListAddItem(String("one"), nullptr);
  pList->ListAddItem(String("two"), nullptr);
  pList->ListSelectItemAt(1, true);
  HUDAction* pMain = pTree->CreateAction("main");
  HUDAction* pOther = pTree->CreateAction("other");
  HUDTimer* pTimer = pTree->CreateTimer("tick");
  if (!pMain || !pOther || !pTimer) std::abort();
  pTimer->SetOnTickAction(pOther);
  aItems.push_back(pMain);
  aItems.push_back(pOther);
  aItems.push_back(pTimer);
  aItems.push_back(nullptr);
  aItems.push_back(&aItems);  // an address of nothing the tree has

  Build(pMain, data, size, aItems);
  Build(pOther, data, size / 2, aItems);
  pMain->PushCallArgumentString("text");
  pMain->PushCallArgumentPointer(pList);
  pMain->SetRegisterAsNumber(2, 1.5f);
  pTree->CallAction(pMain);
  for (int i = 0; i < 6; ++i) pTree->RunOneFrame(0.1f);
  pTree->DestroyElement(pChild);
  pTree->DestroyAction(pOther);
  pTree->CallAction(pMain);
  for (int i = 0; i < 6; ++i) pTree->RunOneFrame(0.25f);
  pTree->PauseAllActions();
  pTree->RunOneFrame(5.0f);
  pTree->ResumeAllActions();
  pTree->RunOneFrame(5.0f);
  pTree->CheckValidity();
  pTree->Release();
  return 0;
}
