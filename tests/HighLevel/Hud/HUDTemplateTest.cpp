// HUD templates and their instances: a template saved and loaded back keeps every field; hand-made
// files of older versions take the defaults; repeated tags; damaged counts; instances with their
// tags, parents, timers, command lists and initial action; instantiating twice; the cursor kind.

#include "HighLevel/Hud/HUDTemplate.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <type_traits>
#include <vector>

#include "HighLevel/Hud/HUDAction.h"
#include "HighLevel/Hud/HUDCursor.h"
#include "HighLevel/Hud/HUDElement.h"
#include "HighLevel/Hud/HUDTimer.h"
#include "HighLevel/Hud/HUDTree.h"
#include "Kernel/KernelFixture.h"
#include "LowLevel/Core/Memory.h"
#include "LowLevel/Graphics/GFXFont.h"
#include "LowLevel/Graphics/GFXTexture.h"
#include "LowLevel/Resource/ResourceFactory.h"
#include "Support/MeshRecords.h"
#include "Support/TempFolder.h"

namespace Veldra::EngineCore {
namespace {

using Testing::F32;
using Testing::Header;
using Testing::Str;
using Testing::U32;

// Gives the two bytes of v, low byte first: 0x1234 becomes 34 12. The hand-made files use it for
// the action, command and timer counts, while the element count is a U32.
std::string U16(unsigned short v) { return std::string{char(v), char(v >> 8)}; }
// Puts the byte length of s in front of it as a U32, so an empty string tag inside a section still
// has its own encoding counted. The length is always right, so a bad count inside s is wrong on
// its own and not because the section is cut.
std::string Section(std::string const& s) { return U32(unsigned(s.size())) + s; }
std::string Color(unsigned int rgba) { return U32(rgba); }

// Fixture with a running kernel whose work path is a temporary folder, a HUD tree to instantiate
// into, and a list of resources to give back. Make and LoadFile put what they return into aHeld,
// so a test never releases those templates itself. A test that creates another resource either
// adds it to aHeld or releases it by hand.
class HUDTemplateTest : public KernelTesting::KernelTest {
protected:
  void SetUp() override {
    KernelTest::SetUp();
    ASSERT_TRUE(oKernel.Init(Kernel::kModePlayer));
    // The path is passed with a closing slash. LoadFile and the tests write through oTemp below
    // the same "work" folder, which is how the factory finds their files by resource name alone.
    oKernel.SetWorkPath((oTemp.Path("work") + "/").c_str());
    oTemp.MakeFolder("work/Resources/HUD");
    oTemp.MakeFolder("work/Resources/Cursors");
    pFactory = oKernel.GetResourceFactory();
    ASSERT_TRUE(NewObject(pTree));
  }
  void TearDown() override {
    // The tree goes first, then the held resources, and the base class comes last because the tree
    // and the resources were made while its kernel was up. Elements and descriptions hold counted
    // references to textures, so one Release here drops only the fixture's own reference.
    pTree->Release();
    for (Resource* p : aHeld) p->Release();
    aHeld.clear();
    KernelTest::TearDown();
  }
  // Creates an empty template under pName through the factory and keeps its reference for
  // TearDown. A null result is not stored and is passed on to the caller.
  HUDTemplate* Make(char const* pName) {
    auto* p = static_cast<HUDTemplate*>(pFactory->CreatePersistantResource(Resource::kTypeHUDTemplate, String(pName)));
    if (p) aHeld.push_back(p);
    return p;
  }
  // Writes sBytes as the .hud file of that name, then asks the factory for the resource by name,
  // so the bytes go through the real loader. Use a new name for each file in a test, since
  // templates loaded earlier are held until TearDown.
  HUDTemplate* LoadFile(std::string const& sName, std::string const& sBytes) {
    oTemp.Write("work/Resources/HUD/" + sName + ".hud", sBytes);
    auto* p = static_cast<HUDTemplate*>(pFactory->GetResource(Resource::kTypeHUDTemplate, sName.c_str()));
    if (p) aHeld.push_back(p);
    return p;
  }

  Kernel& oKernel = *Kernel::GetInstance();
  Testing::TempFolder oTemp;
  ResourceFactory* pFactory = nullptr;
  HUDTree* pTree = nullptr;
  // Owns one reference to each entry, released in order by TearDown. Null is never added.
  std::vector<Resource*> aHeld;
};

// The placement and looks both panels below take, each field off its default.
void FillPanelLooks(HUDTemplate::ElementDesc* pPanel) {
  pPanel->iOrigin = HUDElement::kOriginTopLeft;
  pPanel->vPosition = Vector2(-0.5f, 0.25f);
  pPanel->vSize = Vector2(1.5f, 0.75f);
  pPanel->iOpacity = 200;
  pPanel->iFillMode = 2;
  pPanel->iBlendMode = 1;
  pPanel->iShapeType = 1;
  pPanel->iZOrder = 30;
  pPanel->fRoundRectangleFactor = 0.2f;
  pPanel->oBackgroundColor = GFXColor(0x11223344u);
  pPanel->oForegroundColor = GFXColor(0x55667788u);
  pPanel->oBorderColor = GFXColor(0x99AABBCCu);
  pPanel->vImageOffset = Vector2(0.1f, 0.2f);
  pPanel->vImageScale = Vector2(2.0f, 3.0f);
}

// Fills a text block with values that mostly differ from one another, so that two swapped fields
// show up: heights and spacings are 0.7, 0.1 and 0.2, the alignments 2 and 4. The label, edit,
// check and button kinds each have a block of this type, which lets one helper serve all four.
void FillText(HUDTemplate::TextBlock& t, char const* pText) {
  t.sText = pText;
  t.fHeight = 0.7f;
  t.fLetterSpacing = 0.1f;
  t.fLineSpacing = 0.2f;
  t.iCase = 1;
  t.iEncoding = 1;
  t.iHAlign = 2;
  t.iVAlign = 4;
}

// Builds one element of each of eight kinds plus an action and a timer, saves, reloads and saves
// again. Equal bytes in the two files show that loading loses nothing that saving writes. A field
// that saving left out would be missing from both files, so the checks on single fields after that
// are needed as well.
TEST_F(HUDTemplateTest, SavedAndLoadedBackEveryVersion11FieldStays) {
  HUDTemplate* pTemplate = Make("Menu");
  ASSERT_NE(pTemplate, nullptr);
  HUDTemplate::ElementDesc* pPanel = pTemplate->CreateElement("panel", HUDElement::kTypeContainer);
  pPanel->iFlags = 0x7B;
  // Sets the top bit on top of the 0x7B assigned just before, giving 0x8000007B. The order
  // matters, since assigning iFlags afterwards would clear the bit again.
  pPanel->SetExpanded(true);
  FillPanelLooks(pPanel);
  pPanel->fRotation = 12.0f;
  pPanel->iWrapU = 0;
  pPanel->sOnGainFocus = "in";
  pPanel->sOnMouseLeave = "out";
  HUDTemplate::ElementDesc* pList = pTemplate->CreateElement("list", HUDElement::kTypeList);
  pList->sParent = "panel";
  pList->iListFlags = 0x2D;
  pList->fListTextHeight = 0.3f;
  pList->fListLineSpacing = 0.4f;
  pList->iListEncoding = 1;
  pList->fListRightMargin = 0.05f;
  pList->sListOnSelectionChanged = "pick";
  pList->fItemsHeight = 0.2f;
  pList->oOddColor = GFXColor(1u);
  pList->oScrollArrow = GFXColor(7u);
  pList->fScrollBarWidth = 0.1f;
  pList->fScrollArrowsHeight = 0.15f;
  FillText(pTemplate->CreateElement("label", HUDElement::kTypeLabel)->oLabel, "Hello");
  HUDTemplate::ElementDesc* pEdit = pTemplate->CreateElement("edit", HUDElement::kTypeEdit);
  FillText(pEdit->oEdit, "type");
  pEdit->sEditOnChanged = "changed";
  HUDTemplate::ElementDesc* pCheck = pTemplate->CreateElement("check", HUDElement::kTypeCheck);
  FillText(pCheck->oCheck, "ok");
  pCheck->sCheckOnChecked = "on";
  pCheck->sCheckOnUnchecked = "off";
  HUDTemplate::ElementDesc* pButton = pTemplate->CreateElement("button", HUDElement::kTypeButton);
  FillText(pButton->oButton, "Go");
  pButton->sButtonOnClick = "click";
  pButton->sButtonOnClicked = "clicked";
  HUDTemplate::ElementDesc* pProgress = pTemplate->CreateElement("bar", HUDElement::kTypeProgress);
  pProgress->iProgressValue = 64;
  pProgress->iProgressType = 3;
  HUDTemplate::ElementDesc* pSlider = pTemplate->CreateElement("slider", HUDElement::kTypeSlider);
  pSlider->iSliderType = 2;
  pSlider->iSliderMin = -10;
  pSlider->iSliderMax = 300;
  pSlider->iSliderValue = 42;
  pSlider->sSliderOnChanged = "slid";
  HUDTemplate::ActionDesc* pAction = pTemplate->CreateAction("click");
  // A command is kept in the template as text: a command number in angle brackets, then for each
  // argument its kind and length in brackets followed by that many characters. Here command 13 has
  // one argument of kind 1 that is 3 characters long, "500".
  pAction->aCommands.Add("<13><1,3>500");
  pAction->aCommands.Add("<24><6,5>click");
  pAction->sNote = "a note";
  pAction->SetExpanded(true);
  HUDTemplate::TimerDesc* pTimer = pTemplate->CreateTimer("tick");
  pTimer->iTickTime = 250;
  pTimer->sOnTick = "click";
  pTemplate->SetInitialAction("click");
  EXPECT_TRUE(pTemplate->HasBeenModified());

  ASSERT_TRUE(pTemplate->Save());
  // The first file is kept in memory because the second Save writes to the same path.
  std::string const sSaved = oTemp.Read("work/Resources/HUD/Menu.hud");
  // Reload replaces the template's content with what the file holds and clears the modified flag.
  // The descriptions are looked up by tag again below, and the pointers taken while building are
  // not used any more.
  ASSERT_TRUE(pTemplate->Reload());
  EXPECT_FALSE(pTemplate->HasBeenModified());
  ASSERT_TRUE(pTemplate->Save());
  EXPECT_EQ(oTemp.Read("work/Resources/HUD/Menu.hud"), sSaved);

  ASSERT_EQ(pTemplate->GetElementCount(), 8u);
  HUDTemplate::ElementDesc const* p = pTemplate->GetElement("panel");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->iFlags, 0x8000007Bu) << "the expanded flag is part of the flags";
  EXPECT_EQ(p->iOrigin, HUDElement::kOriginTopLeft);
  EXPECT_EQ(p->vPosition.y, 0.25f);
  EXPECT_EQ(p->fRotation, 12.0f);
  EXPECT_EQ(p->iBlendMode, 1);
  EXPECT_EQ(p->iZOrder, 30);
  EXPECT_EQ(p->fRoundRectangleFactor, 0.2f);
  EXPECT_EQ(p->oBorderColor.GetValue(), 0x99AABBCCu);
  EXPECT_EQ(p->vImageScale.y, 3.0f);
  EXPECT_EQ(p->iWrapU, 0);
  EXPECT_TRUE(p->sOnMouseLeave == "out");
  HUDTemplate::ElementDesc const* l = pTemplate->GetElement("list");
  EXPECT_TRUE(l->sParent == "panel");
  EXPECT_EQ(l->iListFlags, 0x2D);
  EXPECT_EQ(l->fListLineSpacing, 0.4f);
  EXPECT_EQ(l->oScrollArrow.GetValue(), 7u);
  EXPECT_EQ(l->fScrollArrowsHeight, 0.15f);
  // The check's block stands for the shared text fields. It is read from oCheck and not from
  // oLabel, because each kind saves its own block.
  HUDTemplate::TextBlock const& t = pTemplate->GetElement("check")->oCheck;
  EXPECT_TRUE(t.sText == "ok");
  EXPECT_EQ(t.iEncoding, 1);
  EXPECT_EQ(t.iVAlign, 4);
  EXPECT_TRUE(pTemplate->GetElement("button")->sButtonOnClick == "click");
  EXPECT_EQ(pTemplate->GetElement("slider")->iSliderMin, -10);
  EXPECT_EQ(pTemplate->GetElement("bar")->iProgressType, 3);
  HUDTemplate::ActionDesc const* a = pTemplate->GetAction("click");
  ASSERT_EQ(a->aCommands.GetCount(), 2u);
  EXPECT_TRUE(a->sNote == "a note");
  EXPECT_FALSE(a->IsExpanded()) << "an action's expanded flag lives in memory only";
  EXPECT_EQ(pTemplate->GetTimer("tick")->iTickTime, 250u);
  EXPECT_TRUE(pTemplate->GetInitialAction() == "click");
}

// A version-v file of one label "title" (with a list "rows" from version 1 on): the record fields
// of that version only, as an older authoring tool wrote them.
std::string OldFile(unsigned char v) {
  // Builds the part of a record that both kinds share, up to the event handler names. Each "if"
  // marks the version that brought a field in, and the field sits in the middle of the record. A
  // reader that tests the wrong version therefore shifts everything behind it, which the later
  // checks notice.
  auto common = [v](char const* pTag, unsigned char iType) {
    std::string r = Str(pTag) + char(iType) + Str("") + U32(3);
    if (v >= 5) r += char(HUDElement::kOriginLeft);
    r += F32(0.5f) + F32(0.0f) + F32(1.0f) + F32(0.5f) + F32(0.0f) + F32(0.0f) + char(255) + char(0);
    if (v >= 7) r += char(2);
    // One operand has to be a std::string. Two chars added together would give an int, and
    // appending that would store a single byte in place of two.
    r += char(0) + std::string(1, char(127));
    if (v >= 4) r += F32(0.3f);
    r += Color(0x102030FFu) + Color(0xFFFFFFFFu) + Color(0x000000FFu) + Str("");
    // Image offset, image scale and the two wrap modes, written with the same values that older
    // versions get by default. That is why the scale and wrap checks in the test expect 1 for
    // every version.
    if (v >= 11) r += F32(0) + F32(0) + F32(1) + F32(1) + char(1) + char(1);
    if (v >= 2) r += Str("") + Str("") + Str("") + Str("");
    return r;
  };
  std::string sLabel = common("title", HUDElement::kTypeLabel) + Str("Title") + F32(0.5f) + F32(0.05f);
  if (v >= 8) sLabel += F32(0.1f);
  // The case byte, then the encoding from version 11 on, then the horizontal and vertical
  // alignment. In version 10 the bytes are 0, 1, 0. A reader that wrongly expected an encoding
  // there would take the 1 for it and leave the horizontal alignment at 0.
  sLabel += char(0);
  if (v >= 11) sLabel += char(1);
  sLabel += char(1) + std::string(1, char(0));
  if (v >= 1) sLabel += Str("");
  std::string sList = common("rows", HUDElement::kTypeList) + char(1) + F32(0.5f) + F32(0.05f);
  if (v >= 8) sList += F32(0.1f);
  sList += char(0);
  if (v >= 11) sList += char(1);
  sList += F32(0) + F32(0) + Str("") + Str("") + F32(0.25f);
  if (v >= 6) {
    sList += Str("") + Str("");
    // One value for all seven colors is enough here, since the test only asks whether a color came
    // from the file or from the default. Which color goes to which field is checked by the tests
    // that use different values.
    for (int i = 0; i < 7; ++i) sList += Color(0x01020304u);
    for (int i = 0; i < 8; ++i) sList += Str("");
  }
  if (v >= 10) sList += F32(0.2f) + F32(0.3f);
  // One action with two command texts, the second of them empty. The loader is expected to drop
  // the empty one, so the count of 2 in the file becomes 1 in memory.
  std::string sActions = U16(1) + Str("act") + U16(2) + Str("<13><1,1>5") + Str("");
  if (v >= 9) sActions += Str("note");
  // Sections follow in a fixed order: initial action, elements, actions, timers. The list record
  // stands before the label, so a list read with the wrong length also spoils the label behind it.
  return Header("HUD", v) + Section(Str("act")) + Section(U32(2) + sList + sLabel) + Section(sActions) +
         Section(U16(1) + Str("timer") + U32(100) + Str("act"));
}

TEST_F(HUDTemplateTest, OlderVersionsTakeTheDefaultsOfTheFieldsTheyLack) {
  // These are the versions at which OldFile changes its layout. Version 3 is absent because its
  // bytes would differ from those of version 2 only in the header.
  for (unsigned char v : {1, 2, 4, 5, 6, 7, 8, 9, 10, 11}) {
    // The cast makes a failure message show the version as a number and not as a character.
    SCOPED_TRACE(int(v));
    HUDTemplate* pTemplate = LoadFile("Old" + std::to_string(v), OldFile(v));
    ASSERT_NE(pTemplate, nullptr);
    ASSERT_TRUE(pTemplate->IsReady());
    HUDTemplate::ElementDesc const* pLabel = pTemplate->GetElement("title");
    HUDTemplate::ElementDesc const* pList = pTemplate->GetElement("rows");
    ASSERT_NE(pLabel, nullptr);
    ASSERT_NE(pList, nullptr);
    // From here on each expectation has the file's value on one side of the version limit and the
    // default on the other. The file's value differs from the default in each of these pairs, so
    // taking the wrong one cannot pass.
    EXPECT_EQ(pLabel->iOrigin, v >= 5 ? HUDElement::kOriginLeft : HUDElement::kOriginCenter);
    EXPECT_EQ(pLabel->iBlendMode, v >= 7 ? 2 : 0);
    EXPECT_EQ(pLabel->fRoundRectangleFactor, v >= 4 ? 0.3f : 0.05f);
    EXPECT_EQ(pLabel->oLabel.fLineSpacing, v >= 8 ? 0.1f : 0.05f);
    EXPECT_EQ(pLabel->oLabel.iEncoding, v >= 11 ? 1 : 0);
    // Written as 1 in every version, but behind the optional line spacing and encoding, so it only
    // comes out right when both were read or skipped correctly.
    EXPECT_EQ(pLabel->oLabel.iHAlign, 1);
    EXPECT_TRUE(pLabel->oLabel.sText == "Title");
    EXPECT_EQ(pLabel->vImageScale.x, 1.0f);
    EXPECT_EQ(pLabel->iWrapV, 1);
    // Present in every version and placed just before the fields of version 6, so it shows that
    // the list record was read in step up to that point.
    EXPECT_EQ(pList->fItemsHeight, 0.25f);
    EXPECT_EQ(pList->oOddColor.GetValue(), v >= 6 ? 0x01020304u : 0x444444CCu);
    EXPECT_EQ(pList->oSelectedForeground.GetValue(), v >= 6 ? 0x01020304u : 0xFFFF00FFu);
    EXPECT_EQ(pList->oScrollArrow.GetValue(), v >= 6 ? 0x01020304u : 0x555555FFu);
    EXPECT_EQ(pList->fScrollBarWidth, v >= 10 ? 0.2f : 0.05f);
    HUDTemplate::ActionDesc const* pAction = pTemplate->GetAction("act");
    ASSERT_NE(pAction, nullptr);
    EXPECT_EQ(pAction->aCommands.GetCount(), 1u) << "empty command texts are dropped";
    EXPECT_TRUE(pAction->sNote == (v >= 9 ? "note" : ""));
    EXPECT_EQ(pTemplate->GetTimer("timer")->iTickTime, 100u);
  }
}

// Loads four picture records tagged "a", "a", "" and "a". A tag that is empty or already in use
// gets zeros appended until it is free: the second "a" becomes "a0", the empty one "0", and the
// last finds both "a" and "a0" taken and becomes "a00". No record is lost, so the count stays 4.
TEST_F(HUDTemplateTest, RepeatedAndEmptyTagsTakeZeros) {
  std::string sElements;
  for (char const* pTag : {"a", "a", "", "a"}) {
    // A whole version 11 record that is zero almost everywhere. The runs of zero bytes stand for
    // six floats, five single-byte fields, three colors, and finally four floats with two wrap
    // bytes. A picture has no part of its own after the handler names, so the next record starts
    // right there.
    sElements += Str(pTag) + char(HUDElement::kTypePicture) + Str("") + U32(1) + char(0) + std::string(24, '\0') +
                 std::string(5, '\0') + F32(0.05f) + std::string(12, '\0') + Str("") + std::string(18, '\0') +
                 Str("") + Str("") + Str("") + Str("");
  }
  std::string const sFile = Header("HUD", 11) + Section(Str("")) + Section(U32(4) + sElements) + Section(U16(0)) +
                            Section(U16(0));
  HUDTemplate* pTemplate = LoadFile("Dup", sFile);
  ASSERT_NE(pTemplate, nullptr);
  ASSERT_EQ(pTemplate->GetElementCount(), 4u);
  for (char const* pTag : {"a", "a0", "0", "a00"}) EXPECT_NE(pTemplate->GetElement(pTag), nullptr) << pTag;
}

// Each file is well formed apart from one count that promises more entries than its section has
// bytes for. The loader has to refuse the whole file, so the factory returns null and no
// half-filled template.
TEST_F(HUDTemplateTest, CountsPastTheBytesLeftAreRefused) {
  struct Case {
    char const* pName;
    std::string sBytes;
  };
  // The Elements case announces 0x10000000 records, about 268 million, in a section that ends
  // right after the count. The Commands case has its bad count one level deeper, inside a valid
  // action. Timers shows that a small number such as 9 is refused too when nothing follows it.
  Case const aCases[] = {
      {"Elements", Header("HUD", 11) + Section(Str("")) + Section(U32(0x10000000)) + Section(U16(0)) + Section(U16(0))},
      {"Actions", Header("HUD", 11) + Section(Str("")) + Section(U32(0)) + Section(U16(60000)) + Section(U16(0))},
      {"Commands", Header("HUD", 11) + Section(Str("")) + Section(U32(0)) + Section(U16(1) + Str("a") + U16(50000)) +
                       Section(U16(0))},
      {"Timers", Header("HUD", 11) + Section(Str("")) + Section(U32(0)) + Section(U16(0)) + Section(U16(9))},
  };
  for (Case const& c : aCases) {
    oTemp.Write(std::string("work/Resources/HUD/") + c.pName + ".hud", c.sBytes);
    Resource* p = pFactory->GetResource(Resource::kTypeHUDTemplate, c.pName);
    EXPECT_EQ(p, nullptr) << c.pName;
    // Only reached with a resource when the expectation above has failed. The reference is then
    // given back here, because this test does not go through LoadFile and aHeld.
    if (p) p->Release();
  }
}

// Parents are tags and not pointers, so removing "root" has to follow the names: "mid" names
// "root", "leaf" names "mid", and all three go. "other" names a parent that does not exist and is
// left alone until the template is saved.
TEST_F(HUDTemplateTest, RemovingAContainerRemovesItsDescendantsAndAnOrphanSavesWithoutParent) {
  HUDTemplate* pTemplate = Make("Tree");
  pTemplate->CreateElement("root", HUDElement::kTypeContainer);
  pTemplate->CreateElement("mid", HUDElement::kTypeContainer)->sParent = "root";
  pTemplate->CreateElement("leaf", HUDElement::kTypeLabel)->sParent = "mid";
  pTemplate->CreateElement("other", HUDElement::kTypeLabel)->sParent = "gone";
  // An empty tag creates nothing and returns null. This differs from loading, where an empty tag
  // in a file is replaced by "0".
  EXPECT_EQ(pTemplate->CreateElement("", HUDElement::kTypeLabel), nullptr);
  pTemplate->RemoveElement("root");
  EXPECT_EQ(pTemplate->GetElementCount(), 1u);
  ASSERT_TRUE(pTemplate->Save());
  // Save clears the unknown parent in the description in memory and not just in the written file.
  // Code that sets sParent must therefore create the parent element before saving, or the link is
  // gone.
  EXPECT_TRUE(pTemplate->GetElement("other")->sParent.IsEmpty());
}

// Each named scroll bar image setter of a description fills its own slot of the eight, and the
// template gives the reference back with the element.
TEST_F(HUDTemplateTest, ScrollBarImageNamesFillTheirOwnSlotsOfTheDescription) {
  using D = HUDTemplate::ElementDesc;
  // Pairs a named setter with the slot it should fill. The setters are held as pointers to members
  // so that one loop can test all eight in the same way.
  struct Row {
    void (D::*pSet)(GFXTexture*);
    unsigned char iSlot;
  };
  Row const aRows[] = {
      {&D::SetListScrollBarArrowTopImage, HUDElement::kScrollArrowTop},
      {&D::SetListScrollBarArrowBottomImage, HUDElement::kScrollArrowBottom},
      {&D::SetListScrollBarBackgroundTopImage, HUDElement::kScrollBackgroundTop},
      {&D::SetListScrollBarBackgroundMiddleImage, HUDElement::kScrollBackgroundMiddle},
      {&D::SetListScrollBarBackgroundBottomImage, HUDElement::kScrollBackgroundBottom},
      {&D::SetListScrollBarForegroundTopImage, HUDElement::kScrollForegroundTop},
      {&D::SetListScrollBarForegroundMiddleImage, HUDElement::kScrollForegroundMiddle},
      {&D::SetListScrollBarForegroundBottomImage, HUDElement::kScrollForegroundBottom},
  };
  GFXTexture* pSkin = nullptr;
  ASSERT_TRUE(NewObject(pSkin));
  HUDTemplate* pTemplate = Make("Skins");
  D* pList = pTemplate->CreateElement("list", HUDElement::kTypeList);
  // Each pass sets one slot, looks at all eight, and then passes null, which empties the slot and
  // returns the reference. Every row thus starts with eight empty slots and a count of 1. A setter
  // writing to a neighbor's slot fails both at its own index and at the other one.
  for (Row const& r : aRows) {
    (pList->*r.pSet)(pSkin);
    for (unsigned char i = 0; i < HUDElement::kScrollImageCount; ++i) {
      EXPECT_EQ(pList->apScrollImages[i], i == r.iSlot ? pSkin : nullptr) << int(r.iSlot) << " " << int(i);
    }
    EXPECT_EQ(pSkin->GetRefCount(), 2u);
    (pList->*r.pSet)(nullptr);
  }
  // The count is one past the last valid slot index. The call has to be ignored without taking a
  // reference, so the count stays at 1.
  pList->SetListScrollBarImage(HUDElement::kScrollImageCount, pSkin);
  EXPECT_EQ(pSkin->GetRefCount(), 1u) << "no ninth slot";
  pList->SetListScrollBarForegroundBottomImage(pSkin);
  // The image is still set at this point. Removing the element has to release it, which leaves
  // only the reference that the test got from NewObject.
  pTemplate->RemoveElement("list");
  EXPECT_EQ(pSkin->GetRefCount(), 1u);
  pSkin->Release();
}

// Follows one template through its whole life in a tree: items are created under "name.tag", tags
// in commands and handlers become pointers to the items of the same instance, and command texts
// become a byte list. It then instantiates again under the same name, adds a second instance, and
// destroys the first.
TEST_F(HUDTemplateTest, AnInstanceTagsItsItemsAndBuildsItsCommandLists) {
  HUDTemplate* pTemplate = Make("Hud");
  HUDTemplate::ElementDesc* pPanel = pTemplate->CreateElement("panel", HUDElement::kTypeContainer);
  pPanel->iOpacity = 255;
  pPanel->iZOrder = 127;
  pPanel->SetVisible(true);
  HUDTemplate::ElementDesc* pButton = pTemplate->CreateElement("ok", HUDElement::kTypeButton);
  pButton->sParent = "panel";
  pButton->iOpacity = 255;
  pButton->iZOrder = 127;
  pButton->sButtonOnClick = "move";
  // No action has this tag. The instance is still created, and the handler is expected to be null.
  pButton->sOnMouseEnter = "missing";
  HUDTemplate::ActionDesc* pMove = pTemplate->CreateAction("move");
  // Command 10 with five arguments: the element tagged "panel" (kind 4, 5 characters) and the
  // numbers 50, 50, 1 and 500 (kind 1). The length in front of each value tells where it ends, so
  // values need no separator.
  pMove->aCommands.Add("<10><4,5>panel<1,2>50<1,2>50<1,1>1<1,3>500");
  pMove->aCommands.Add("<13>");
  // This text and the next two are damaged in different ways: a length of 9 with one character
  // left, an argument header without its closing bracket, and a command number without brackets.
  // Each must vanish completely. A command byte left behind without its end mark would spoil the
  // list for the commands after it.
  pMove->aCommands.Add("<13><1,9>5");           // a value past the end: dropped whole
  pMove->aCommands.Add("<13><1,1");             // a cut header
  pMove->aCommands.Add("13<1,1>5");             // no command header
  // Mixes argument kinds: 5 names a timer, 6 an action, and 2 is a text. The action named here is
  // the one that holds the command, so its tag has to resolve while its own list is being built.
  pMove->aCommands.Add("<15><5,4>beat<6,4>move<3,1>7<8,2>14<9,3>abc<2,3>xyz");
  pTemplate->CreateTimer("beat")->iTickTime = 250;
  pTemplate->GetTimer("beat")->sOnTick = "move";
  pTemplate->SetInitialAction("move");

  ASSERT_TRUE(pTree->InstanciateTemplate(pTemplate, "p"));
  HUDElement* pPanelElement = pTree->GetElementFromTag("p.panel");
  HUDElement* pOk = pTree->GetElementFromTag("p.ok");
  HUDAction* pAction = pTree->GetActionFromTag("p.move");
  HUDTimer* pTimer = pTree->GetTimerFromTag("p.beat");
  ASSERT_NE(pPanelElement, nullptr);
  ASSERT_NE(pOk, nullptr);
  ASSERT_NE(pAction, nullptr);
  ASSERT_NE(pTimer, nullptr);
  EXPECT_EQ(pOk->GetParent(), pPanelElement);
  // Only the panel is at the top level, because the button was hung below it through its parent
  // tag.
  EXPECT_EQ(pTree->GetTopLevelElementCount(), 1u);
  EXPECT_EQ(pOk->ButtonGetOnClickAction(), pAction);
  EXPECT_EQ(pOk->GetEventHandlerOnMouseEnter(), nullptr);
  // The description stores the tick time in milliseconds and the timer returns seconds, so 250
  // becomes 0.25.
  EXPECT_FLOAT_EQ(pTimer->GetTickTime(), 0.25f);
  EXPECT_EQ(pTimer->GetOnTickAction(), pAction);
  EXPECT_TRUE(pTree->IsActionRunning(pAction)) << "the initial action was called";

  // The interpolation of the example, then the bare sleep, then the timer command; the three bad
  // texts left nothing.
  std::string sExpected;
  // A number is stored as the byte 8 followed by its four float bytes, so the text "50" becomes 8
  // and then 50.0f.
  auto number = [&](float f) { sExpected += char(8) + F32(f); };
  // A resolved tag is stored as the byte 10 followed by the raw address of the item. The expected
  // bytes can therefore only be put together after instantiation, and their length depends on the
  // pointer size of the platform.
  auto pointer = [&](void const* p) {
    sExpected += char(10);
    sExpected.append(reinterpret_cast<char const*>(&p), sizeof p);
  };
  // The command number itself, which here happens to equal the byte that marks a pointer. Each
  // command is its number, its arguments and a closing 255, so the bare sleep is just 13 and 255.
  sExpected += char(10);
  pointer(pPanelElement);
  number(50.0f);
  number(50.0f);
  number(1.0f);
  number(500.0f);
  sExpected += char(255);
  sExpected += std::string{char(13), char(255)};
  sExpected += char(15);
  pointer(pTimer);
  pointer(pAction);
  // The outcome of "<3,1>7" and "<8,2>14" together. The 7 does not survive as a value and only a 1
  // is stored, while the 14 is kept as a single byte.
  sExpected += std::string{char(1), char(1), char(11), char(14)};
  // The stored length is 4 because the terminating zero of "xyz" is part of the text. The
  // two-argument string constructor is used so that this zero gets into the expected bytes.
  sExpected += char(9) + U32(4) + std::string("xyz", 4);  // kind 9 is no argument: "abc" is skipped
  sExpected += char(255);
  // A reference to the action's own list and not a copy, so the same variable shows the longer
  // list after the second call. The string made from it is a copy with an explicit length, since
  // the bytes contain zeros.
  CommandBuffer const& oList = pAction->GetCommandBuffer();
  std::string const sList(reinterpret_cast<char const*>(oList.GetDataAt(0)), oList.GetDataSize());
  EXPECT_EQ(sList, sExpected);

  // Again under the same name: nothing new, and the template's commands appended to the action
  // already there, their tags resolved to the same items.
  ASSERT_TRUE(pTree->InstanciateTemplate(pTemplate, "p"));
  EXPECT_EQ(pTree->GetElementCount(), 2u);
  EXPECT_EQ(pTree->GetActionCount(), 1u);
  std::string const sTwice(reinterpret_cast<char const*>(oList.GetDataAt(0)), oList.GetDataSize());
  EXPECT_EQ(sTwice, sExpected + sExpected);
  // A second instance, then the first destroyed: only its items go.
  ASSERT_TRUE(pTree->InstanciateTemplate(pTemplate, "q"));
  EXPECT_EQ(pTree->GetElementCount(), 4u);
  // From here on the pointers to the items of "p" taken above, and oList with them, must not be
  // used. The checks ask the tree for counts and tags only. Of the 4 elements, the 2 of "q"
  // remain, along with its action and timer.
  pTree->DestroyTemplateInstance("p");
  EXPECT_EQ(pTree->GetElementCount(), 2u);
  EXPECT_EQ(pTree->GetActionCount(), 1u);
  EXPECT_EQ(pTree->GetTimerCount(), 1u);
  EXPECT_NE(pTree->GetElementFromTag("q.ok"), nullptr);
  EXPECT_FALSE(pTree->InstanciateTemplate(nullptr, "x"));
  EXPECT_FALSE(pTree->InstanciateTemplate(pTemplate, nullptr));
}

// The template accepts any parent tag, so it can describe a loop, but the tree must not contain
// one, because walking up or down it would never end. "a" gets "b" as its parent; "b" asking for
// "a" would close the loop and stays at the top level, and "c" naming itself does too.
TEST_F(HUDTemplateTest, AContainerLoopInATemplateStaysATree) {
  HUDTemplate* pTemplate = Make("Loop");
  pTemplate->CreateElement("a", HUDElement::kTypeContainer)->sParent = "b";
  pTemplate->CreateElement("b", HUDElement::kTypeContainer)->sParent = "a";
  pTemplate->CreateElement("c", HUDElement::kTypeContainer)->sParent = "c";
  ASSERT_TRUE(pTree->InstanciateTemplate(pTemplate, "x"));
  HUDElement* a = pTree->GetElementFromTag("x.a");
  HUDElement* b = pTree->GetElementFromTag("x.b");
  EXPECT_EQ(a->GetParent(), b);
  EXPECT_EQ(b->GetParent(), nullptr);
  EXPECT_EQ(pTree->GetElementFromTag("x.c")->GetParent(), nullptr);
  // Destroying the instance has to reach all three containers, including "a", which hangs below
  // another one. A count of 0 shows that none was left behind.
  pTree->DestroyTemplateInstance("x");
  EXPECT_EQ(pTree->GetElementCount(), 0u);
}

// Sets the fields of each kind in the descriptions and reads them back through the getters of the
// live elements. Saving is not involved, so a failure here points to the step from description to
// element. The handlers all name one action, and one texture serves as every image, which makes
// the reference count at the end meaningful.
TEST_F(HUDTemplateTest, AnInstanceTakesTheCommonAndKindPropertiesOfEachDescription) {
  GFXTexture* pSkin = nullptr;
  ASSERT_TRUE(NewObject(pSkin));
  HUDTemplate* pTemplate = Make("Props");
  HUDTemplate::ElementDesc* pPanel = pTemplate->CreateElement("panel", HUDElement::kTypeContainer);
  pPanel->iFlags = 0x8000007Bu;  // all but the expanded bit reach the element
  FillPanelLooks(pPanel);
  pPanel->fRotation = 0.5f;
  pPanel->iWrapU = 1;
  pPanel->iWrapV = 2;
  pPanel->SetBackgroundImage(pSkin);
  pPanel->sOnGainFocus = "act";
  pPanel->sOnLooseFocus = "act";
  pPanel->sOnMouseLeave = "act";
  HUDTemplate::ElementDesc* pQuiet = pTemplate->CreateElement("quiet", HUDElement::kTypeList);
  pQuiet->iFlags = 0x12;      // active and antialiased only
  // 0x12 and the 0x2D of the list below have no bit in common and together make 0x3F. Each of the
  // six list flags is thus seen once set and once clear, and a flag wired to the wrong bit fails
  // in one of the two elements.
  pQuiet->iListFlags = 0x12;  // smooth scrolling, toggling disabled
  HUDTemplate::ElementDesc* pList = pTemplate->CreateElement("list", HUDElement::kTypeList);
  pList->iListFlags = 0x2D;  // single selection, selection disabled, wheel, finger
  pList->fListTextHeight = 0.3f;
  pList->fListLetterSpacing = 0.01f;
  pList->fListLineSpacing = 0.4f;
  pList->fListLeftMargin = 0.02f;
  pList->fListRightMargin = 0.05f;
  pList->iListCase = 2;
  pList->iListEncoding = 1;
  pList->fItemsHeight = 0.2f;
  pList->fScrollBarWidth = 0.1f;
  pList->fScrollArrowsHeight = 0.15f;
  // The seven colors run from 2 to 8 with no repeats, so a color copied into the wrong field is
  // noticed.
  pList->oEvenColor = GFXColor(2u);
  pList->oOddColor = GFXColor(3u);
  pList->oSelectedBackground = GFXColor(4u);
  pList->oSelectedForeground = GFXColor(5u);
  pList->oScrollBackground = GFXColor(6u);
  pList->oScrollForeground = GFXColor(7u);
  pList->oScrollArrow = GFXColor(8u);
  pList->SetListItemsBackgroundImageSelected(pSkin);
  pList->SetListScrollBarBackgroundMiddleImage(pSkin);
  pList->sListOnSelectionChanged = "act";
  HUDTemplate::ElementDesc* pLabel = pTemplate->CreateElement("label", HUDElement::kTypeLabel);
  FillText(pLabel->oLabel, "Hello");
  HUDTemplate::ElementDesc* pEdit = pTemplate->CreateElement("edit", HUDElement::kTypeEdit);
  FillText(pEdit->oEdit, "type");
  pEdit->sEditOnChanged = "act";
  HUDTemplate::ElementDesc* pCheck = pTemplate->CreateElement("check", HUDElement::kTypeCheck);
  FillText(pCheck->oCheck, "ok");
  pCheck->SetCheckUncheckedIcon(pSkin);
  pCheck->sCheckOnChecked = "act";
  pCheck->sCheckOnUnchecked = "act";
  HUDTemplate::ElementDesc* pButton = pTemplate->CreateElement("button", HUDElement::kTypeButton);
  FillText(pButton->oButton, "Go");
  pButton->sButtonOnClicked = "act";
  HUDTemplate::ElementDesc* pBar = pTemplate->CreateElement("bar", HUDElement::kTypeProgress);
  pBar->iProgressValue = 64;
  pBar->iProgressType = 3;
  HUDTemplate::ElementDesc* pSlider = pTemplate->CreateElement("slider", HUDElement::kTypeSlider);
  pSlider->iSliderType = 2;
  pSlider->iSliderMin = -10;
  pSlider->iSliderMax = 300;
  pSlider->iSliderValue = 42;
  pSlider->SetSliderThumbImage(pSkin);
  pSlider->sSliderOnChanged = "act";
  // Created after the elements that name it, which is fine because handlers are plain tags until
  // the template is instantiated. It has no commands, since only the pointer to it matters here.
  pTemplate->CreateAction("act");

  ASSERT_TRUE(pTree->InstanciateTemplate(pTemplate, "i"));
  HUDAction* pAct = pTree->GetActionFromTag("i.act");
  ASSERT_NE(pAct, nullptr);
  HUDElement* e = pTree->GetElementFromTag("i.panel");
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->GetOrigin(), HUDElement::kOriginTopLeft);
  EXPECT_EQ(e->GetPosition().x, -0.5f);
  EXPECT_EQ(e->GetPosition().y, 0.25f);
  EXPECT_EQ(e->GetSize().x, 1.5f);
  EXPECT_EQ(e->GetSize().y, 0.75f);
  EXPECT_EQ(e->GetRotation(), 0.5f);
  EXPECT_TRUE(e->IsVisible() && e->IsActive() && e->IsAspectInvariant() && e->IsTextAntialiased() &&
              e->IsIgnoredByMouse() && e->IsAdjustedToNearestPixels());
  EXPECT_EQ(e->GetOpacity(), 200);
  EXPECT_EQ(e->GetFillMode(), 2);
  EXPECT_EQ(e->GetBlendMode(), 1);
  EXPECT_EQ(e->GetShapeType(), 1);
  EXPECT_EQ(e->GetZOrder(), 30);
  EXPECT_EQ(e->GetShapeRoundRectangleFactor(), 0.2f);
  EXPECT_EQ(e->GetBackgroundColor().GetValue(), 0x11223344u);
  EXPECT_EQ(e->GetForegroundColor().GetValue(), 0x55667788u);
  EXPECT_EQ(e->GetBorderColor().GetValue(), 0x99AABBCCu);
  EXPECT_EQ(e->GetBackgroundImageOffset().y, 0.2f);
  EXPECT_EQ(e->GetBackgroundImageScale().x, 2.0f);
  EXPECT_EQ(e->GetBackgroundImageWrapU(), 1);
  EXPECT_EQ(e->GetBackgroundImageWrapV(), 2);
  EXPECT_EQ(e->GetBackgroundImage(), pSkin);
  EXPECT_EQ(e->GetEventHandlerOnGainFocus(), pAct);
  EXPECT_EQ(e->GetEventHandlerOnLooseFocus(), pAct);
  EXPECT_EQ(e->GetEventHandlerOnMouseEnter(), nullptr);
  EXPECT_EQ(e->GetEventHandlerOnMouseLeave(), pAct);
  EXPECT_EQ(pTree->GetTopLevelElementAt(pTree->GetTopLevelElementCount() - 1), e) << "the highest z-order is sorted last";

  HUDElement* q = pTree->GetElementFromTag("i.quiet");
  EXPECT_TRUE(!q->IsVisible() && q->IsActive() && !q->IsAspectInvariant() && q->IsTextAntialiased() &&
              !q->IsIgnoredByMouse() && !q->IsAdjustedToNearestPixels());
  EXPECT_TRUE(q->ListIsSmoothScrollingEnabled() && q->ListIsSingleSelectionTogglingDisabled());
  EXPECT_FALSE(q->ListIsSingleSelectionEnabled() || q->ListIsSelectionDisabled() || q->ListIsMouseScrollWheelEnabled() ||
               q->ListIsFingerScrollingEnabled());

  HUDElement* l = pTree->GetElementFromTag("i.list");
  EXPECT_TRUE(l->ListIsSingleSelectionEnabled() && l->ListIsSelectionDisabled() && l->ListIsMouseScrollWheelEnabled() &&
              l->ListIsFingerScrollingEnabled());
  EXPECT_FALSE(l->ListIsSmoothScrollingEnabled() || l->ListIsSingleSelectionTogglingDisabled());
  EXPECT_EQ(l->ListGetTextHeight(), 0.3f);
  EXPECT_EQ(l->ListGetTextLetterSpacing(), 0.01f);
  EXPECT_EQ(l->ListGetTextLineSpacing(), 0.4f);
  EXPECT_EQ(l->ListGetTextLeftMargin(), 0.02f);
  EXPECT_EQ(l->ListGetTextRightMargin(), 0.05f);
  EXPECT_EQ(l->ListGetTextCase(), 2);
  EXPECT_EQ(l->ListGetTextEncoding(), 1);
  EXPECT_EQ(l->ListGetItemsHeight(), 0.2f);
  EXPECT_EQ(l->ListGetVScrollBarWidth(), 0.1f);
  EXPECT_EQ(l->ListGetVScrollBarArrowsHeight(), 0.15f);
  EXPECT_EQ(l->ListGetItemsBackgroundColorEven().GetValue(), 2u);
  EXPECT_EQ(l->ListGetItemsBackgroundColorOdd().GetValue(), 3u);
  EXPECT_EQ(l->ListGetItemsBackgroundColorSelected().GetValue(), 4u);
  EXPECT_EQ(l->ListGetItemsForegroundColorSelected().GetValue(), 5u);
  EXPECT_EQ(l->ListGetScrollBarBackgroundColor().GetValue(), 6u);
  EXPECT_EQ(l->ListGetScrollBarForegroundColor().GetValue(), 7u);
  EXPECT_EQ(l->ListGetScrollBarArrowColor().GetValue(), 8u);
  EXPECT_EQ(l->ListGetItemsBackgroundImage(), nullptr);
  EXPECT_EQ(l->ListGetItemsBackgroundImageSelected(), pSkin);
  // Only the middle background image was set. The other seven slots must stay null, so copying one
  // image into several slots would fail.
  for (unsigned char s = 0; s < HUDElement::kScrollImageCount; ++s) {
    EXPECT_EQ(l->ListGetScrollBarImage(s), s == HUDElement::kScrollBackgroundMiddle ? pSkin : nullptr) << int(s);
  }
  EXPECT_EQ(l->ListGetOnSelectionChangedAction(), pAct);

  // The four text kinds were filled by the same helper from four different blocks, yet the
  // elements answer through the same getters. The loop shows that each kind is fed from its own
  // block.
  for (char const* pTag : {"i.label", "i.edit", "i.check", "i.button"}) {
    HUDElement* t = pTree->GetElementFromTag(pTag);
    EXPECT_EQ(t->GetTextHeight(), 0.7f) << pTag;
    EXPECT_EQ(t->GetTextLetterSpacing(), 0.1f) << pTag;
    EXPECT_EQ(t->GetTextLineSpacing(), 0.2f) << pTag;
    EXPECT_EQ(t->GetTextCase(), 1) << pTag;
    EXPECT_EQ(t->GetTextEncoding(), 1) << pTag;
    EXPECT_EQ(t->GetTextHorizontalAlignment(), 2) << pTag;
    EXPECT_EQ(t->GetTextVerticalAlignment(), 4) << pTag;
  }
  EXPECT_TRUE(pTree->GetElementFromTag("i.label")->LabelGetText() == "Hello");
  HUDElement* pEditElement = pTree->GetElementFromTag("i.edit");
  EXPECT_EQ(pEditElement->EditGetOnChangedAction(), pAct);
  HUDElement* c = pTree->GetElementFromTag("i.check");
  EXPECT_TRUE(c->CheckGetText() == "ok");
  EXPECT_EQ(c->CheckGetCheckedIcon(), nullptr);
  EXPECT_EQ(c->CheckGetUncheckedIcon(), pSkin);
  EXPECT_EQ(c->CheckGetOnCheckedAction(), pAct);
  EXPECT_EQ(c->CheckGetOnUncheckedAction(), pAct);
  HUDElement* b = pTree->GetElementFromTag("i.button");
  EXPECT_TRUE(b->ButtonGetText() == "Go");
  // The click handler was left empty while the clicked handler was set. The pair shows that the
  // two are not mixed up and that an empty tag gives null.
  EXPECT_EQ(b->ButtonGetOnClickAction(), nullptr);
  EXPECT_EQ(b->ButtonGetOnClickedAction(), pAct);
  HUDElement* pBarElement = pTree->GetElementFromTag("i.bar");
  EXPECT_EQ(pBarElement->ProgressGetValue(), 64);
  EXPECT_EQ(pBarElement->ProgressGetType(), 3);
  HUDElement* s = pTree->GetElementFromTag("i.slider");
  EXPECT_EQ(s->SliderGetType(), 2);
  EXPECT_EQ(s->SliderGetRangeMin(), -10);
  EXPECT_EQ(s->SliderGetRangeMax(), 300);
  EXPECT_EQ(s->SliderGetValue(), 42);
  EXPECT_EQ(s->SliderGetThumbImage(), pSkin);
  EXPECT_EQ(s->SliderGetOnChangedAction(), pAct);

  // The instance is destroyed first and then the four descriptions that hold the texture are
  // removed. Both the elements and the descriptions count references of their own, so the count
  // only gets back to 1 when both sides have released theirs.
  pTree->DestroyTemplateInstance("i");
  pTemplate->RemoveElement("panel");
  pTemplate->RemoveElement("list");
  pTemplate->RemoveElement("check");
  pTemplate->RemoveElement("slider");
  EXPECT_EQ(pSkin->GetRefCount(), 1u) << "each holder's reference went with it";
  pSkin->Release();
}

// References are listed element by element in the template's order, each resource once, by type
// or all of them, and only the modified ones when asked.
TEST_F(HUDTemplateTest, ReferencedResourcesAreListedOnceInTheirOrder) {
  HUDTemplate* pTemplate = Make("Refs");
  // Creates a resource of the given type and leaves its release to TearDown. The null check keeps
  // a failed creation out of aHeld, and the test stops at the ASSERT_TRUE below.
  auto make = [&](Resource::Type eType, char const* pName) {
    Resource* p = pFactory->CreatePersistantResource(eType, String(pName));
    EXPECT_NE(p, nullptr) << pName;
    if (p) aHeld.push_back(p);
    return p;
  };
  auto* pBg = static_cast<GFXTexture*>(make(Resource::kTypeTexture, "bg"));
  auto* pFont = static_cast<GFXFont*>(make(Resource::kTypeFont, "f"));
  auto* pListFont = static_cast<GFXFont*>(make(Resource::kTypeFont, "g"));
  auto* pItems = static_cast<GFXTexture*>(make(Resource::kTypeTexture, "items"));
  auto* pTop = static_cast<GFXTexture*>(make(Resource::kTypeTexture, "top"));
  auto* pBottom = static_cast<GFXTexture*>(make(Resource::kTypeTexture, "bottom"));
  auto* pThumb = static_cast<GFXTexture*>(make(Resource::kTypeTexture, "thumb"));
  ASSERT_TRUE(pBg && pFont && pListFont && pItems && pTop && pBottom && pThumb);
  // Clears the modified flag of everything held so far, the template included. Without this the
  // later search for modified resources could not start from an empty result.
  for (Resource* p : aHeld) p->SetModified(false);
  HUDTemplate::ElementDesc* a = pTemplate->CreateElement("a", HUDElement::kTypeButton);
  a->SetBackgroundImage(pBg);
  a->SetButtonFont(pFont);
  pTemplate->CreateElement("b", HUDElement::kTypeLabel)->SetLabelFont(pFont);
  HUDTemplate::ElementDesc* c = pTemplate->CreateElement("c", HUDElement::kTypeList);
  c->SetListFont(pListFont);
  c->SetListItemsBackgroundImage(pItems);
  c->SetListScrollBarArrowTopImage(pTop);
  c->SetListScrollBarArrowBottomImage(pBottom);
  HUDTemplate::ElementDesc* d = pTemplate->CreateElement("d", HUDElement::kTypeSlider);
  // The background was already given to "a", and likewise the font of "b" is the one "a" uses.
  // These repeats must not add a second entry to the list.
  d->SetBackgroundImage(pBg);
  d->SetSliderThumbImage(pThumb);

  // Turns each reference into "type:name", such as "1:bg" for a texture and "4:f" for a font, so
  // that a whole list can be compared at once, order included.
  auto names = [](Array<ResourceRef> const& aRefs) {
    std::vector<std::string> a;
    for (unsigned int i = 0; i < aRefs.GetCount(); ++i) {
      a.push_back(std::to_string(aRefs[i].GetType()) + ":" + aRefs[i].GetName().GetBuffer());
    }
    return a;
  };
  Array<ResourceRef> aAll;
  EXPECT_TRUE(pTemplate->SearchReferencedResources(Resource::kTypeAny, aAll, false, false));
  // Follows the elements a, b, c, d and leaves out repeats. Within the list element the font comes
  // first, then the row image, then the bar images with the bottom arrow before the top one,
  // although the test set the top one first.
  EXPECT_EQ(names(aAll), (std::vector<std::string>{"1:bg", "4:f", "4:g", "1:items", "1:bottom", "1:top", "1:thumb"}));
  // The same array is passed again with its entries still in it. The return value says whether
  // something was added, not whether the template has references.
  EXPECT_FALSE(pTemplate->SearchReferencedResources(Resource::kTypeAny, aAll, false, false)) << "nothing new";
  Array<ResourceRef> aFonts;
  EXPECT_TRUE(pTemplate->SearchReferencedResources(Resource::kTypeFont, aFonts, false, false));
  EXPECT_EQ(names(aFonts), (std::vector<std::string>{"4:f", "4:g"}));
  Array<ResourceRef> aModified;
  EXPECT_FALSE(pTemplate->SearchReferencedResources(Resource::kTypeAny, aModified, true, false));
  // Exactly one texture is now marked as modified, so the search that asks for modified resources
  // must find "top" and nothing else. The array is still empty from the call before, which
  // returned false.
  pTop->SetModified(true);
  EXPECT_TRUE(pTemplate->SearchReferencedResources(Resource::kTypeTexture, aModified, true, false));
  EXPECT_EQ(names(aModified), (std::vector<std::string>{"1:top"}));
}

// A description copied into another takes every field the file stores, whatever the kind, and
// moves its resource references: the copy's old ones are released, the source's shared.
TEST_F(HUDTemplateTest, ACopiedDescriptionSavesAsItsSourceAndHoldsItsResources) {
  auto* pSkin = static_cast<GFXTexture*>(pFactory->CreatePersistantResource(Resource::kTypeTexture, String("skin")));
  auto* pOld = static_cast<GFXTexture*>(pFactory->CreatePersistantResource(Resource::kTypeTexture, String("old")));
  auto* pFont = static_cast<GFXFont*>(pFactory->CreatePersistantResource(Resource::kTypeFont, String("f")));
  ASSERT_TRUE(pSkin && pOld && pFont);
  // The three resources were created directly and not through Make, so their references are handed
  // to the fixture here. That one reference is what the count of 1 for pOld below refers to.
  aHeld.insert(aHeld.begin(), {pSkin, pOld, pFont});
  // The file stores a part that depends on the kind of the element, so each pass compares a
  // different part. The source gets the fields of all kinds every time, while the target starts as
  // a label. The files can only match if the copy takes over the kind as well.
  for (unsigned char iType : {HUDElement::kTypeList, HUDElement::kTypeCheck, HUDElement::kTypeButton,
                              HUDElement::kTypeSlider, HUDElement::kTypeProgress, HUDElement::kTypeEdit}) {
    SCOPED_TRACE(int(iType));
    std::string const sKind = std::to_string(iType);
    // The kind number is part of both names, because the templates of earlier passes are held
    // until TearDown and each pass needs files of its own.
    HUDTemplate* pFrom = Make(("From" + sKind).c_str());
    HUDTemplate* pTo = Make(("To" + sKind).c_str());
    HUDTemplate::ElementDesc* s = pFrom->CreateElement("e", iType);
    s->sParent = "p";
    s->iOrigin = HUDElement::kOriginBottomRight;
    s->iFlags = 0x5B;
    s->vPosition = Vector2(0.1f, 0.2f);
    s->vSize = Vector2(0.3f, 0.4f);
    s->fRotation = 5.0f;
    s->iOpacity = 77;
    s->iFillMode = 1;
    s->iBlendMode = 2;
    s->iShapeType = 2;
    s->iZOrder = 9;
    s->fRoundRectangleFactor = 0.3f;
    s->oBackgroundColor = GFXColor(0x01020304u);
    s->oForegroundColor = GFXColor(0x05060708u);
    s->oBorderColor = GFXColor(0x090A0B0Cu);
    s->vImageOffset = Vector2(0.5f, 0.6f);
    s->vImageScale = Vector2(0.7f, 0.8f);
    s->iWrapU = 0;
    s->iWrapV = 0;
    s->sOnGainFocus = "g";
    s->sOnLooseFocus = "l";
    s->sOnMouseEnter = "n";
    s->sOnMouseLeave = "v";
    s->SetBackgroundImage(pSkin);
    for (HUDTemplate::TextBlock* t : {&s->oLabel, &s->oEdit, &s->oCheck, &s->oButton}) FillText(*t, "x");
    s->SetEditFont(pFont);
    s->SetCheckFont(pFont);
    s->SetButtonFont(pFont);
    s->sEditOnChanged = "c";
    s->sCheckOnChecked = "on";
    s->sCheckOnUnchecked = "off";
    s->SetCheckCheckedIcon(pSkin);
    s->SetCheckUncheckedIcon(pSkin);
    s->sButtonOnClick = "k";
    s->sButtonOnClicked = "kd";
    s->iProgressValue = 12;
    s->iProgressType = 2;
    s->iSliderType = 3;
    s->iSliderMin = -4;
    s->iSliderMax = 40;
    s->iSliderValue = 20;
    s->sSliderOnChanged = "sc";
    s->SetSliderThumbImage(pSkin);
    s->iListFlags = 0x3F;
    s->fListTextHeight = 0.6f;
    s->fListLetterSpacing = 0.02f;
    s->fListLineSpacing = 0.03f;
    s->iListCase = 1;
    s->iListEncoding = 1;
    s->fListLeftMargin = 0.04f;
    s->fListRightMargin = 0.06f;
    s->SetListFont(pFont);
    s->sListOnSelectionChanged = "sel";
    s->fItemsHeight = 0.11f;
    s->SetListItemsBackgroundImage(pSkin);
    s->SetListItemsBackgroundImageSelected(pSkin);
    s->oOddColor = GFXColor(11u);
    s->oEvenColor = GFXColor(12u);
    s->oSelectedBackground = GFXColor(13u);
    s->oSelectedForeground = GFXColor(14u);
    s->oScrollBackground = GFXColor(15u);
    s->oScrollForeground = GFXColor(16u);
    s->oScrollArrow = GFXColor(17u);
    for (unsigned char i = 0; i < HUDElement::kScrollImageCount; ++i) s->SetListScrollBarImage(i, pSkin);
    s->fScrollBarWidth = 0.07f;
    s->fScrollArrowsHeight = 0.08f;
    // Saving clears a parent tag that names no element, as the test with the orphan shows. Both
    // templates therefore get a "p", otherwise the copied parent would be blank in both files and
    // the comparison would say nothing about it.
    pFrom->CreateElement("p", HUDElement::kTypeContainer);
    HUDTemplate::ElementDesc* d = pTo->CreateElement("e", HUDElement::kTypeLabel);
    // Gives the target references of its own before the copy: two to the old texture, which have
    // to be released, and one to the font that the source uses too, which has to survive being
    // replaced by itself.
    d->SetBackgroundImage(pOld);
    d->SetListFont(pFont);
    d->SetCheckUncheckedIcon(pOld);
    pTo->CreateElement("p", HUDElement::kTypeContainer);
    // Taken after both descriptions are set up, so the differences below come from the copy alone:
    // 1 background, 2 icons, 1 thumb, 2 row images and 8 bar images make 14.
    unsigned int const iSkinRefs = pSkin->GetRefCount();
    unsigned int const iFontRefs = pFont->GetRefCount();
    d->Copy(s);
    EXPECT_EQ(pOld->GetRefCount(), 1u) << "the copy's own images were released";
    EXPECT_EQ(pSkin->GetRefCount(), iSkinRefs + 14) << "background, two icons, thumb, two row images, eight bar images";
    EXPECT_EQ(pFont->GetRefCount(), iFontRefs + 3) << "edit, check and button fonts; the list font was held already";
    ASSERT_TRUE(pFrom->Save());
    ASSERT_TRUE(pTo->Save());
    EXPECT_EQ(oTemp.Read("work/Resources/HUD/To" + sKind + ".hud"), oTemp.Read("work/Resources/HUD/From" + sKind + ".hud"));
    // Gives back all references held by the descriptions of this pass, so that the next kind
    // starts with the same counts even though the templates themselves live on.
    pFrom->RemoveAllElements();
    pTo->RemoveAllElements();
  }
}

// Two copies would share the descriptions and free them twice.
static_assert(!std::is_copy_constructible_v<HUDTemplate> && !std::is_copy_assignable_v<HUDTemplate>,
              "a template is never copied");

// A cursor has no content to read or write: Load and Reload report failure, while Save succeeds
// and leaves a file of zero bytes. Callers must not take a failed Load of a cursor for a missing
// file.
TEST_F(HUDTemplateTest, ACursorNeverLoadsAndSavesAnEmptyFile) {
  auto* pCursor = static_cast<HUDCursor*>(pFactory->CreatePersistantResource(Resource::kTypeCursor, String("arrow")));
  ASSERT_NE(pCursor, nullptr);
  aHeld.push_back(pCursor);
  EXPECT_FALSE(pCursor->Load());
  EXPECT_FALSE(pCursor->Reload());
  EXPECT_TRUE(pCursor->Save());
  // Existence is checked separately, so that the empty content compared next belongs to a file
  // that was really written.
  EXPECT_TRUE(std::filesystem::exists(oTemp.Path("work/Resources/Cursors/arrow.cur")));
  EXPECT_EQ(oTemp.Read("work/Resources/Cursors/arrow.cur"), "");
}

}  // namespace
}  // namespace Veldra::EngineCore
