// The native callbacks of the `hud` package for the properties every kind of component has, called
// through the kernel's table as the game filled it: percent and degrees against the element's own
// units, bytes as the low 8 bits, the focus given up with the opacity, the tree sorted only for a new
// z-order, attaching to containers, event handlers by type and the fallbacks of a handle that does
// not resolve.

#include <gtest/gtest.h>

#include <vector>

#include "HighLevel/AI/Handle.h"
#include "HighLevel/Hud/HUDAction.h"
#include "HighLevel/Hud/HUDElement.h"
#include "HighLevel/Hud/HUDTree.h"
#include "HighLevel/Scripting/HUD/NativeHUDTesting.h"
#include "LowLevel/Core/Wave.h"
#include "LowLevel/Graphics/GFXTexture.h"
#include "LowLevel/Resource/ResourceFactory.h"

namespace Veldra::EngineCore::ScriptTesting {
namespace {

using namespace NativeTesting;
using NativeTesting::Value;
using NativeTesting::Values;
using NativeTesting::Describe;

// Sets properties of HUD elements through the native slots, reads them back through the matching
// slots and checks the elements' own fields in C++. A test starts the game with Play, makes
// elements in the HUD tree and gets for each a pointer for the C++ checks and a handle for the
// calls. Tables of cases give slot, arguments and expected results, and run in order on the same
// elements, so later cases depend on earlier ones. Loops over small structs cover slots that share
// one pattern.
class AINativeAPI_HUDPropertiesTest : public NativeHUDGame<ScriptGameTest> {
protected:
  // Returns the element and puts its handle into hOut, so that tests can call by handle and check
  // by pointer. The function returns a value, so it can only use EXPECT, and after a failed
  // creation hOut is still filled, from a null pointer.
  HUDElement* Make(unsigned char iType, Value& hOut) {
    HUDElement* p = pTree->CreateElement(iType, nullptr);
    EXPECT_NE(p, nullptr);
    hOut = HandleOf(Handle::kKindHUDComponent, p);
    return p;
  }
};

TEST_F(AINativeAPI_HUDPropertiesTest, GeometryReadsBackInPercentAndDegrees) {
  ASSERT_NO_FATAL_FAILURE(Play());
  Value hBox;
  HUDElement* pBox = Make(HUDElement::kTypeContainer, hBox);
  Value hChild;
  HUDElement* pChild = Make(HUDElement::kTypeLabel, hChild);
  // The child is attached before it is placed, because its percentages are then read against the
  // container.
  pBox->ContainerAddChild(pChild);
  // The child is placed first and the container is moved, sized and turned afterwards, which the
  // centre check at the end relies on. The origin is a byte, so 258 reads back as 2. The tolerance
  // covers the rounding of the conversion there and back.
  ExpectCases({{VoxX::kSlot_hud_setComponentPosition, {hChild, Number(50), Number(50)}, {}},
               {VoxX::kSlot_hud_getComponentPosition, {hChild}, {Number(50), Number(50)}},
               {VoxX::kSlot_hud_setComponentPosition, {hBox, Number(25), Number(100)}, {}},
               {VoxX::kSlot_hud_getComponentPosition, {hBox}, {Number(25), Number(100)}},
               {VoxX::kSlot_hud_setComponentSize, {hBox, Number(50), Number(20)}, {}},
               {VoxX::kSlot_hud_getComponentSize, {hBox}, {Number(50), Number(20)}},
               {VoxX::kSlot_hud_setComponentRotation, {hBox, Number(90)}, {}},
               {VoxX::kSlot_hud_getComponentRotation, {hBox}, {Number(90)}},
               {VoxX::kSlot_hud_setComponentOrigin, {hBox, Number(258)}, {}},
               {VoxX::kSlot_hud_getComponentOrigin, {hBox}, {Number(2)}}},
              "placed", 1e-4f);
  // 50, 50 is the centre of the container: the child's middle is the container's.
  EXPECT_FLOAT_EQ(pChild->GetPosition().x, 0.0f);
  EXPECT_FLOAT_EQ(pChild->GetPosition().y, 0.0f);
  // The size was set to 50 percent, so the full extent of 100 percent is 2.0 in the element's
  // units.
  EXPECT_FLOAT_EQ(pBox->GetSize().x, 1.0f);
  // Rotation is kept in radians: 90 degrees is half of pi.
  EXPECT_NEAR(pBox->GetRotation(), 1.5707963f, 1e-6f);
  // The two centres are compared with each other, not with fixed numbers. The container moved
  // after the child was placed, so they agree only if the child follows its container.
  Values const aCenter = Call(VoxX::kSlot_hud_getComponentScreenSpaceCenter, {hChild});
  Values const aBox = Call(VoxX::kSlot_hud_getComponentScreenSpaceCenter, {hBox});
  EXPECT_TRUE(Same(aCenter, aBox, 1e-3f)) << Describe(aCenter) << " against " << Describe(aBox);
}

// A component filling the screen has its corners at the screen's; matching brings another one's
// centre onto them.
TEST_F(AINativeAPI_HUDPropertiesTest, ScreenSpaceCornersAreInPercentOfTheScreen) {
  ASSERT_NO_FATAL_FAILURE(Play());
  Value hFull, hSmall;
  Make(HUDElement::kTypeLabel, hFull);
  Make(HUDElement::kTypeLabel, hSmall);
  // Centred at 50, 50 with a size of 100 by 100, the component reaches from 0 to 100 on both axes.
  Call(VoxX::kSlot_hud_setComponentPosition, {hFull, Number(50), Number(50)});
  Call(VoxX::kSlot_hud_setComponentSize, {hFull, Number(100), Number(100)});
  // The small one is given no position, as the match calls below move it.
  Call(VoxX::kSlot_hud_setComponentSize, {hSmall, Number(10), Number(10)});
  // Pairs the slot that reads a point with the slot that matches it, and the expected place. The y
  // axis points up: the top corners have y at 100 and the bottom ones at 0.
  struct Corner {
    unsigned int iGet, iMatch;
    float x, y;
  } const aCorners[] = {
      {VoxX::kSlot_hud_getComponentScreenSpaceCenter, VoxX::kSlot_hud_matchComponentScreenSpaceCenter, 50, 50},
      {VoxX::kSlot_hud_getComponentScreenSpaceBottomLeftCorner, VoxX::kSlot_hud_matchComponentScreenSpaceBottomLeftCorner, 0, 0},
      {VoxX::kSlot_hud_getComponentScreenSpaceTopLeftCorner, VoxX::kSlot_hud_matchComponentScreenSpaceTopLeftCorner, 0, 100},
      {VoxX::kSlot_hud_getComponentScreenSpaceBottomRightCorner, VoxX::kSlot_hud_matchComponentScreenSpaceBottomRightCorner, 100, 0},
      {VoxX::kSlot_hud_getComponentScreenSpaceTopRightCorner, VoxX::kSlot_hud_matchComponentScreenSpaceTopRightCorner, 100, 100},
  };
  for (Corner const& c : aCorners) {
    Values const aFull = Call(c.iGet, {hFull});
    EXPECT_TRUE(Same(aFull, {Number(c.x), Number(c.y)}, 1e-3f)) << VoxX::kEngineFunctionNames[c.iGet] << " gave " << Describe(aFull);
    // The first component moves and the second is the target. The full one stays where it is, so
    // one pass does not disturb the next.
    Call(c.iMatch, {hSmall, hFull});
    // The centre getter is right for all five passes, since it is the centre that lands on the
    // target point. After the top left match, for example, the small one's centre reads 0, 100.
    Values const aSmall = Call(VoxX::kSlot_hud_getComponentScreenSpaceCenter, {hSmall});
    EXPECT_TRUE(Same(aSmall, aFull, 1e-3f)) << VoxX::kEngineFunctionNames[c.iMatch] << " gave " << Describe(aSmall);
  }
}

// Bytes are the low 8 bits of the truncated number; the corner radius reads its byte as signed and
// keeps 0 to a half.
TEST_F(AINativeAPI_HUDPropertiesTest, BytesKeepTheirLowBitsAndTheCornerRadiusItsRange) {
  ASSERT_NO_FATAL_FAILURE(Play());
  Value hButton;
  HUDElement* pButton = Make(HUDElement::kTypeButton, hButton);
  // The focus has to be on the button first, or its loss further down would prove nothing.
  ASSERT_TRUE(pTree->SetFocusedElement(pButton));
  // 255.9 must be cut to 255. Rounded up to 256, its low byte would be 0 and the button would turn
  // transparent and lose the focus.
  ExpectCases({{VoxX::kSlot_hud_setComponentOpacity, {hButton, Number(255.9f)}, {}},
               {VoxX::kSlot_hud_getComponentOpacity, {hButton}, {Number(255)}}},
              "opaque");
  EXPECT_EQ(pTree->GetFocusedElement(), pButton) << "an opaque component keeps the focus";
  // 256 has a low byte of 0, so a number above the byte's range makes the component fully
  // transparent.
  ExpectCases({{VoxX::kSlot_hud_setComponentOpacity, {hButton, Number(256)}, {}},
               {VoxX::kSlot_hud_getComponentOpacity, {hButton}, {Number(0)}}},
              "transparent");
  EXPECT_EQ(pTree->GetFocusedElement(), nullptr) << "a transparent component gives up the focus";

  // 80 is cut to the limit of 50. 300 leaves 300 - 256 = 44, which is in range. 200 read as a
  // signed byte is -56 and so ends at 0, as -10 does. Both rows that expect 0 follow a row that
  // left another radius, so a call that did nothing would be noticed.
  struct Radius {
    float fGiven, fRead;
  } const aRadii[] = {{30, 30}, {80, 50}, {300, 44}, {-10, 0}, {30.9f, 30}, {200, 0}};
  for (Radius const& r : aRadii) {
    Call(VoxX::kSlot_hud_setComponentShapeRoundRectangleCornerRadius, {hButton, Number(r.fGiven)});
    EXPECT_TRUE(Same(Call(VoxX::kSlot_hud_getComponentShapeRoundRectangleCornerRadius, {hButton}), {Number(r.fRead)}, 1e-4f))
        << r.fGiven;
  }

  // The low bytes are 44 for 300, 255 for -1, 1 for 257 and 0 for 256. The three colours use
  // different numbers in all their channels, so a swapped channel or a mixed-up colour shows.
  // Offset and scale of the image are both set before either is read, which would reveal one
  // overwriting the other. They are kept as numbers, not bytes, so fractions and signs survive.
  ExpectCases({{VoxX::kSlot_hud_setComponentBackgroundColor, {hButton, Number(300), Number(-1), Number(10.7f), Number(128)}, {}},
               {VoxX::kSlot_hud_getComponentBackgroundColor, {hButton}, {Number(44), Number(255), Number(10), Number(128)}},
               {VoxX::kSlot_hud_setComponentForegroundColor, {hButton, Number(1), Number(2), Number(3), Number(4)}, {}},
               {VoxX::kSlot_hud_getComponentForegroundColor, {hButton}, {Number(1), Number(2), Number(3), Number(4)}},
               {VoxX::kSlot_hud_setComponentBorderColor, {hButton, Number(5), Number(6), Number(7), Number(8)}, {}},
               {VoxX::kSlot_hud_getComponentBorderColor, {hButton}, {Number(5), Number(6), Number(7), Number(8)}},
               {VoxX::kSlot_hud_setComponentFillMode, {hButton, Number(257)}, {}},
               {VoxX::kSlot_hud_getComponentFillMode, {hButton}, {Number(1)}},
               {VoxX::kSlot_hud_setComponentBlendMode, {hButton, Number(2)}, {}},
               {VoxX::kSlot_hud_getComponentBlendMode, {hButton}, {Number(2)}},
               {VoxX::kSlot_hud_setComponentShapeType, {hButton, Number(1)}, {}},
               {VoxX::kSlot_hud_getComponentShapeType, {hButton}, {Number(1)}},
               {VoxX::kSlot_hud_setComponentBackgroundImageAddressingMode, {hButton, Number(1), Number(256)}, {}},
               {VoxX::kSlot_hud_getComponentBackgroundImageAddressingMode, {hButton}, {Number(1), Number(0)}},
               {VoxX::kSlot_hud_setComponentBackgroundImageUVOffset, {hButton, Number(0.25f), Number(-4)}, {}},
               {VoxX::kSlot_hud_setComponentBackgroundImageUVScale, {hButton, Number(-2.5f), Number(3)}, {}},
               {VoxX::kSlot_hud_getComponentBackgroundImageUVScale, {hButton}, {Number(-2.5f), Number(3)}},
               {VoxX::kSlot_hud_getComponentBackgroundImageUVOffset, {hButton}, {Number(0.25f), Number(-4)}},
               {VoxX::kSlot_hud_getComponentType, {hButton}, {Number(HUDElement::kTypeButton)}}},
              "bytes");

  // The wave's shape is a byte; its four numbers are kept as given, in their order.
  Call(VoxX::kSlot_hud_setComponentOpacityWaveModifier, {hButton, Number(258), Number(0.5f), Number(0.25f), Number(-0.125f), Number(3)});
  // The wave is read from the element itself, where its four numbers can be told apart by name.
  Wave const* pWave = pButton->GetOpacityWaveMod();
  ASSERT_NE(pWave, nullptr);
  // 258 - 256 = 2.
  EXPECT_EQ(pWave->GetShapeType(), 2);
  // Exact comparison is fine here, because 0.5, 0.25, -0.125 and 3 have exact binary forms.
  EXPECT_EQ(pWave->GetBase(), 0.5f);
  EXPECT_EQ(pWave->GetAmplitude(), 0.25f);
  EXPECT_EQ(pWave->GetPhase(), -0.125f);
  EXPECT_EQ(pWave->GetFrequency(), 3.0f);
}

// Only a new z-order sorts the tree: each sort numbers the elements it finds, over a mark left here.
// A new component is drawn at 127.
TEST_F(AINativeAPI_HUDPropertiesTest, OnlyANewZOrderSortsTheTree) {
  ASSERT_NO_FATAL_FAILURE(Play());
  Value hLabel;
  HUDElement* pLabel = Make(HUDElement::kTypeLabel, hLabel);
  // Far above any index that a sort could give to the few elements of this tree, so a changed
  // index means that a sort took place.
  unsigned int const kMark = 100000;
  // The first row sets the default, 127, and must not sort. 259 has the low byte 3, which the
  // label already has, so it must not sort either: the comparison is made on the byte and not on
  // the number given.
  struct Row {
    float fZOrder;
    bool bSorted;
    float fRead;
  } const aRows[] = {{127, false, 127}, {3, true, 3}, {3, false, 3}, {259, false, 3}, {4, true, 4}};
  for (Row const& r : aRows) {
    // The mark is put back on each pass, since a sort overwrites it with a real index.
    pLabel->SetSortIndex(kMark);
    Call(VoxX::kSlot_hud_setComponentZOrder, {hLabel, Number(r.fZOrder)});
    EXPECT_EQ(pLabel->GetSortIndex() != kMark, r.bSorted) << r.fZOrder;
    EXPECT_TRUE(Same(Call(VoxX::kSlot_hud_getComponentZOrder, {hLabel}), {Number(r.fRead)})) << r.fZOrder;
  }
}

// The cases go through one shared state: refused attachments, then a good one, then names, flags
// and images. The element checks after them show what the answers alone cannot.
TEST_F(AINativeAPI_HUDPropertiesTest, ContainersOutputsFlagsAndTags) {
  ASSERT_NO_FATAL_FAILURE(Play());
  Value hBox, hLabel, hOther;
  HUDElement* pBox = Make(HUDElement::kTypeContainer, hBox);
  HUDElement* pLabel = Make(HUDElement::kTypeLabel, hLabel);
  HUDElement* pOther = Make(HUDElement::kTypeButton, hOther);
  // This one is made directly, because Make creates elements without a name and the name is what
  // the tag getter must return.
  HUDElement* pTagged = pTree->CreateElement(HUDElement::kTypePicture, "tagged");
  ASSERT_NE(pTagged, nullptr);
  Value const hTagged = HandleOf(Handle::kKindHUDComponent, pTagged);
  // The test owns a reference to the texture and gives it up once the label has let go of the
  // image.
  Resource* pImage = oKernel.GetResourceFactory()->CreatePersistantResource(Resource::kTypeTexture, "Img");
  ASSERT_NE(pImage, nullptr);
  // Three attachments fail first: to a label, to itself and to a handle that finds nothing. The
  // nil container read after them shows that no attempt left a parent behind. An unknown image
  // gives false and the old name stays. An empty name fails for the offscreen output, while for
  // the background image it succeeds, as the next table shows.
  ExpectCases({{VoxX::kSlot_hud_setComponentContainer, {hOther, hLabel}, {Boolean(false)}},  // a label holds nothing
               {VoxX::kSlot_hud_setComponentContainer, {hBox, hBox}, {Boolean(false)}},
               {VoxX::kSlot_hud_setComponentContainer, {hOther, kNowhere}, {Boolean(false)}},
               {VoxX::kSlot_hud_getComponentContainer, {hOther}, {Nil()}},
               {VoxX::kSlot_hud_setComponentContainer, {hOther, hBox}, {Boolean(true)}},
               // A nil container does not detach.
               {VoxX::kSlot_hud_setComponentContainer, {hOther, Nil()}, {Boolean(false)}},
               {VoxX::kSlot_hud_setComponentOffscreenOutput, {hOther, Text("")}, {Boolean(false)}},
               {VoxX::kSlot_hud_getComponentTag, {hTagged}, {Text("tagged")}},
               {VoxX::kSlot_hud_getComponentTag, {hBox}, {Nil()}},
               {VoxX::kSlot_hud_setComponentVisible, {hLabel, Boolean(false)}, {}},
               {VoxX::kSlot_hud_isComponentVisible, {hLabel}, {Boolean(false)}},
               {VoxX::kSlot_hud_setComponentActive, {hLabel, Number(0)}, {}},  // any value but nil and false is true
               {VoxX::kSlot_hud_isComponentActive, {hLabel}, {Boolean(true)}},
               {VoxX::kSlot_hud_setComponentBackgroundImage, {hLabel, Text("Img")}, {Boolean(true)}},
               {VoxX::kSlot_hud_setComponentBackgroundImage, {hLabel, Text("NoSuchImage")}, {Boolean(false)}},
               {VoxX::kSlot_hud_getComponentBackgroundImageName, {hLabel}, {Text("Img")}}},
              "hierarchy");
  // Looked at before the image is removed below: the failed change to an unknown name kept this
  // very texture.
  EXPECT_EQ(pLabel->GetBackgroundImage(), pImage);
  ExpectCases({{VoxX::kSlot_hud_setComponentBackgroundImage, {hLabel, Text("")}, {Boolean(true)}},
               {VoxX::kSlot_hud_getComponentBackgroundImageName, {hLabel}, {Text("")}}},
              "no image");
  pImage->Release();
  // The nil container was passed after the attachment, so the parent still being there shows that
  // the call left the tree alone.
  EXPECT_EQ(pOther->GetParent(), pBox);
  Values const aParent = Call(VoxX::kSlot_hud_getComponentContainer, {hOther});
  ASSERT_EQ(aParent.size(), 1u);
  // The type is checked before the handle number is read, as that number means something only in a
  // value of the handle type.
  ASSERT_EQ(aParent[0].iType, Value::kTypeHandle);
  // The number is looked up in the game's AI stack, and the entry found there must point to the
  // container itself.
  EXPECT_EQ(pGame->GetAIStack()->GetTemporaryHandle(aParent[0].oValue.iHandle)->GetValue(), pBox);

  // Pairs a setter slot with the C++ getter that shows its effect, so the three flags go through
  // the same steps.
  struct Flag {
    unsigned int iSlot;
    bool (HUDElement::*Is)() const;
  } const aFlags[] = {
      {VoxX::kSlot_hud_setComponentAspectInvariant, &HUDElement::IsAspectInvariant},
      {VoxX::kSlot_hud_setComponentIgnoredByMouse, &HUDElement::IsIgnoredByMouse},
      {VoxX::kSlot_hud_setComponentAdjustedToNearestPixels, &HUDElement::IsAdjustedToNearestPixels},
  };
  // The flag is first switched on and then off again with nil, which counts as false. Both
  // directions are tested, so a flag that was already set or already clear cannot pass by chance.
  for (Flag const& f : aFlags) {
    Call(f.iSlot, {hLabel, Boolean(true)});
    EXPECT_TRUE((pLabel->*f.Is)()) << VoxX::kEngineFunctionNames[f.iSlot];
    Call(f.iSlot, {hLabel, Nil()});
    EXPECT_FALSE((pLabel->*f.Is)()) << VoxX::kEngineFunctionNames[f.iSlot];
  }
}

// Types 1 to 8 name the handlers, the key ones without a constant; an action that does not resolve
// clears the handler, a type out of range changes nothing.
TEST_F(AINativeAPI_HUDPropertiesTest, EventHandlersFollowTheirType) {
  ASSERT_NO_FATAL_FAILURE(Play());
  Value hButton;
  HUDElement* pButton = Make(HUDElement::kTypeButton, hButton);
  HUDAction* pAction = pTree->CreateAction(nullptr);
  ASSERT_NE(pAction, nullptr);
  Value const hAction = HandleOf(Handle::kKindHUDAction, pAction);
  // The order is that of the type numbers: the entry at index i belongs to type i + 1, so type 1
  // is the key up handler and type 5 the mouse enter handler.
  unsigned char const aHandlers[] = {
      HUDElement::kHandlerKeyUp,      HUDElement::kHandlerKeyDown,    HUDElement::kHandlerKeyRight,
      HUDElement::kHandlerKeyLeft,    HUDElement::kHandlerMouseEnter, HUDElement::kHandlerMouseLeave,
      HUDElement::kHandlerGainFocus,  HUDElement::kHandlerLooseFocus,
  };
  // Types count from 1, hence the i + 1 in the call against the plain i in the table.
  for (int i = 0; i < 8; ++i) {
    Call(VoxX::kSlot_hud_addComponentEventHandler, {hButton, Number(float(i + 1)), hAction});
    EXPECT_EQ(pButton->GetEventHandler(aHandlers[i]), pAction) << "type " << i + 1;
  }
  // The values lie just outside 1 to 8. A nil action is passed because it would clear any handler
  // that was reached, so all eight must still have their action afterwards.
  for (float fType : {0.0f, 9.0f, -1.0f}) {
    Call(VoxX::kSlot_hud_addComponentEventHandler, {hButton, Number(fType), Nil()});
    for (unsigned char iHandler : aHandlers) EXPECT_EQ(pButton->GetEventHandler(iHandler), pAction) << "type " << fType;
  }
  // With a type in range the same nil does clear the handler, here the one for mouse enter.
  Call(VoxX::kSlot_hud_addComponentEventHandler, {hButton, Number(5), Nil()});
  EXPECT_EQ(pButton->GetEventHandlerOnMouseEnter(), nullptr);
  // 6.7 is cut to type 6, the mouse leave handler. The handle does belong to an object, but one of
  // the component kind, and it clears the handler just as nil does.
  Call(VoxX::kSlot_hud_addComponentEventHandler, {hButton, Number(6.7f), hButton});  // not an action
  EXPECT_EQ(pButton->GetEventHandlerOnMouseLeave(), nullptr);
  // The handler of type 1 keeps its action, so clearing two others did not spread.
  EXPECT_EQ(pButton->GetEventHandlerOnKeyUp(), pAction);
}

}  // namespace
}  // namespace Veldra::EngineCore::ScriptTesting
