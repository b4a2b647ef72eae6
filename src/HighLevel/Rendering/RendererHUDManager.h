#pragma once
// The renderer's HUD pass: draws the users' 2D interfaces over the 3D view and into the render maps
// their elements are redirected to. The kernel queues the current user's tree before each frame; the
// frame then asks, in order, for the offscreen outputs, whether an opaque panel covers the whole
// screen (the scene is not drawn then) and for the queued texts and trees. Every element is drawn by
// one recursive step through the device's 2D shapes and text, in the frame -1..1 on both axes.
//
// Colours are squared in their alpha share and weighted by the element's opacity (its own times its
// parents'); subtrees that are transparent or lie wholly off screen are not visited.
// Files: RendererHUDManager.cpp (queues, frame, outputs), RendererHUDManager_Element.cpp (an element),
// RendererHUDManager_List.cpp (a list's rows and scroll bar).

#include "LowLevel/Core/Array.h"
#include "LowLevel/Core/String.h"
#include "LowLevel/Core/Timer.h"
#include "LowLevel/Core/Vector2.h"
#include "LowLevel/Graphics/GFXColor.h"

namespace Veldra::EngineCore {

class GFXDevice;
class GFXFont;
class GFXTexture;
class HUDElement;
class HUDTree;
class Renderer;

class RendererHUDManager {
public:
  struct DrawTextQuery {
    GFXFont* pFont = nullptr;  // one reference held
    String sText;
    Vector2 vMin{0.0f, 0.0f};
    Vector2 vMax{0.0f, 0.0f};
    unsigned char iHAlign = 0;
  };

  RendererHUDManager();
  ~RendererHUDManager();
  RendererHUDManager(RendererHUDManager const&) = delete;
  RendererHUDManager& operator=(RendererHUDManager const&) = delete;

  void SetRenderer(Renderer* pOwner) { pRenderer = pOwner; }
  Renderer* GetRenderer() const { return pRenderer; }

  // Queues the tree for this frame's draw, holding a reference; null and a tree queued already are
  // ignored.
  void DrawTree(HUDTree* pTree);
  // Queues a debug text, drawn beneath the trees with a shadow (for tools).
  void DrawTextA(Vector2 const& vMin, Vector2 const& vMax, String const& sText, GFXFont* pFont, unsigned char iHAlign);
  // Renders each queued tree's offscreen outputs into their render maps, before the scene; true.
  bool DrawOffscreenOutputs();
  void DrawTreeOffscreenOutputs(HUDTree* pTree);
  // True when an opaque top-level rectangle covers the viewport (its position taken as its centre).
  bool IsEntireScreenCovered() const;
  // Draws the queued texts and trees and empties the queues; true.
  bool Draw();
  // Releases the queued texts' fonts and the queued trees.
  void Reset();
  unsigned int GetLayersCount() const { return 0; }
  unsigned int GetQueuedTreeCount() const { return aTrees.GetCount(); }
  float GetViewportAspectRatio() const { return fAspectRatio; }

  // One element and its subtree: offset and scale place its frame, fParentOpacity weighs it.
  void DrawTreeElement(HUDElement const* pElement, Vector2 const& vOffset, Vector2 const& vScale, float fParentOpacity);

private:
  // The shape of the element's kind; false for a shape type that is none of the three.
  bool DrawShape(GFXDevice* pDevice, HUDElement const* e, Vector2 const& vMin, Vector2 const& vMax, bool bFilled,
                 GFXColor oColor, GFXTexture const* pTexture, float const aCuts[4], Vector2 const& vOffset,
                 Vector2 const& vScale, unsigned char iWrapU, unsigned char iWrapV);
  void DrawText(GFXDevice* pDevice, HUDElement const* e, GFXFont* pFont, char const* pText, Vector2 const& vMin,
                Vector2 const& vMax, GFXColor oColor, GFXColor oShadow, bool bShadow, unsigned short iCursor,
                GFXColor oCursorColor);
  void DrawList(GFXDevice* pDevice, HUDElement const* e, Vector2 const& vMin, Vector2 const& vMax, float fOpacity);
  void DrawQueuedTexts(GFXDevice* pDevice);
  void ReleaseQueues();

  Renderer* pRenderer;  // the owner
  Array<DrawTextQuery> aTexts;
  Array<HUDTree*> aTrees;  // each holding one reference
  float fAspectRatio;
  float fAspectRatioInv;
  // The caret blinks on one clock shared by every edit box, started at its first use.
  Timer oCaretTimer;
  bool bCaretTimerStarted;
};

}  // namespace Veldra::EngineCore
