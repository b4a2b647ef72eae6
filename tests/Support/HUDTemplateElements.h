#pragma once
// The element of a HUD template that the input tests author most: visible, active, opaque, at the
// middle of the z-orders, white in front of its background colour.

#include "HighLevel/Hud/HUDElement.h"
#include "HighLevel/Hud/HUDTemplate.h"

namespace Veldra::Testing {

inline EngineCore::HUDTemplate::ElementDesc* AddTemplateElement(EngineCore::HUDTemplate* pTemplate, char const* pTag,
                                                                unsigned char iType, EngineCore::Vector2 vPosition,
                                                                EngineCore::Vector2 vSize, unsigned int iBackground) {
  EngineCore::HUDTemplate::ElementDesc* p = pTemplate->CreateElement(EngineCore::String(pTag), iType);
  p->SetVisible(true);
  p->SetActive(true);
  p->iOpacity = 255;
  p->iZOrder = 127;
  p->vPosition = vPosition;
  p->vSize = vSize;
  p->oBackgroundColor = EngineCore::GFXColor(iBackground);
  p->oForegroundColor = EngineCore::GFXColor(0xFFFFFFFFu);
  p->vImageScale = EngineCore::Vector2(1.0f, 1.0f);
  return p;
}

}  // namespace Veldra::Testing
