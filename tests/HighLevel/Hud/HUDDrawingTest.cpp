// The HUD drawn for real on a hidden 1280 by 720 window of the test display (Mesa's llvmpipe): a
// template saved by the engine, packed by vox-pack and read from the pack is instantiated and drawn
// over the frame's clear colour, and its pixels are read back: a label's text and shadow, a
// background of alpha 0x80 at about a quarter, a progress bar filled to 64/255, an aspect-invariant
// element square on 16:9, an element redirected into a render map and shown by another (and leaving
// its output when put in a container), an opaque full-screen panel that hides the scene (but not
// with origin BottomLeft), children placed in their container's frame, a list's alternating rows and
// a password box's asterisks, one per byte however long, a check box's square icon, and a text
// queued for tools beneath the trees with its shadow. Where an element lands and what colour it shows
// are worked out here from its numbers, never read back from an earlier picture. Under Direct3D 9
// (the recorder) an offscreen output is drawn flipped.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "HighLevel/Hud/HUDElement.h"
#include "HighLevel/Hud/HUDTemplate.h"
#include "HighLevel/Hud/HUDTree.h"
#include "HighLevel/Rendering/Renderer.h"
#include "HighLevel/Rendering/RendererHUDManager.h"
#include "Kernel/KernelFixture.h"
#include "LowLevel/Core/ImageUtils.h"
#include "LowLevel/Core/Memory.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXFont.h"
#include "LowLevel/Graphics/GFXRenderMap.h"
#include "LowLevel/Graphics/GFXRenderTarget.h"
#include "LowLevel/Graphics/GFXTexture.h"
#include "LowLevel/Resource/ResourceFactory.h"
#include "Support/PackRun.h"
#include "Support/RecordingD3D9.h"
#include "Support/TempFolder.h"
#include "Support/TexturedQuad.h"

namespace Veldra::EngineCore {
namespace {

constexpr unsigned int kWidth = 1280;
constexpr unsigned int kHeight = 720;
constexpr unsigned int kClear = 0xFF0000u;

HUDTemplate::ElementDesc* Add(HUDTemplate* pTemplate, char const* pTag, unsigned char iType, Vector2 vPosition,
                              Vector2 vSize, unsigned int iBackground) {
  HUDTemplate::ElementDesc* p = pTemplate->CreateElement(String(pTag), iType);
  p->SetVisible(true);
  p->iOpacity = 255;
  p->iZOrder = 127;
  p->vPosition = vPosition;
  p->vSize = vSize;
  p->oBackgroundColor = GFXColor(iBackground);
  p->oForegroundColor = GFXColor(0xFFFFFFFFu);
  p->oBorderColor = GFXColor(0u);
  p->vImageScale = Vector2(1.0f, 1.0f);
  p->iWrapU = p->iWrapV = 1;
  return p;
}

class HUDDrawingTest : public KernelTesting::KernelTest {
protected:
  // The author's side: the template, the render map and the glyph texture, saved into "src".
  void Author() {
    ASSERT_TRUE(oKernel.Init(Kernel::kModePlayer));
    oKernel.SetWorkPath((oTemp.Path("src") + "/").c_str());
    for (char const* p : {"src/Resources/HUD", "src/Resources/RenderMaps", "src/Resources/Textures"}) oTemp.MakeFolder(p);
    ResourceFactory* pFactory = oKernel.GetResourceFactory();
    auto* pTemplate = static_cast<HUDTemplate*>(pFactory->CreatePersistantResource(Resource::kTypeHUDTemplate, "Screen"));
    auto* pMap = static_cast<GFXRenderMap*>(pFactory->CreatePersistantResource(Resource::kTypeRenderMap, "Mirror"));
    ASSERT_TRUE(pTemplate && pMap);
    HUDTemplate::ElementDesc* pLabel =
        Add(pTemplate, "label", HUDElement::kTypeLabel, Vector2(-0.5f, 0.5f), Vector2(0.8f, 0.5f), 0x00000000u);
    pLabel->oLabel.sText = "aaaa";
    pLabel->oLabel.fHeight = 1.0f;
    pLabel->oLabel.iHAlign = HUDElement::kAlignLeft;
    Add(pTemplate, "shade", HUDElement::kTypePicture, Vector2(-0.5f, -0.5f), Vector2(0.4f, 0.4f), 0xFFFFFF80u);
    HUDTemplate::ElementDesc* pBar =
        Add(pTemplate, "bar", HUDElement::kTypeProgress, Vector2(0.5f, -0.5f), Vector2(0.8f, 0.4f), 0x0000FFFFu);
    pBar->iProgressValue = 64;
    HUDTemplate::ElementDesc* pSquare =
        Add(pTemplate, "square", HUDElement::kTypePicture, Vector2(0.5f, 0.5f), Vector2(0.5f, 0.5f), 0x00FF00FFu);
    pSquare->SetAspectInvariant(true);
    Add(pTemplate, "mirrored", HUDElement::kTypePicture, Vector2(0.0f, 0.0f), Vector2(2.0f, 2.0f), 0xFFFF00FFu);
    HUDTemplate::ElementDesc* pView =
        Add(pTemplate, "view", HUDElement::kTypeRenderMap, Vector2(-0.1f, 0.0f), Vector2(0.1f, 0.1f), 0x00000000u);
    pView->SetRenderMap(pMap);
    ASSERT_TRUE(pTemplate->Save());
    ASSERT_TRUE(pMap->Save());
    std::vector<unsigned char> const aWhite(64 * 64 * 3, 255);
    ASSERT_TRUE(ImageUtils::WriteTGA(String(oTemp.Path("src/Resources/Textures/White.tga").c_str()), 64, 64, 3,
                                     aWhite.data(), false, false));
    pTemplate->Release();
    pMap->Release();
    oKernel.Shutdown();
  }

  // The player's side: the pack opened on an empty work folder, the device on its window.
  void Play() {
    ASSERT_TRUE(Testing::BuildPack(oTemp, "Hud.zpa"));
    ASSERT_TRUE(oKernel.Init(Kernel::kModePlayer));
    ASSERT_TRUE(Testing::OpenPack(oKernel, oTemp, "Hud.zpa"));
    pDevice = oKernel.GetGraphicsDevice();
    ASSERT_TRUE(pDevice->Init(0, 0, kWidth, kHeight, false, false, 0, false, nullptr, false, false));
    oKernel.SetMainRenderTarget(pDevice->GetRenderTarget());
    pRenderer = oKernel.GetMainRenderer();
    ResourceFactory* pFactory = oKernel.GetResourceFactory();
    pTemplate = static_cast<HUDTemplate*>(pFactory->GetResource(Resource::kTypeHUDTemplate, "Screen"));
    ASSERT_NE(pTemplate, nullptr);
    pWhite = static_cast<GFXTexture*>(pFactory->GetResource(Resource::kTypeTexture, "White"));
    pFont = static_cast<GFXFont*>(pFactory->CreatePersistantResource(Resource::kTypeFont, "Glyphs"));
    ASSERT_TRUE(pWhite && pFont);
    pFont->SetFontType(GFXFont::kFontTypeStatic);
    pFont->StaticFontSetTexture(pWhite);
    pFont->StaticFontSetGlyphWidth('a', 0.5f);
    ASSERT_TRUE(NewObject(pTree));
    pTree->SetDefaultFont(pFont);
    pTree->SetDefaultTextShadowColor(GFXColor(0x000000FFu));
  }
  void TearDown() override {
    if (pTree) pTree->Release();
    for (Resource* p : {static_cast<Resource*>(pTemplate), static_cast<Resource*>(pFont), static_cast<Resource*>(pWhite)}) {
      if (p) p->Release();
    }
    if (pDevice) pDevice->Shutdown();
    KernelTest::TearDown();
  }

  // One frame with the tree queued; the window as 0xRRGGBB, bottom row first.
  std::vector<unsigned int> Frame() {
    pRenderer->SetDefaultClearColor(GFXColor(0xFF0000FFu));
    pTree->RunOneFrame(0.016f);
    pRenderer->GetHUDManager()->DrawTree(pTree);
    EXPECT_TRUE(pRenderer->Draw(nullptr, true));
    return Testing::TargetPixels(pDevice->GetRenderTarget(), kWidth, kHeight);
  }
  // The pixel at the point of the HUD frame (-1..1, y up).
  static unsigned int At(std::vector<unsigned int> const& a, float x, float y) {
    unsigned int const px = static_cast<unsigned int>((x + 1.0f) * 0.5f * kWidth);
    unsigned int const py = static_cast<unsigned int>((y + 1.0f) * 0.5f * kHeight);
    return a[py * kWidth + px];
  }
  // An element made on the tree (top level), with no border.
  HUDElement* Element(unsigned char iType, char const* pTag, Vector2 vPosition, Vector2 vSize, unsigned int iBackground) {
    HUDElement* e = pTree->CreateElement(iType, pTag);
    e->SetPosition(vPosition);
    e->SetSize(vSize);
    e->SetBackgroundColor(GFXColor(iBackground));
    e->SetBorderColor(GFXColor(0u));
    return e;
  }
  // The rectangle (x0, y0)-(x1, y1) shows iInside just within each edge and iOutside just beyond it.
  static void ExpectRectangle(std::vector<unsigned int> const& a, float x0, float y0, float x1, float y1,
                              unsigned int iInside, unsigned int iOutside = kClear) {
    float const d = 0.01f;
    float const cx = (x0 + x1) * 0.5f, cy = (y0 + y1) * 0.5f;
    struct {
      char const* pEdge;
      float x, y, ox, oy;
    } const aEdges[] = {{"left", x0 + d, cy, x0 - d, cy},
                        {"right", x1 - d, cy, x1 + d, cy},
                        {"bottom", cx, y0 + d, cx, y0 - d},
                        {"top", cx, y1 - d, cx, y1 + d}};
    for (auto const& o : aEdges) {
      EXPECT_TRUE(Testing::NearColour(At(a, o.x, o.y), iInside, 6)) << o.pEdge << " inside " << std::hex << At(a, o.x, o.y);
      EXPECT_TRUE(Testing::NearColour(At(a, o.ox, o.oy), iOutside, 6))
          << o.pEdge << " outside " << std::hex << At(a, o.ox, o.oy);
    }
  }
  static unsigned int Count(std::vector<unsigned int> const& a, float x0, float y0, float x1, float y1,
                            unsigned int iColour) {
    unsigned int n = 0;
    for (float y = y0; y < y1; y += 2.0f / kHeight) {
      for (float x = x0; x < x1; x += 2.0f / kWidth) n += Testing::NearColour(At(a, x, y), iColour, 8) ? 1 : 0;
    }
    return n;
  }

  Testing::TempFolder oTemp;
  GFXDevice* pDevice = nullptr;
  Renderer* pRenderer = nullptr;
  HUDTemplate* pTemplate = nullptr;
  GFXTexture* pWhite = nullptr;
  GFXFont* pFont = nullptr;
  HUDTree* pTree = nullptr;
};

TEST_F(HUDDrawingTest, APackedTemplateIsDrawnOverTheFrameAndIntoARenderMap) {
  Author();
  Play();
  ASSERT_FALSE(HasFailure());
  ASSERT_TRUE(pTree->InstanciateTemplate(pTemplate, "ui"));
  ASSERT_TRUE(pTree->SetElementOffscreenOutput(pTree->GetElementFromTag("ui.mirrored"), String("Mirror")));
  std::vector<unsigned int> const a = Frame();
  ASSERT_EQ(a.size(), kWidth * kHeight);
  EXPECT_FLOAT_EQ(pRenderer->GetHUDManager()->GetViewportAspectRatio(), 16.0f / 9.0f);
  EXPECT_EQ(pRenderer->GetHUDManager()->GetQueuedTreeCount(), 0u) << "the queue empties with the frame";

  // Alpha 0x80 squared: a quarter of white over the red clear colour.
  unsigned int const iShade = At(a, -0.5f, -0.5f);
  EXPECT_TRUE(Testing::NearColour(iShade, 0xFF4040u, 6)) << std::hex << iShade;
  // The bar runs from x 0.1 to 0.9: blue to 0.1 + 0.8 x 64/255, red beyond.
  float const fFilled = 0.1f + 0.8f * 64.0f / 255.0f;
  EXPECT_TRUE(Testing::NearColour(At(a, fFilled - 0.02f, -0.5f), 0x0000FFu)) << std::hex << At(a, fFilled - 0.02f, -0.5f);
  EXPECT_TRUE(Testing::NearColour(At(a, fFilled + 0.02f, -0.5f), 0xFF0000u)) << std::hex << At(a, fFilled + 0.02f, -0.5f);
  // Square on 16:9: 0.5 high, 0.28125 wide about x 0.5.
  float const fHalf = 0.28125f / 2.0f;
  EXPECT_TRUE(Testing::NearColour(At(a, 0.5f + fHalf - 0.01f, 0.5f), 0x00FF00u));
  EXPECT_TRUE(Testing::NearColour(At(a, 0.5f + fHalf + 0.01f, 0.5f), 0xFF0000u));
  EXPECT_TRUE(Testing::NearColour(At(a, 0.5f, 0.5f + 0.24f), 0x00FF00u));
  EXPECT_TRUE(Testing::NearColour(At(a, 0.5f, 0.5f + 0.26f), 0xFF0000u));
  // The label: white glyphs and their black shadow in its box, and nothing of the redirected panel
  // on screen but through the render map's view.
  EXPECT_GT(Count(a, -0.9f, 0.25f, -0.1f, 0.75f, 0xFFFFFFu), 1000u);
  EXPECT_GT(Count(a, -0.9f, 0.25f, -0.1f, 0.75f, 0x000000u), 100u);
  EXPECT_TRUE(Testing::NearColour(At(a, 0.0f, 0.9f), 0xFF0000u)) << std::hex << At(a, 0.0f, 0.9f);
  EXPECT_TRUE(Testing::NearColour(At(a, -0.1f, 0.0f), 0xFFFF00u)) << std::hex << At(a, -0.1f, 0.0f);
}

TEST_F(HUDDrawingTest, AnElementPutInAContainerLeavesItsOutput) {
  Author();
  Play();
  ASSERT_FALSE(HasFailure());
  ASSERT_TRUE(pTree->InstanciateTemplate(pTemplate, "ui"));
  HUDElement* pMirrored = pTree->GetElementFromTag("ui.mirrored");
  ASSERT_TRUE(pTree->SetElementOffscreenOutput(pMirrored, String("Mirror")));
  HUDElement* pBox = pTree->CreateElement(HUDElement::kTypeContainer, "box");
  pBox->ContainerAddChild(pMirrored);
  EXPECT_EQ(pMirrored->GetParent(), pBox);
  EXPECT_EQ(pTree->GetOffscreenOutputCount(), 0u) << "the output went with its last element";
  for (unsigned int i = 0; i < pTree->GetTopLevelElementCount(); ++i) EXPECT_NE(pTree->GetTopLevelElementAt(i), pMirrored);
  EXPECT_TRUE(pTree->CheckValidity());
}

TEST_F(HUDDrawingTest, AnOpaqueFullScreenPanelHidesTheScene) {
  Author();
  Play();
  ASSERT_FALSE(HasFailure());
  HUDElement* pPanel = pTree->CreateElement(HUDElement::kTypePicture, "panel");
  pPanel->SetSize(Vector2(2.0f, 2.0f));
  // The device doubles colours (textures show at full brightness): 0x204060 shows as 0x4080C0.
  pPanel->SetBackgroundColor(GFXColor(0x204060FFu));
  RendererHUDManager* pManager = pRenderer->GetHUDManager();
  pManager->DrawTree(pTree);
  EXPECT_TRUE(pManager->IsEntireScreenCovered());
  pManager->Reset();
  std::vector<unsigned int> const a = Frame();
  EXPECT_TRUE(Testing::NearColour(At(a, 0.0f, 0.0f), 0x4080C0u)) << std::hex << At(a, 0.0f, 0.0f);
  EXPECT_TRUE(Testing::NearColour(At(a, -0.99f, -0.99f), 0x4080C0u));

  // The same panel placed by its lower-left corner covers the screen, but the test takes the
  // position as the centre.
  pPanel->SetOrigin(HUDElement::kOriginBottomLeft);
  pPanel->SetPosition(Vector2(-1.0f, -1.0f));
  pManager->DrawTree(pTree);
  EXPECT_FALSE(pManager->IsEntireScreenCovered());
  pManager->Reset();
  EXPECT_TRUE(Testing::NearColour(At(Frame(), 0.5f, 0.5f), 0x4080C0u));
  pPanel->SetOrigin(HUDElement::kOriginCenter);
  pPanel->SetPosition(Vector2(0.0f, 0.0f));
  pPanel->SetBackgroundColor(GFXColor(0x204060FEu));
  pManager->DrawTree(pTree);
  EXPECT_FALSE(pManager->IsEntireScreenCovered()) << "not quite opaque";
  pManager->Reset();
}

// A child's frame is its container's rectangle, -1 to 1 both ways: its place, its size and the move
// of its origin are scaled by the container's half sizes, and its opacity by the container's.
TEST_F(HUDDrawingTest, ChildrenArePlacedAndFadedInTheirContainersFrame) {
  Author();
  Play();
  ASSERT_FALSE(HasFailure());
  // The box spans x -0.2 to 1.0 and y -0.9 to 0.3: half sizes 0.6 and 0.6, centre (0.4, -0.3).
  Vector2 const vCentre(0.4f, -0.3f), vHalf(0.6f, 0.6f);
  HUDElement* pBox = Element(HUDElement::kTypeContainer, "box", vCentre, vHalf * 2.0f, 0u);
  HUDElement* pCentred = Element(HUDElement::kTypePicture, "centred", Vector2(0.5f, 0.5f), Vector2(0.5f, 0.5f), 0x00FF00FFu);
  HUDElement* pCorner = Element(HUDElement::kTypePicture, "corner", Vector2(-1.0f, -1.0f), Vector2(0.5f, 0.5f), 0x0000FFFFu);
  pCorner->SetOrigin(HUDElement::kOriginBottomLeft);
  pBox->ContainerAddChild(pCentred);
  pBox->ContainerAddChild(pCorner);

  std::vector<unsigned int> a = Frame();
  // Centred at (0.5, 0.5) of the box, a quarter of its size.
  float const cx = vCentre.x + 0.5f * vHalf.x, cy = vCentre.y + 0.5f * vHalf.y;
  float const hw = 0.5f * vHalf.x * 0.5f, hh = 0.5f * vHalf.y * 0.5f;
  {
    SCOPED_TRACE("centred child");
    ExpectRectangle(a, cx - hw, cy - hh, cx + hw, cy + hh, 0x00FF00u);
  }
  {
    SCOPED_TRACE("child by its lower-left corner at the box's");
    float const x0 = vCentre.x - vHalf.x, y0 = vCentre.y - vHalf.y;
    ExpectRectangle(a, x0, y0, x0 + 2.0f * hw, y0 + 2.0f * hh, 0x0000FFu);
  }

  // A container at opacity 0x80: its opaque green child is blended over the red at 128/255.
  pBox->SetOpacity(0x80);
  a = Frame();
  float const o = 128.0f / 255.0f;
  unsigned int const iHalf = (unsigned(std::lround(255.0f * (1.0f - o))) << 16) | (unsigned(std::lround(255.0f * o)) << 8);
  EXPECT_TRUE(Testing::NearColour(At(a, cx, cy), iHalf, 6)) << std::hex << At(a, cx, cy) << " for " << iHalf;

  // Moved wholly off the screen, the box is skipped with its children, even one whose own place
  // would reach into the screen (centre x 3 - 4 x 0.6 = 0.6).
  pBox->SetOpacity(255);
  pBox->SetPosition(Vector2(3.0f, vCentre.y));
  pCentred->SetPosition(Vector2(-4.0f, 0.5f));
  a = Frame();
  EXPECT_TRUE(Testing::NearColour(At(a, 0.6f, cy), kClear, 6)) << std::hex << At(a, 0.6f, cy);
  pBox->SetPosition(Vector2(1.5f, vCentre.y));
  a = Frame();
  EXPECT_TRUE(Testing::NearColour(At(a, 1.5f - 4.0f * vHalf.x, cy), 0x00FF00u, 6)) << "the same child of a box that shows";
}

// Rows run down from the list's top, one items height each, across the list but its scroll bar:
// even rows in the even colour, odd rows in the odd one, a selected row in the selected colour.
// Emptied, the list shows no row and its scroll bar's thumb fills the track between the arrows.
TEST_F(HUDDrawingTest, ListRowsAlternateTheirColoursDownFromTheTop) {
  Author();
  Play();
  ASSERT_FALSE(HasFailure());
  Vector2 const vPosition(-0.2f, 0.1f), vSize(1.0f, 1.2f);
  HUDElement* pList = Element(HUDElement::kTypeList, "list", vPosition, vSize, 0u);
  float const fItems = 0.2f, fBar = 0.25f;
  pList->ListSetItemsHeight(fItems);
  pList->ListSetVScrollBarWidth(fBar);
  pList->ListSetItemsBackgroundColorEven(GFXColor(0x00FF00FFu));
  pList->ListSetItemsBackgroundColorOdd(GFXColor(0x0000FFFFu));
  pList->ListSetItemsBackgroundColorSelected(GFXColor(0xFFFF00FFu));
  pList->ListSetScrollBarBackgroundColor(GFXColor(0u));
  pList->ListSetScrollBarForegroundColor(GFXColor(0u));
  pList->ListSetScrollBarArrowColor(GFXColor(0u));
  for (int i = 0; i < 3; ++i) pList->ListAddItem(String(""), nullptr);
  ASSERT_TRUE(pList->ListSelectItemAt(2, true));

  std::vector<unsigned int> const a = Frame();
  float const x0 = vPosition.x - vSize.x * 0.5f, x1 = x0 + vSize.x * (1.0f - fBar);
  float const fTop = vPosition.y + vSize.y * 0.5f, rh = fItems * vSize.y;
  unsigned int const aRows[] = {0x00FF00u, 0x0000FFu, 0xFFFF00u};
  for (unsigned int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    float const y1 = fTop - rh * float(i), y0 = y1 - rh;
    float const cy = (y0 + y1) * 0.5f;
    EXPECT_TRUE(Testing::NearColour(At(a, x0 + 0.01f, cy), aRows[i], 6)) << std::hex << At(a, x0 + 0.01f, cy);
    EXPECT_TRUE(Testing::NearColour(At(a, x1 - 0.01f, cy), aRows[i], 6)) << std::hex << At(a, x1 - 0.01f, cy);
    EXPECT_TRUE(Testing::NearColour(At(a, x1 + 0.01f, cy), kClear, 6)) << "the scroll bar's room" << std::hex
                                                                         << At(a, x1 + 0.01f, cy);
    EXPECT_TRUE(Testing::NearColour(At(a, x0 - 0.01f, cy), kClear, 6)) << std::hex << At(a, x0 - 0.01f, cy);
  }
  float const fBelow = fTop - 3.0f * rh - 0.01f;
  EXPECT_TRUE(Testing::NearColour(At(a, (x0 + x1) * 0.5f, fBelow), kClear, 6)) << "no fourth row";
  EXPECT_TRUE(Testing::NearColour(At(a, (x0 + x1) * 0.5f, fTop + 0.01f), kClear, 6)) << "nothing above the list";

  // Emptied: no rows, and the scroll bar's thumb over its whole track between the arrows.
  pList->ListRemoveAllItems();
  float const fArrows = 0.1f;
  pList->ListSetVScrollBarArrowsHeight(fArrows);
  pList->ListSetScrollBarForegroundColor(GFXColor(0x00FFFFFFu));
  pList->ListSetScrollBarArrowColor(GFXColor(0x0000FFFFu));
  std::vector<unsigned int> const b = Frame();
  float const fBarX = (x1 + vPosition.x + vSize.x * 0.5f) * 0.5f, fBottom = fTop - vSize.y;
  float const fArrow = fArrows * vSize.y;
  for (float y : {fBottom + fArrow + 0.01f, (fTop + fBottom) * 0.5f, fTop - fArrow - 0.01f}) {
    EXPECT_TRUE(Testing::NearColour(At(b, fBarX, y), 0x00FFFFu, 6)) << "the thumb at " << y << " " << std::hex << At(b, fBarX, y);
  }
  for (float y : {fBottom + 0.01f, fTop - 0.01f}) {
    EXPECT_TRUE(Testing::NearColour(At(b, fBarX, y), 0x0000FFu, 6)) << "an arrow at " << y << " " << std::hex << At(b, fBarX, y);
  }
  EXPECT_TRUE(Testing::NearColour(At(b, x0 + 0.01f, fTop - rh * 0.5f), kClear, 6)) << "no rows";
}

// A text queued for tools is drawn before every tree, so beneath them, with a black shadow of alpha
// 192 shifted by (+0.003, -0.006); the queue empties with the frame and the font's reference goes with it.
TEST_F(HUDDrawingTest, QueuedTextsLieBeneathTheTreesWithTheirShadow) {
  Author();
  Play();
  ASSERT_FALSE(HasFailure());
  RendererHUDManager* pManager = pRenderer->GetHUDManager();
  unsigned int const iReferences = pFont->GetRefCount();
  pManager->DrawTextA(Vector2(-0.9f, -0.2f), Vector2(-0.1f, 0.2f), String("aaaa"), pFont, HUDElement::kAlignLeft);
  // The glyphs run from x -0.9 over about 0.45; the panel hides all of them right of -0.7.
  Element(HUDElement::kTypePicture, "panel", Vector2(-0.4f, 0.0f), Vector2(0.6f, 0.6f), 0x00FF00FFu);
  std::vector<unsigned int> const a = Frame();
  EXPECT_GT(Count(a, -0.9f, -0.2f, -0.7f, 0.2f, 0xFFFFFFu), 1000u) << "the text left of the panel";
  // The shadow is black of alpha 192 over the red clear colour.
  unsigned int const iShadow = 0x3F0000u;
  EXPECT_GT(Count(a, -0.9f, -0.25f, -0.7f, 0.2f, iShadow), 50u) << "its shadow";
  EXPECT_EQ(Count(a, -0.69f, -0.2f, -0.11f, 0.2f, 0xFFFFFFu), 0u) << "nothing of it over the panel";
  EXPECT_TRUE(Testing::NearColour(At(a, -0.5f, 0.0f), 0x00FF00u, 6)) << std::hex << At(a, -0.5f, 0.0f);
  EXPECT_EQ(pFont->GetRefCount(), iReferences) << "the query's reference is released";
  // The shadow lies right of and below the text: its black shows below the glyphs' lowest row.
  float fLowestWhite = 1.0f;
  for (float y = -0.25f; y < 0.2f; y += 2.0f / kHeight) {
    if (Testing::NearColour(At(a, -0.85f, y), 0xFFFFFFu, 8)) fLowestWhite = std::min(fLowestWhite, y);
  }
  ASSERT_LT(fLowestWhite, 1.0f);
  EXPECT_TRUE(Testing::NearColour(At(a, -0.85f, fLowestWhite - 0.004f), iShadow, 8))
      << std::hex << At(a, -0.85f, fLowestWhite - 0.004f);
  Frame();
  EXPECT_EQ(Count(Frame(), -0.9f, -0.2f, -0.7f, 0.2f, 0xFFFFFFu), 0u) << "drawn in its frame only";
}

// A check box shows the icon of its state as a square of its height on the screen, and its text
// beside it; without an icon for its state the text starts at the box's left edge.
TEST_F(HUDDrawingTest, ACheckBoxsIconIsSquareAndItsTextFollowsIt) {
  Author();
  Play();
  ASSERT_FALSE(HasFailure());
  pTree->SetDefaultTextShadowColor(GFXColor(0u));
  float const x0 = -0.4f, fHeight = 0.4f;
  HUDElement* pCheck = Element(HUDElement::kTypeCheck, "check", Vector2(0.0f, 0.0f), Vector2(0.8f, fHeight), 0u);
  pCheck->SetForegroundColor(GFXColor(0x00FF00FFu));
  pCheck->SetTextHeight(1.0f);
  pCheck->SetTextHorizontalAlignment(HUDElement::kAlignLeft);
  pCheck->SetTextVerticalAlignment(HUDElement::kAlignCenter);
  pCheck->SetText(String("aaaa"));
  pCheck->CheckSetCheckedIcon(pWhite);
  // 0.4 of the frame's height of 2 is 144 pixels, which are 0.225 of its width.
  float const fIcon = fHeight * float(kHeight) / float(kWidth);
  struct Case {
    bool bChecked;
    float fTextStart;
    unsigned int iAtLeft;
  };
  for (Case c : {Case{true, x0 + fIcon, 0xFFFFFFu}, Case{false, x0, 0x00FF00u}}) {
    SCOPED_TRACE(c.bChecked);
    pCheck->CheckSetChecked(c.bChecked);
    std::vector<unsigned int> const a = Frame();
    EXPECT_TRUE(Testing::NearColour(At(a, x0 + 0.05f, 0.0f), c.iAtLeft, 6)) << std::hex << At(a, x0 + 0.05f, 0.0f);
    EXPECT_TRUE(Testing::NearColour(At(a, c.fTextStart + 0.05f, 0.0f), 0x00FF00u, 6))
        << "the first glyph " << std::hex << At(a, c.fTextStart + 0.05f, 0.0f);
    if (c.bChecked) {
      EXPECT_TRUE(Testing::NearColour(At(a, x0 + fIcon - 0.01f, 0.0f), 0xFFFFFFu, 6)) << "the icon's right end";
      EXPECT_TRUE(Testing::NearColour(At(a, x0 + 0.05f, fHeight * 0.5f - 0.01f), 0xFFFFFFu, 6)) << "its top";
      EXPECT_TRUE(Testing::NearColour(At(a, x0 + 0.05f, fHeight * 0.5f + 0.01f), kClear, 6)) << "above it";
    }
  }
}

// A password box shows one asterisk per byte of its text, however long: the right-aligned line starts
// that many asterisk advances left of the box's right edge. The edge lies far off the screen to the
// right so that the first asterisk lands on it whatever the length.
TEST_F(HUDDrawingTest, APasswordBoxShowsOneAsteriskPerByteHoweverLong) {
  Author();
  Play();
  ASSERT_FALSE(HasFailure());
  pFont->StaticFontSetGlyphWidth('*', 0.5f);
  pTree->SetDefaultTextShadowColor(GFXColor(0u));
  float const fHeight = 0.4f;
  // A glyph cell is square in pixels, as high as the text: 0.4 of the frame's height of 2 is 144
  // pixels, which are 0.225 of the frame's width; an asterisk takes its width share of that.
  float const fAdvance = fHeight * (float(kHeight) / float(kWidth)) * pFont->StaticFontGetGlyphWidth('*');
  ASSERT_GT(fAdvance, 0.1f);
  float const fStart = 0.2f;
  for (unsigned int n : {5u, 1024u, 1025u, 3000u}) {
    SCOPED_TRACE(n);
    float const fRight = fStart + float(n) * fAdvance;
    float const fLeft = fRight - float(n + 8) * fAdvance;
    HUDElement* pEdit = Element(HUDElement::kTypeEdit, "password", Vector2((fLeft + fRight) * 0.5f, 0.0f),
                                Vector2(fRight - fLeft, fHeight), 0u);
    pEdit->EditSetSecure(true);
    pEdit->SetTextHeight(1.0f);
    pEdit->SetTextLetterSpacing(0.0f);
    pEdit->SetTextHorizontalAlignment(HUDElement::kAlignRight);
    pEdit->SetTextVerticalAlignment(HUDElement::kAlignCenter);
    pEdit->SetText(String(std::string(n, 'p').c_str()));
    ASSERT_EQ(pEdit->GetText().GetLength(), n);
    std::vector<unsigned int> const a = Frame();
    float const fFirst = fStart + fAdvance * 0.5f;
    EXPECT_TRUE(Testing::NearColour(At(a, fFirst, 0.0f), 0xFFFFFFu, 6)) << "the first asterisk " << std::hex
                                                                         << At(a, fFirst, 0.0f);
    EXPECT_TRUE(Testing::NearColour(At(a, fStart - fAdvance * 0.5f, 0.0f), kClear, 6))
        << "nothing before it " << std::hex << At(a, fStart - fAdvance * 0.5f, 0.0f);
    pTree->DestroyElement(pEdit);
  }
}

// An offscreen output drawn under Direct3D 9, whose images run top row first, against the recorder:
// its pass draws with the view flipped vertically, so that the map reads as under OpenGL, and leaves
// the flip off afterwards.
class HUDOffscreenD3DTest : public KernelTesting::KernelTest {
protected:
  void TearDown() override {
    if (pTree) pTree->Release();
    if (pMap) pMap->Release();
    // The recorder's objects go before it does.
    if (pDevice) pDevice->Shutdown();
    KernelTest::TearDown();
  }

  Testing::RecordingD3D9 oD3D;
  GFXDevice* pDevice = nullptr;
  GFXRenderMap* pMap = nullptr;
  HUDTree* pTree = nullptr;
};

TEST_F(HUDOffscreenD3DTest, TheOutputIsDrawnFlippedAndTheFlipEndsWithIt) {
  ASSERT_TRUE(oKernel.Init(Kernel::kModePlayer));
  pDevice = oKernel.GetGraphicsDevice();
  ASSERT_TRUE(pDevice->Init(0, 0, 128, 128, false, false, 0, false, nullptr, true, false));
  ASSERT_EQ(pDevice->GetDriver(), GFXDevice::kDriverDirect3D9);
  pMap = static_cast<GFXRenderMap*>(
      oKernel.GetResourceFactory()->CreatePersistantResource(Resource::kTypeRenderMap, "Mirror"));
  ASSERT_NE(pMap, nullptr);
  pMap->SetDesiredWidth(64);
  pMap->SetDesiredHeight(64);
  ASSERT_TRUE(pMap->AdjustSizeToDesiredSize());
  ASSERT_TRUE(NewObject(pTree));
  HUDElement* pPanel = pTree->CreateElement(HUDElement::kTypePicture, "panel");
  pPanel->SetSize(Vector2(1.0f, 1.0f));
  pPanel->SetBackgroundColor(GFXColor(0xFFFF00FFu));
  ASSERT_TRUE(pTree->SetElementOffscreenOutput(pPanel, String("Mirror")));

  oD3D.aProjectionScalesY.clear();
  long const iDraws = oD3D.CountOf("DrawPrimitive");
  oKernel.GetMainRenderer()->GetHUDManager()->DrawTreeOffscreenOutputs(pTree);
  EXPECT_GT(oD3D.CountOf("DrawPrimitive"), iDraws) << "the panel is drawn";
  EXPECT_EQ(oD3D.CountOf("StretchRect"), 1) << "and copied into the map";
  ASSERT_FALSE(oD3D.aProjectionScalesY.empty());
  EXPECT_TRUE(std::any_of(oD3D.aProjectionScalesY.begin(), oD3D.aProjectionScalesY.end(),
                          [](float fScale) { return fScale < 0.0f; }))
      << "drawn flipped";
  EXPECT_FALSE(pDevice->UseVerticalFlip());
}

}  // namespace
}  // namespace Veldra::EngineCore
