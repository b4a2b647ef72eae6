// The HUD drawn for real on a hidden 1280 by 720 window of the test display (Mesa's llvmpipe): a
// template saved by the engine, packed by vox-pack and read from the pack is instantiated and drawn
// over the frame's clear colour, and its pixels are read back: a label's text and shadow, a
// background of alpha 0x80 at about a quarter, a progress bar filled to 64/255, an aspect-invariant
// element square on 16:9, an element redirected into a render map and shown by another (and leaving
// its output when put in a container), and an opaque full-screen panel that hides the scene (but not
// with origin BottomLeft).

#include <gtest/gtest.h>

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
#include "Support/TempFolder.h"
#include "Support/TexturedQuad.h"

namespace Veldra::EngineCore {
namespace {

constexpr unsigned int kWidth = 1280;
constexpr unsigned int kHeight = 720;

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

}  // namespace
}  // namespace Veldra::EngineCore
