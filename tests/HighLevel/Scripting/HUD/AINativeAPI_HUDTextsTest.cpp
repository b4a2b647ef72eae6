// The native callbacks of the `hud` package for labels, edit boxes, check boxes and buttons, as rows
// through the harness plug-in's table in a running game: the four kinds share their text fields
// whatever form sets them, heights and spacings are in percent, bytes and the edit box's maximum
// keep their low bits, an equal text changes nothing, icons and actions are set, cleared or kept by
// name and handle, and each of the three shared callbacks fills all of its slots.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "HighLevel/AI/Handle.h"
#include "HighLevel/Game/GamePlayer.h"
#include "HighLevel/Hud/HUDAction.h"
#include "HighLevel/Hud/HUDElement.h"
#include "HighLevel/Hud/HUDTree.h"
#include "HighLevel/Scripting/HUD/AINativeAPI_HUD.h"
#include "HighLevel/Scripting/NativeRowsGame.h"
#include "LowLevel/Graphics/GFXFont.h"
#include "LowLevel/Graphics/GFXTexture.h"
#include "LowLevel/Resource/ResourceFactory.h"

namespace Veldra::EngineCore::ScriptTesting {
namespace {

class AINativeAPI_HUDTextsTest : public NativeRowsGame {
protected:
  void SetUp() override {
    NativeRowsGame::SetUp();
    ASSERT_NO_FATAL_FAILURE(Play(ModelRecipe(ModelRecipe::Handlers{{"onInit", "NativeLevel.lua"}})));
    pTree = pGame->GetCurrentPlayer()->GetHUDTree();
    ASSERT_NE(pTree, nullptr);
    pLabel = pTree->CreateElement(HUDElement::kTypeLabel, nullptr);
    pEdit = pTree->CreateElement(HUDElement::kTypeEdit, nullptr);
    pCheck = pTree->CreateElement(HUDElement::kTypeCheck, nullptr);
    pButton = pTree->CreateElement(HUDElement::kTypeButton, nullptr);
    pAction = pTree->CreateAction(nullptr);
    ASSERT_TRUE(pLabel && pEdit && pCheck && pButton && pAction);
    oNames = {{"lab", H(Handle::kKindHUDComponent, pLabel)},   {"edi", H(Handle::kKindHUDComponent, pEdit)},
              {"chk", H(Handle::kKindHUDComponent, pCheck)},   {"btn", H(Handle::kKindHUDComponent, pButton)},
              {"act", H(Handle::kKindHUDAction, pAction)}};
  }

  HUDTree* pTree = nullptr;
  HUDElement* pLabel = nullptr;
  HUDElement* pEdit = nullptr;
  HUDElement* pCheck = nullptr;
  HUDElement* pButton = nullptr;
  HUDAction* pAction = nullptr;
  std::map<std::string, std::string> oNames;
};

TEST_F(AINativeAPI_HUDTextsTest, TheKindsShareTheirTextFieldsInPercentAndLowBits) {
  Resource* pGlyphs = oKernel.GetResourceFactory()->CreatePersistantResource(Resource::kTypeFont, "Glyphs");
  ASSERT_NE(pGlyphs, nullptr);
  EXPECT_EQ(Rows("hud.setLabelText | $lab, \"Score\" | |\n"
                 "hud.getButtonText | $lab | \"Score\" |\n"
                 "hud.setButtonText | $lab, 42 | |\n"
                 "hud.getEditText | $lab | \"42\" |\n"
                 "hud.setCheckText | $chk, true | |\n"
                 "hud.getCheckText | $chk | \"\" |\n"
                 "hud.setCheckTextHeight | $chk, 30 | |\n"
                 "hud.getCheckTextHeight | $chk | 30 | 0.0001\n"
                 "hud.setEditTextLetterSpacing | $edi, 12.5 | |\n"
                 "hud.getLabelTextLetterSpacing | $edi | 12.5 | 0.0001\n"
                 "hud.setButtonTextLineSpacing | $btn, -5 | |\n"
                 "hud.getButtonTextLineSpacing | $btn | -5 | 0.0001\n"
                 "hud.setLabelTextCase | $lab, 257 | |\n"
                 "hud.getLabelTextCase | $lab | 1 |\n"
                 "hud.setButtonTextAlignment | $btn, 258, -1 | |\n"
                 "hud.getCheckTextAlignment | $btn | 2, 255 |\n"
                 "hud.setEditTextEncoding | $edi, 1.9 | |\n"
                 "hud.getEditTextEncoding | $edi | 1 |\n"
                 "hud.setCheckTextDirection | $chk, 511 | |\n"
                 "hud.getCheckTextDirection | $chk | 255 |\n"
                 "hud.setEditTextMaxLength | $edi, 70000 | |\n"
                 "hud.getEditTextMaxLength | $edi | 4464 |\n"
                 // Any value but nil and false is true.
                 "hud.setEditSecure | $edi, 0 | |\n"
                 "hud.isEditSecure | $edi | true |\n"
                 "hud.setCheckState | $chk, \"\" | |\n"
                 "hud.getCheckState | $chk | true |\n"
                 "hud.setLabelFont | $lab, \"NoSuchFont\" | false |\n"
                 "hud.setLabelFont | $lab, \"Glyphs\" | true |\n"
                 "hud.getButtonFontName | $lab | \"Glyphs\" |\n"
                 "hud.setCheckFont | $lab, \"NoSuchFont\" | false |\n"
                 "hud.getEditFontName | $lab | \"Glyphs\" |\n"
                 "hud.setButtonFont | $lab, \"\" | true |\n"
                 "hud.getLabelFontName | $lab | \"\" |\n",
                 oNames),
            "");
  EXPECT_FLOAT_EQ(pCheck->GetTextHeight(), 0.3f);
  EXPECT_FLOAT_EQ(pEdit->GetTextLetterSpacing(), 0.125f);
  EXPECT_EQ(pLabel->GetTextCase(), 1);
  EXPECT_EQ(pButton->GetTextHorizontalAlignment(), 2);
  EXPECT_EQ(pButton->GetTextVerticalAlignment(), 255);
  EXPECT_EQ(pEdit->EditGetTextMaxChars(), 4464);
  EXPECT_TRUE(pCheck->CheckIsChecked());
  EXPECT_EQ(pLabel->GetFont(), nullptr);
  pGlyphs->Release();
}

// An equal text changes nothing: the edit box's caret, which a new text puts at its end, stays where
// it was put. Only the edit form cuts the text to the maximum, and only later texts.
TEST_F(AINativeAPI_HUDTextsTest, AnEqualTextChangesNothingAndOnlyTheEditFormCuts) {
  EXPECT_EQ(Rows("hud.setEditText | $edi, \"abcdef\" | |\n"
                 "hud.setEditTextMaxLength | $edi, 3 | |\n"
                 "hud.getEditText | $edi | \"abcdef\" |\n",
                 oNames),
            "");
  EXPECT_EQ(pEdit->EditGetCursorPos(), 6);
  pEdit->EditSetCursorPos(2);
  EXPECT_EQ(Rows("hud.setEditText | $edi, \"abcdef\" | |\n", oNames), "");
  EXPECT_EQ(pEdit->EditGetCursorPos(), 2) << "the same text is not set again";
  EXPECT_EQ(Rows("hud.setEditText | $edi, \"uvwxyz\" | |\n"
                 "hud.getEditText | $edi | \"uvw\" |\n"
                 "hud.setLabelText | $edi, \"uvwxyz\" | |\n"
                 "hud.getEditText | $edi | \"uvwxyz\" |\n"
                 "hud.setLabelText | $lab, \"1\" | |\n"
                 "hud.setLabelText | $lab, \"1\" | |\n"
                 "hud.setLabelText | $lab, \"2\" | |\n"
                 "hud.getLabelText | $lab | \"2\" |\n"
                 "hud.setLabelText | $lab, nil | |\n"
                 "hud.getLabelText | $lab | \"\" |\n",
                 oNames),
            "");
  EXPECT_EQ(pEdit->EditGetCursorPos(), 3);
}

// Two empty names clear both icons and answer false; a name that finds nothing keeps its icon.
TEST_F(AINativeAPI_HUDTextsTest, CheckIconsAreSetClearedOrKeptByName) {
  ResourceFactory* pFactory = oKernel.GetResourceFactory();
  auto* pSkin = static_cast<GFXTexture*>(pFactory->CreatePersistantResource(Resource::kTypeTexture, "Skin"));
  auto* pOther = static_cast<GFXTexture*>(pFactory->CreatePersistantResource(Resource::kTypeTexture, "Other"));
  ASSERT_TRUE(pSkin && pOther);
  pCheck->CheckSetCheckedIcon(pSkin);
  pCheck->CheckSetUncheckedIcon(pSkin);
  EXPECT_EQ(Rows("hud.setCheckIcons | $chk, \"\", \"\" | false |\n", oNames), "");
  EXPECT_EQ(pCheck->CheckGetCheckedIcon(), nullptr);
  EXPECT_EQ(pCheck->CheckGetUncheckedIcon(), nullptr);

  pCheck->CheckSetCheckedIcon(pOther);
  EXPECT_EQ(Rows("hud.setCheckIcons | $chk, \"NoSuchIcon\", \"Skin\" | true |\n", oNames), "");
  EXPECT_EQ(pCheck->CheckGetCheckedIcon(), pOther);
  EXPECT_EQ(pCheck->CheckGetUncheckedIcon(), pSkin);
  EXPECT_EQ(Rows("hud.setCheckIcons | $chk, \"Skin\", \"NoSuchIcon\" | true |\n"
                 "hud.setCheckIcons | $chk, \"NoSuchIcon\", nil | false |\n",
                 oNames),
            "");
  EXPECT_EQ(pCheck->CheckGetCheckedIcon(), pSkin);
  EXPECT_EQ(pCheck->CheckGetUncheckedIcon(), nullptr);
  pOther->Release();
  pSkin->Release();
}

// An action handle that does not resolve, nil, another kind's or none, keeps the slot's action;
// checking the box runs nothing.
TEST_F(AINativeAPI_HUDTextsTest, ActionsAreSetAndKeptWhenTheHandleNamesNone) {
  EXPECT_EQ(Rows("hud.setButtonOnClickAction | $btn, $act | |\n"
                 "hud.setButtonOnClickAction | $btn, nil | |\n"
                 "hud.setButtonOnClickAction | $btn, $lab | |\n"
                 "hud.setButtonOnClickAction | $btn, h100000 | |\n"
                 "hud.setButtonOnClickedAction | $lab, $act | |\n"
                 "hud.setEditOnChangedAction | $edi, $act | |\n"
                 "hud.setEditOnChangedAction | $edi, nil | |\n"
                 "hud.setCheckOnCheckedAction | $chk, $act | |\n"
                 "hud.setCheckOnUncheckedAction | $chk, nil | |\n"
                 "hud.setCheckState | $chk, true | |\n",
                 oNames),
            "");
  EXPECT_EQ(pButton->ButtonGetOnClickAction(), pAction);
  EXPECT_EQ(pButton->ButtonGetOnClickedAction(), nullptr);
  EXPECT_EQ(pLabel->GetActionB(), pAction) << "the fields are shared: a label takes a button's action";
  EXPECT_EQ(pEdit->EditGetOnChangedAction(), pAction);
  EXPECT_EQ(pCheck->CheckGetOnCheckedAction(), pAction);
  EXPECT_EQ(pCheck->CheckGetOnUncheckedAction(), nullptr);
  EXPECT_FALSE(pAction->IsRunning());
}

// Slots 329 to 424 of the plug-in's table: one callback for each kind's antialiasing switch (the
// list's too), one for its query and one for its line count, and a callback of its own for every
// other slot.
TEST_F(AINativeAPI_HUDTextsTest, EachSharedCallbackFillsAllItsSlotsOfThePluginsTable) {
  auto pSlot = reinterpret_cast<VoxX::AICallback (*)(unsigned int)>(dlsym(pLibrary, "NativeHarnessSlot"));
  ASSERT_NE(pSlot, nullptr);
  struct Shared {
    VoxX::AICallback pCallback;
    std::vector<unsigned int> aSlots;
  } const aShared[] = {
      {&NativeHUD::EnableTextAntialiasing,
       {VoxX::kSlot_hud_enableLabelTextAntialiasing, VoxX::kSlot_hud_enableEditTextAntialiasing,
        VoxX::kSlot_hud_enableCheckTextAntialiasing, VoxX::kSlot_hud_enableButtonTextAntialiasing,
        VoxX::kSlot_hud_enableListTextAntialiasing}},
      {&NativeHUD::IsTextAntialiasingEnabled,
       {VoxX::kSlot_hud_isLabelTextAntialiasingEnabled, VoxX::kSlot_hud_isEditTextAntialiasingEnabled,
        VoxX::kSlot_hud_isCheckTextAntialiasingEnabled, VoxX::kSlot_hud_isButtonTextAntialiasingEnabled,
        VoxX::kSlot_hud_isListTextAntialiasingEnabled}},
      {&NativeHUD::GetTextTotalLineCount,
       {VoxX::kSlot_hud_getLabelTextTotalLineCount, VoxX::kSlot_hud_getEditTextTotalLineCount,
        VoxX::kSlot_hud_getCheckTextTotalLineCount, VoxX::kSlot_hud_getButtonTextTotalLineCount}},
  };
  for (Shared const& s : aShared) {
    for (unsigned int iSlot : s.aSlots) EXPECT_EQ(pSlot(iSlot), s.pCallback) << VoxX::kEngineFunctionNames[iSlot];
  }
  std::set<VoxX::AICallback> oDistinct;
  for (unsigned int i = VoxX::kSlot_hud_setLabelText; i <= VoxX::kSlot_hud_getButtonTextTotalLineCount; ++i) {
    EXPECT_NE(pSlot(i), nullptr) << VoxX::kEngineFunctionNames[i];
    oDistinct.insert(pSlot(i));
  }
  EXPECT_EQ(VoxX::kSlot_hud_getButtonTextTotalLineCount - VoxX::kSlot_hud_setLabelText + 1, 96);
  EXPECT_EQ(oDistinct.size(), 87u);
}

}  // namespace
}  // namespace Veldra::EngineCore::ScriptTesting
