// The native callbacks of the `hud` package for movies, render and pixel maps, progress bars and
// sliders, as rows run through the harness plug-in's own table in a running game on a graphics
// device (under xvfb-run): sliders clamping 16-bit values, the byte a progress bar shares with a
// slider, movies opened from the pack or from ".ogg" files of their folder with their colour key,
// maps set by name, the failure results of a component that does not resolve, and one table
// answered alike by the script twins.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "HighLevel/AI/AIStack.h"
#include "HighLevel/AI/Handle.h"
#include "HighLevel/Hud/HUDAction.h"
#include "HighLevel/Hud/HUDElement.h"
#include "HighLevel/Hud/HUDTree.h"
#include "HighLevel/Scripting/HUD/AIScriptAPI_HUD.h"
#include "HighLevel/Scripting/NativeRowsGame.h"
#include "HighLevel/Scripting/NativeTwinCalls.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXPixelMap.h"
#include "LowLevel/Graphics/GFXRenderMap.h"
#include "LowLevel/Graphics/GFXTexture.h"
#include "LowLevel/Movie/MOVMovie.h"
#include "LowLevel/Resource/ResourceFactory.h"
#include "Support/MovieAccess.h"
#include "Support/TheoraEncoder.h"

namespace Veldra::EngineCore::ScriptTesting {
namespace {

using namespace NativeTesting;

// Runs text rows against the callbacks and then looks at the same elements and movies through
// their C++ getters, so a row's answer and the state behind it are both checked. The set-up writes
// one encoded clip under several paths, starts the game, opens the graphics device and creates one
// texture, one render map and one pixel map that rows find by name. Tests make elements in the
// player's HUD tree and pass them to the rows as handles under short names. An empty text from the
// row runner means that the answers matched. Tear-down goes the other way round: resources, game,
// device, then the base fixture.
class AINativeAPI_HUDMediaTest : public NativeRowsGame {
protected:
  void SetUp() override {
    NativeRowsGame::SetUp();
    // Slow enough never to reach its end, which pauses a movie, while the test looks.
    Testing::MovieClip oSlow = Testing::SolidClip({150, 54, 34}, 64, 48, 5);
    // The rate is 1/32 of a frame per second, so a single frame lasts 32 seconds.
    oSlow.iFpsNumerator = 1;
    oSlow.iFpsDenominator = 32;
    std::string const sClip = Testing::EncodeMovie(oSlow);
    ASSERT_FALSE(sClip.empty());
    // These two are opened by resource name, without folder or extension. The files under "alt"
    // are opened by path.
    for (char const* p : {"Clip", "Other"}) oTemp.Write(std::string("src/Resources/Movies/") + p + ".ogg", sClip);
    oTemp.Write("alt/ext.ogg", sClip);
    oTemp.Write("alt/sub/win.ogg", sClip);
    // The bytes are those of a good movie, so when this file is refused the reason can only be its
    // extension.
    oTemp.Write("alt/ext.txt", sClip);
    // One folder up from the movies' folder: found, were paths not checked.
    oTemp.Write("secret.ogg", sClip);
    // A fatal failure inside a helper leaves only that helper. The wrapper makes it end the set-up
    // too, before the game is used below.
    ASSERT_NO_FATAL_FAILURE(Play(ModelRecipe(ModelRecipe::Handlers{{"onInit", "NativeLevel.lua"}})));
    // The external clips are looked up from here, so "ext.ogg" means alt/ext.ogg. The slash is
    // added because the path is given as a folder prefix.
    oKernel.SetAlternativeWorkPath((oTemp.Path("alt") + "/").c_str());
    // Movies and pixel maps keep their pictures in textures of the device.
    ASSERT_TRUE(oKernel.GetGraphicsDevice()->Init(0, 0, 64, 64, false, false, 0, false, nullptr, false, false));
    pTree = pGame->GetCurrentPlayer()->GetHUDTree();
    ASSERT_NE(pTree, nullptr);
    ResourceFactory* pFactory = oKernel.GetResourceFactory();
    // The fixture holds on to the three resources until TearDown releases them. Tests compare
    // these pointers with what the components found by name.
    pSkin = pFactory->CreatePersistantResource(Resource::kTypeTexture, "Skin");
    pMirror = pFactory->CreatePersistantResource(Resource::kTypeRenderMap, "Mirror");
    // The pixel map is kept under its own type because Resize is called on it below.
    pCanvas = static_cast<GFXPixelMap*>(pFactory->CreatePersistantResource(Resource::kTypePixelMap, "Canvas"));
    ASSERT_TRUE(pSkin && pMirror && pCanvas);
    ASSERT_TRUE(pCanvas->Resize(8, 4));
  }
  // GoogleTest runs this even after a fatal failure in SetUp, so any of the pointers may still be
  // null here.
  void TearDown() override {
    // The cast gives the three entries of the list one common type.
    for (Resource* p : {pSkin, pMirror, static_cast<Resource*>(pCanvas)}) {
      if (p) p->Release();
    }
    // The components let go of their movies and maps before the device goes.
    if (pGame) {
      // The game is stopped before its reference is given up, and the pointer is cleared so that
      // nothing later in the tear-down uses a released game.
      pGame->Stop();
      pGame->Release();
      pGame = nullptr;
    }
    if (GFXDevice* pDevice = oKernel.GetGraphicsDevice()) pDevice->Shutdown();
    NativeRowsGame::TearDown();
  }
  // The element gets no name. EXPECT is used since ASSERT cannot stand in a function that returns
  // a value, so after a failure the caller gets null.
  HUDElement* New(unsigned char iType) {
    HUDElement* p = pTree->CreateElement(iType, nullptr);
    EXPECT_NE(p, nullptr);
    return p;
  }
  // Gives the element as handle text, ready to stand for a "$" name in the rows.
  std::string Component(HUDElement* p) { return H(Handle::kKindHUDComponent, p); }

  HUDTree* pTree = nullptr;
  Resource* pSkin = nullptr;
  Resource* pMirror = nullptr;
  GFXPixelMap* pCanvas = nullptr;
};

// The value is clamped into the range when it is set, the minimum winning a reversed range, and not
// when the range changes; a slider's type is the byte a progress bar keeps its type in.
TEST_F(AINativeAPI_HUDMediaTest, SlidersClampTheirValueAndShareTheProgressBarsTypeByte) {
  HUDElement* pSlider = New(HUDElement::kTypeSlider);
  HUDElement* pBar = New(HUDElement::kTypeProgress);
  HUDElement* pLabel = New(HUDElement::kTypeLabel);
  HUDAction* pAction = pTree->CreateAction(nullptr);
  ASSERT_NE(pAction, nullptr);
  // A row writes "$s" for the entry "s", and so on.
  std::map<std::string, std::string> const oNames = {
      {"s", Component(pSlider)}, {"p", Component(pBar)}, {"l", Component(pLabel)}, {"a", H(Handle::kKindHUDAction, pAction)}};
  // A row is callback, arguments and expected results, and it builds on the rows before it. In the
  // range 10 to 0 the value 5 is cut to 0 and then raised to the minimum, 10. Numbers keep their
  // low 16 bits, signed: 70000 - 65536 = 4464 and 40000 - 65536 = -25536. The last range, 0 to 10,
  // leaves 4464 alone until a value is set again. Types and progress values keep 8 bits: 258 gives
  // 2 and 300 gives 44.
  EXPECT_EQ(Rows("hud.setSliderRange | $s, 10, 0 | |\n"
                 "hud.setSliderValue | $s, 5 | |\n"
                 "hud.getSliderValue | $s | 10 |\n"
                 "hud.setSliderRange | $s, 0, 100 | |\n"
                 "hud.setSliderValue | $s, 150 | |\n"
                 "hud.getSliderValue | $s | 100 |\n"
                 "hud.setSliderValue | $s, -5 | |\n"
                 "hud.getSliderValue | $s | 0 |\n"
                 "hud.setSliderRange | $s, 0, 10000 | |\n"
                 "hud.setSliderValue | $s, 70000 | |\n"
                 "hud.getSliderValue | $s | 4464 |\n"
                 "hud.setSliderRange | $s, 70000, 40000 | |\n"
                 "hud.getSliderRange | $s | 4464, -25536 |\n"
                 "hud.getSliderValue | $s | 4464 |\n"
                 "hud.setSliderRange | $s, 0, 10 | |\n"
                 "hud.getSliderValue | $s | 4464 |\n"
                 "# A slider is no progress bar: its value byte stays; the type byte is read by both.\n"
                 "hud.setProgressValue | $s, 7 | |\n"
                 "hud.getProgressValue | $s | 0 |\n"
                 "hud.setSliderType | $s, 258 | |\n"
                 "hud.getSliderType | $s | 2 |\n"
                 "hud.setProgressType | $s, 3 | |\n"
                 "hud.getProgressType | $s | 2 |\n"
                 "hud.setProgressValue | $p, 300 | |\n"
                 "hud.getProgressValue | $p | 44 |\n"
                 "hud.setProgressType | $p, 1 | |\n"
                 "hud.getProgressType | $p | 1 |\n"
                 "hud.setSliderType | $p, 3 | |\n"
                 "hud.getSliderType | $p | 0 |\n"
                 "hud.setSliderValue | $p, 3 | |\n"
                 "hud.getSliderValue | $p | 0 |\n"
                 "hud.getSliderRange | $p | nil, nil |\n"
                 "hud.setSliderThumbImage | $s, \"Skin\" | true |\n"
                 "hud.setSliderThumbImage | $s, \"NoSuchImage\" | false |\n"
                 "hud.setSliderThumbImage | $p, \"Skin\" | false |\n"
                 "# Any kind takes the on-changed action.\n"
                 "hud.setSliderOnChangedAction | $l, $a | |\n",
                 oNames),
            "");
  // The slider getter answers 0 for a progress bar whatever the byte holds, so only the element
  // can show that the refused slider type 3 did not overwrite the 1.
  EXPECT_EQ(pBar->ProgressGetType(), 1);
  EXPECT_EQ(static_cast<Resource*>(pSlider->SliderGetThumbImage()), pSkin) << "kept by a name that finds nothing";
  // The row for the progress bar answered false, and this shows that it stored no image either.
  EXPECT_EQ(pBar->GetImageSlot(), nullptr);
  EXPECT_EQ(pLabel->SliderGetOnChangedAction(), pAction);
  // An empty name counts as success and takes the image away, unlike an unknown name, which fails
  // and keeps it. A nil action clears the stored one.
  EXPECT_EQ(Rows("hud.setSliderThumbImage | $s, \"\" | true |\n"
                 "hud.setSliderOnChangedAction | $l, nil | |\n",
                 oNames),
            "");
  EXPECT_EQ(pSlider->SliderGetThumbImage(), nullptr);
  EXPECT_EQ(pLabel->SliderGetOnChangedAction(), nullptr);
}

// The paused, stopped and colour key states are read from the movie objects, since the rows for
// play, pause, stop and colour give no results to compare.
TEST_F(AINativeAPI_HUDMediaTest, MoviesOpenFromThePackOrFromOggFilesOfTheirFolder) {
  using Access = MOVMovieTestAccess;
  HUDElement* pMovie = New(HUDElement::kTypeMovie);
  HUDElement* pFile = New(HUDElement::kTypeMovie);
  HUDElement* pLabel = New(HUDElement::kTypeLabel);
  std::map<std::string, std::string> const oNames = {{"m", Component(pMovie)}, {"f", Component(pFile)}, {"l", Component(pLabel)}};
  // No kind is tested to give a clip, but every other movie callback wants a movie component.
  EXPECT_EQ(Rows("hud.setMovieClip | $m, \"Clip\" | true |\n"
                 "hud.setMovieClip | $l, \"Other\" | true |\n"
                 "hud.setMovieTransparentColor | $m, 0, 255, 0, 0 | |\n"
                 "hud.setMovieTransparentColor | $l, 0, 255, 0, 0 | |\n"
                 "hud.getMovieBufferingProgress | $l | 0 |\n"
                 "hud.getMoviePlaybackProgress | $l | 0 |\n"
                 "hud.getMoviePlaybackCursor | $l | 0 |\n"
                 "hud.pauseMovie | $m | |\n"
                 "hud.pauseMovie | $l | |\n",
                 oNames),
            "");
  // The label has a clip of its own, so the rows it was given had something to act on. If they
  // changed nothing, it was the component's kind that stopped them.
  MOVMovie* pClip = pMovie->MovieGetClip();
  MOVMovie* pOther = pLabel->MovieGetClip();
  ASSERT_TRUE(pClip && pOther);
  EXPECT_NE(Access::Flags(*pClip) & Access::kFlagColorKey, 0u) << "a tolerance of 0 keys the colour";
  // The label got the same colour and tolerance as the movie component, but its clip stays without
  // a key.
  EXPECT_EQ(Access::Flags(*pOther) & Access::kFlagColorKey, 0u);
  EXPECT_TRUE(pClip->IsPaused());
  // The pause row for the label was ignored as well.
  EXPECT_FALSE(pOther->IsPaused());
  EXPECT_EQ(Rows("hud.setMovieTransparentColor | $m, 0, 255, 0, -1 | |\n"
                 "hud.playMovie | $m | |\n",
                 oNames),
            "");
  EXPECT_EQ(Access::Flags(*pClip) & Access::kFlagColorKey, 0u) << "a tolerance of -1 turns the key off";
  EXPECT_FALSE(pClip->IsPaused());
  // Stopping keeps the clip on the component, so the pointer taken above can still be asked.
  EXPECT_EQ(Rows("hud.stopMovie | $m | |\n", oNames), "");
  EXPECT_TRUE(pClip->IsStopped());
  // The slots are called directly from here, outside the row runner, so the test itself names the
  // current game.
  oKernel.SetCurrentGame(pGame);
  // Only the range of a byte, 0 to 255, is checked, because the exact progress is not fixed by the
  // test.
  for (unsigned int iSlot : {VoxX::kSlot_hud_getMovieBufferingProgress, VoxX::kSlot_hud_getMoviePlaybackProgress}) {
    Values const aProgress = Call(iSlot, {HandleOf(Handle::kKindHUDComponent, pMovie)});
    ASSERT_EQ(aProgress.size(), 1u);
    EXPECT_TRUE(aProgress[0].oValue.fNumber >= 0.0f && aProgress[0].oValue.fNumber <= 255.0f)
        << NativeTesting::Describe(aProgress);
  }

  // A name that opens nothing leaves the component without the clip it had.
  EXPECT_EQ(Rows("hud.setMovieClip | $m, \"NoSuchMovie\" | false |\n"
                 "hud.getMovieBufferingProgress | $m | 0 |\n"
                 "hud.setMovieExternalClip | $f, \"ext.ogg\" | true |\n"
                 "hud.setMovieExternalClip | $f, \"sub\\\\win.ogg\" | true |\n",
                 oNames),
            "");
  // The failed open took the clip away. The earlier pointer was borrowed from the component, so it
  // is not used after this point.
  EXPECT_EQ(pMovie->MovieGetClip(), nullptr);
  // The last path had a backslash between folder and file, yet it found the file written as
  // alt/sub/win.ogg.
  EXPECT_NE(pFile->MovieGetClip(), nullptr);
  // Pairs a path with the warning it must raise. The first file exists and is a good movie, so it
  // fails on its path. The second exists but has the wrong extension, and the third does not
  // exist.
  struct Refused {
    char const* pPath;
    char const* pWarning;
  } const aRefused[] = {
      {"../secret.ogg", "3:Error while opening movie '../secret.ogg'"},
      {"ext.txt", "3:Error while opening movie 'ext.txt' : unsupported file extension."},
      {"missing.ogg", "3:Error while opening movie 'missing.ogg'"},
  };
  // A good clip is opened at the start of each pass. Without it the null check below would pass on
  // what the previous refusal left behind.
  for (Refused const& o : aRefused) {
    ASSERT_EQ(Rows("hud.setMovieExternalClip | $f, \"ext.ogg\" | true |\n", oNames), "");
    ASSERT_NE(pFile->MovieGetClip(), nullptr);
    EXPECT_EQ(Rows(std::string("hud.setMovieExternalClip | $f, \"") + o.pPath + "\" | false |\n", oNames), "");
    EXPECT_EQ(pFile->MovieGetClip(), nullptr) << o.pPath;
    // At least one is enough, as the check does not depend on how often the same warning was
    // recorded.
    EXPECT_GE(KernelTesting::CountOf(KernelTesting::gWarnings, o.pWarning), 1) << Report();
  }
}

// Set by name, read back by name; a name that finds nothing keeps the map, an empty one removes it.
TEST_F(AINativeAPI_HUDMediaTest, RenderAndPixelMapsAreSetByNameAndReadBack) {
  HUDElement* pView = New(HUDElement::kTypeRenderMap);
  HUDElement* pPixels = New(HUDElement::kTypePixelMap);
  std::map<std::string, std::string> const oNames = {{"r", Component(pView)}, {"x", Component(pPixels)}};
  // The "h*" accepts any handle, since its number is not known beforehand. The last row asks a
  // render map component for a pixel map name and gets the empty text.
  EXPECT_EQ(Rows("hud.getRenderMapName | $r | \"\" |\n"
                 "hud.setRenderMap | $r, \"Mirror\" | |\n"
                 "hud.getRenderMapName | $r | \"Mirror\" |\n"
                 "hud.setRenderMap | $r, \"NoSuchMap\" | |\n"
                 "hud.getRenderMapName | $r | \"Mirror\" |\n"
                 "hud.getPixelMap | $x | nil |\n"
                 "hud.setPixelMap | $x, \"Canvas\" | |\n"
                 "hud.setPixelMap | $x, \"NoSuchMap\" | |\n"
                 "hud.getPixelMapName | $x | \"Canvas\" |\n"
                 "hud.getPixelMap | $x | h* |\n"
                 "hud.getPixelMapName | $r | \"\" |\n",
                 oNames),
            "");
  // Comparing pointers shows that the names led to the resources of the set-up and were not merely
  // stored and repeated.
  EXPECT_EQ(static_cast<Resource*>(pView->RenderMapGetRenderMap()), pMirror);
  EXPECT_EQ(pPixels->PixelMapGetPixelMap(), pCanvas);
  // The handle is the pixel map package's.
  oKernel.SetCurrentGame(pGame);
  // The handle from the rows is not kept, so the callback is asked again to get one that can be
  // looked up.
  Values const aMap = Call(VoxX::kSlot_hud_getPixelMap, {HandleOf(Handle::kKindHUDComponent, pPixels)});
  ASSERT_EQ(aMap.size(), 1u);
  // The number is resolved through the game's AI stack to an entry, whose flags hold the kind and
  // whose value holds the object's pointer.
  Handle const* pEntry = pGame->GetAIStack()->GetTemporaryHandle(aMap[0].oValue.iHandle);
  ASSERT_NE(pEntry, nullptr) << NativeTesting::Describe(aMap);
  EXPECT_EQ(pEntry->GetFlags(), static_cast<unsigned int>(Handle::kKindPixelMap));
  EXPECT_EQ(pEntry->GetValue(), static_cast<void*>(pCanvas));
  // The empty name must clear both maps, which the getters show as an empty name and as nil.
  EXPECT_EQ(Rows("hud.setRenderMap | $r, \"\" | |\n"
                 "hud.getRenderMapName | $r | \"\" |\n"
                 "hud.setPixelMap | $x, \"\" | |\n"
                 "hud.getPixelMap | $x | nil |\n",
                 oNames),
            "");
  // An empty name is also the answer for a component of the wrong kind, so the element itself is
  // asked whether the map is gone.
  EXPECT_EQ(pView->RenderMapGetRenderMap(), nullptr);
}

// A component that does not resolve: setters do nothing, getters give their fallbacks.
TEST_F(AINativeAPI_HUDMediaTest, AComponentThatDoesNotResolveGivesTheFailureResults) {
  // The movies and maps named here can be found, so a failure comes from the component alone. An
  // empty thumb image name succeeds on a real slider but gives false here. The slider range keeps
  // its two results, both nil, so a caller still gets the same number of values.
  EXPECT_EQ(Rows("hud.setMovieClip | h100000, \"Clip\" | false |\n"
                 "hud.setMovieExternalClip | h100000, \"ext.ogg\" | false |\n"
                 "hud.getMovieBufferingProgress | h100000 | 0 |\n"
                 "hud.getMoviePlaybackProgress | h100000 | 0 |\n"
                 "hud.getMoviePlaybackCursor | h100000 | 0 |\n"
                 "hud.setMovieTransparentColor | h100000, 1, 2, 3, 4 | |\n"
                 "hud.playMovie | h100000 | |\n"
                 "hud.pauseMovie | h100000 | |\n"
                 "hud.stopMovie | h100000 | |\n"
                 "hud.setRenderMap | h100000, \"Mirror\" | |\n"
                 "hud.getRenderMapName | h100000 | \"\" |\n"
                 "hud.setPixelMap | h100000, \"Canvas\" | |\n"
                 "hud.getPixelMapName | h100000 | \"\" |\n"
                 "hud.getPixelMap | h100000 | nil |\n"
                 "hud.setProgressValue | h100000, 1 | |\n"
                 "hud.getProgressValue | h100000 | 0 |\n"
                 "hud.setProgressType | h100000, 1 | |\n"
                 "hud.getProgressType | h100000 | 0 |\n"
                 "hud.setSliderType | h100000, 1 | |\n"
                 "hud.getSliderType | h100000 | 0 |\n"
                 "hud.setSliderRange | h100000, 0, 1 | |\n"
                 "hud.getSliderRange | h100000 | nil, nil |\n"
                 "hud.setSliderValue | h100000, 1 | |\n"
                 "hud.getSliderValue | h100000 | 0 |\n"
                 "hud.setSliderThumbImage | h100000, \"\" | false |\n"
                 "hud.setSliderOnChangedAction | h100000, h100000 | |\n",
                 {}),
            "");
}

// The plug-in and the script asking the same thing get the same answer.
TEST_F(AINativeAPI_HUDMediaTest, TheScriptBindingsAndTheSlotsAnswerOneTableAlike) {
  // An item holds a kind and two separate elements of one type, one for either side, so that what
  // one side sets cannot show up in the answers of the other.
  std::vector<TwinItem> const aItems = {
      {Handle::kKindHUDComponent, New(HUDElement::kTypeSlider), New(HUDElement::kTypeSlider)},
      {Handle::kKindHUDComponent, New(HUDElement::kTypeProgress), New(HUDElement::kTypeProgress)},
      {Handle::kKindHUDComponent, New(HUDElement::kTypePixelMap), New(HUDElement::kTypePixelMap)},
  };
  // Items are counted from 1 in the order of the list above: slider, progress bar, pixel map.
  NativeTesting::Value const s = Item(1), p = Item(2), x = Item(3);
  // No answers are written down, as the two sides are only compared with each other. Order
  // matters, because getters read what earlier rows set. The inputs sit on the edges: -70000 in 16
  // signed bits is -4464 and 40000.7 becomes -25536, a reversed range again, while -1 and 511 both
  // give the byte 255. Several rows go to a component of the wrong kind on purpose, such as a
  // slider range asked of the progress bar.
  std::vector<TwinRow> const aRows = {
      {"setSliderRange", {s, Number(-70000), Number(40000.7f)}},
      {"getSliderRange", {s}},
      {"setSliderValue", {s, Number(12.9f)}},
      {"getSliderValue", {s}},
      {"setSliderType", {s, Number(-1)}},
      {"getSliderType", {s}},
      {"getProgressType", {s}},
      {"getSliderRange", {p}},
      {"setProgressValue", {p, Number(511)}},
      {"getProgressValue", {p}},
      {"setSliderThumbImage", {s, Text("Skin")}},
      {"setSliderThumbImage", {p, Text("Skin")}},
      {"setMovieClip", {p, Text("NoSuchMovie")}},
      {"getMoviePlaybackCursor", {p}},
      {"setPixelMap", {x, Text("Canvas")}},
      {"getPixelMapName", {x}},
      {"getPixelMap", {x}},
      {"setRenderMap", {x, Text("Mirror")}},
      {"getRenderMapName", {x}},
      {"getPixelMap", {p}},
  };
  oKernel.SetCurrentGame(pGame);
  // The result is a text of the differences, empty when both sides agree on the whole table.
  EXPECT_EQ(TwinDifferences(AIScriptAPI_HUD::oThePackage, aItems, aRows), "");
}

}  // namespace
}  // namespace Veldra::EngineCore::ScriptTesting
