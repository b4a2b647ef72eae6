// The demo's HUD: a template the engine's saver writes, which the user's HUD model instantiates.
//   hudfont NAME                                   a static font of block capitals (letters and the
//                                                  space; small letters draw as capitals), its glyphs
//                                                  in the texture of the same name
//   hudpanel TEMPLATE TAG PARENT X Y W H RRGGBB    a container of that colour
//   hudlabel TEMPLATE TAG PARENT X Y W H RRGGBB FONT TEXT...
//                                                  a white text with a shadow on that colour
//   hudprogress TEMPLATE TAG PARENT X Y W H RRGGBB VALUE
//                                                  a bar of that colour filled left to right to
//                                                  VALUE / 255
//   hudbutton TEMPLATE TAG PARENT X Y W H RRGGBB FONT ACTION TEXT...
//                                                  a button whose click runs the template's action
//                                                  ACTION, made empty here when the template lacks it
//   hudmodel AIMODEL                               one more of the user's main AI models (its
//                                                  scripts instantiate the template)
// PARENT is a container's tag, or "-" for the top of the tree. Places are the parent's frame, -1..1
// on both axes, y up; X Y is the element's top-left corner. Colours are opaque; the device draws an
// untextured HUD colour at twice its value, so that 404040 shows as 808080. Each line loads the
// template it names (made by its first line) and saves it again.

#include "VoxDemo.h"

#include <cctype>
#include <cstdint>
#include <set>
#include <vector>

#include "HighLevel/Hud/HUDElement.h"
#include "HighLevel/Hud/HUDTemplate.h"
#include "LowLevel/Core/ImageUtils.h"
#include "LowLevel/Graphics/GFXFont.h"
#include "LowLevel/Graphics/GFXTexture.h"
#include "LowLevel/Resource/ResourceFactory.h"

namespace VoxDemo {
namespace {

// 5 x 7 capitals, one byte a row from the top, bit 4 the leftmost column.
constexpr std::uint8_t kCapitals[26][7] = {
    {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}, {0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E},  // A B
    {0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E}, {0x1C, 0x12, 0x11, 0x11, 0x11, 0x12, 0x1C},  // C D
    {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}, {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10},  // E F
    {0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F}, {0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11},  // G H
    {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}, {0x07, 0x02, 0x02, 0x02, 0x02, 0x12, 0x0C},  // I J
    {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11}, {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F},  // K L
    {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11}, {0x11, 0x11, 0x19, 0x15, 0x13, 0x11, 0x11},  // M N
    {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}, {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10},  // O P
    {0x0E, 0x11, 0x11, 0x11, 0x15, 0x12, 0x0D}, {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11},  // Q R
    {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E}, {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04},  // S T
    {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}, {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04},  // U V
    {0x11, 0x11, 0x11, 0x15, 0x15, 0x15, 0x0A}, {0x11, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x11},  // W X
    {0x11, 0x11, 0x0A, 0x04, 0x04, 0x04, 0x04}, {0x1F, 0x01, 0x02, 0x04, 0x08, 0x10, 0x1F},  // Y Z
};
// The texture holds 16 x 16 cells of kCell texels; a glyph's dots are kDot texels square, one dot
// in from the cell's top-left corner, and the glyph is a dot wider than its letter.
constexpr unsigned int kCell = 16;
constexpr unsigned int kDot = 2;
constexpr unsigned int kSide = 16 * kCell;

bool FontLine(Build& oBuild, Line const& oLine) {
  if (oLine.Size() != 2) return oBuild.Bad(oLine, "hudfont NAME");
  // White texels, the letters in the alpha channel; rows from the bottom, as v runs, and cell rows
  // from the top, as the font reads them.
  std::vector<unsigned char> aTexels(kSide * kSide * 4, 0);
  for (unsigned int i = 0; i < aTexels.size(); i += 4) aTexels[i] = aTexels[i + 1] = aTexels[i + 2] = 255;
  for (unsigned int iGlyph = 0; iGlyph < 256; ++iGlyph) {
    if (!std::isalpha(static_cast<int>(iGlyph)) || iGlyph >= 128) continue;
    std::uint8_t const* pRows = kCapitals[std::toupper(static_cast<int>(iGlyph)) - 'A'];
    unsigned int const x0 = (iGlyph % 16) * kCell + kDot, yTop = (iGlyph / 16) * kCell + kDot;
    for (unsigned int y = 0; y < 7 * kDot; ++y) {
      for (unsigned int x = 0; x < 5 * kDot; ++x) {
        if (!(pRows[y / kDot] & (0x10u >> (x / kDot)))) continue;
        unsigned int const iRow = kSide - 1 - (yTop + y);
        aTexels[(iRow * kSide + x0 + x) * 4 + 3] = 255;
      }
    }
  }
  std::string const sPath = (oBuild.oOut / "Resources/Textures" / (oLine[1] + ".tga")).string();
  if (!ImageUtils::WriteTGA(sPath.c_str(), kSide, kSide, 4, aTexels.data(), false, false)) {
    return oBuild.Bad(oLine, "the font's texture is not written");
  }
  auto* pTexture = static_cast<GFXTexture*>(oBuild.pFactory->GetResource(Resource::kTypeTexture, oLine[1].c_str()));
  auto* pFont = static_cast<GFXFont*>(oBuild.pFactory->CreatePersistantResource(Resource::kTypeFont, oLine[1].c_str()));
  bool bDone = pTexture && pFont && oBuild.Folder("Resources/Fonts");
  if (bDone) {
    pFont->SetFontType(GFXFont::kFontTypeStatic);
    pFont->StaticFontSetTexture(pTexture);
    for (unsigned int i = 0; i < 256; ++i) {
      bool const bLetter = i < 128 && std::isalpha(static_cast<int>(i));
      // The space is as wide as a letter and its gap.
      float const fWidth = bLetter || i == ' ' ? float(6 * kDot) / kCell : 0.0f;
      pFont->StaticFontSetGlyphWidth(static_cast<unsigned char>(i), fWidth);
    }
    bDone = pFont->Save();
  }
  if (pTexture) pTexture->Release();
  if (pFont) pFont->Release();
  return bDone || oBuild.Bad(oLine, "the font is not written (no texture?)");
}

// The templates the lines made so far; a later line loads what the earlier ones saved.
std::set<std::string>& MadeTemplates() {
  static std::set<std::string> oMade;
  return oMade;
}

HUDTemplate* OpenTemplate(Build& oBuild, std::string const& sName) {
  if (!oBuild.Folder("Resources/HUD")) return nullptr;
  Resource* p = MadeTemplates().insert(sName).second
                    ? oBuild.pFactory->CreatePersistantResource(Resource::kTypeHUDTemplate, sName.c_str())
                    : oBuild.pFactory->GetResource(Resource::kTypeHUDTemplate, sName.c_str());
  return static_cast<HUDTemplate*>(p);
}

// An element of a line "KIND TEMPLATE TAG PARENT X Y W H RRGGBB ...": what every kind shares, then
// the kind's own fields through fFill (false for its words wrong); the template is saved.
template <typename Fill>
bool ElementLine(Build& oBuild, Line const& oLine, unsigned char iType, std::size_t iLeast, char const* pUsage,
                 Fill fFill) {
  float a[4];
  unsigned int iColour = 0;
  if (oLine.Size() < iLeast || !Numbers(oLine, 4, 4, a) || !Colour(oLine[8], iColour) || a[2] <= 0.0f || a[3] <= 0.0f) {
    return oBuild.Bad(oLine, pUsage);
  }
  HUDTemplate* pTemplate = OpenTemplate(oBuild, oLine[1]);
  if (!pTemplate) return oBuild.Bad(oLine, "the template is not made");
  HUDTemplate::ElementDesc* p = pTemplate->CreateElement(String(oLine[2].c_str()), iType);
  bool bDone = p != nullptr;
  if (bDone) {
    if (oLine[3] != "-") p->sParent = oLine[3].c_str();
    p->SetVisible(true);
    p->SetActive(true);
    p->iOrigin = HUDElement::kOriginTopLeft;
    p->vPosition = Vector2(a[0], a[1]);
    p->vSize = Vector2(a[2], a[3]);
    p->iOpacity = 255;
    p->iZOrder = 127;
    p->oBackgroundColor = GFXColor((iColour << 8) | 0xFFu);
    p->oForegroundColor = GFXColor(0xFFFFFFFFu);
    p->oBorderColor = GFXColor(0u);
    p->vImageScale = Vector2(1.0f, 1.0f);
    p->iWrapU = p->iWrapV = 1;
    bDone = fFill(*pTemplate, *p);
  }
  bDone = bDone && pTemplate->Save();
  pTemplate->Release();
  return bDone || oBuild.Bad(oLine, (std::string(pUsage) + " (a tag in use, a font missing?)").c_str());
}

std::string Words(Line const& oLine, std::size_t iFirst) {
  std::string s;
  for (std::size_t i = iFirst; i < oLine.Size(); ++i) s += (i > iFirst ? " " : "") + oLine[i];
  return s;
}

// The text block's font by name, centred, of 0.6 the box's height.
bool SetText(Build& oBuild, HUDTemplate::TextBlock& oBlock, std::string const& sFont, std::string const& sText,
             HUDTemplate::ElementDesc& oDesc, void (HUDTemplate::ElementDesc::*pSetFont)(GFXFont*)) {
  auto* pFont = static_cast<GFXFont*>(oBuild.pFactory->GetResource(Resource::kTypeFont, sFont.c_str()));
  if (!pFont) return false;
  (oDesc.*pSetFont)(pFont);
  pFont->Release();
  oBlock.sText = sText.c_str();
  oBlock.fHeight = 0.6f;
  oBlock.iHAlign = HUDElement::kAlignCenter;
  oBlock.iVAlign = HUDElement::kAlignCenter;
  return true;
}

bool PanelLine(Build& oBuild, Line const& oLine) {
  char const* pUsage = "hudpanel TEMPLATE TAG PARENT X Y W H RRGGBB";
  if (oLine.Size() != 9) return oBuild.Bad(oLine, pUsage);
  return ElementLine(oBuild, oLine, HUDElement::kTypeContainer, 9, pUsage,
                     [](HUDTemplate&, HUDTemplate::ElementDesc&) { return true; });
}

bool LabelLine(Build& oBuild, Line const& oLine) {
  return ElementLine(oBuild, oLine, HUDElement::kTypeLabel, 11, "hudlabel TEMPLATE TAG PARENT X Y W H RRGGBB FONT TEXT...",
                     [&](HUDTemplate&, HUDTemplate::ElementDesc& o) {
                       return SetText(oBuild, o.oLabel, oLine[9], Words(oLine, 10), o,
                                      &HUDTemplate::ElementDesc::SetLabelFont);
                     });
}

bool ProgressLine(Build& oBuild, Line const& oLine) {
  char const* pUsage = "hudprogress TEMPLATE TAG PARENT X Y W H RRGGBB VALUE (0 to 255)";
  float fValue = 0.0f;
  if (oLine.Size() != 10 || !Numbers(oLine, 9, 1, &fValue) || fValue < 0.0f || fValue > 255.0f) {
    return oBuild.Bad(oLine, pUsage);
  }
  return ElementLine(oBuild, oLine, HUDElement::kTypeProgress, 10, pUsage, [&](HUDTemplate&, HUDTemplate::ElementDesc& o) {
    o.iProgressType = HUDElement::kProgressLeftToRight;
    o.iProgressValue = static_cast<unsigned char>(fValue);
    return true;
  });
}

bool ButtonLine(Build& oBuild, Line const& oLine) {
  return ElementLine(oBuild, oLine, HUDElement::kTypeButton, 12,
                     "hudbutton TEMPLATE TAG PARENT X Y W H RRGGBB FONT ACTION TEXT...",
                     [&](HUDTemplate& oTemplate, HUDTemplate::ElementDesc& o) {
                       String const sAction(oLine[10].c_str());
                       if (!oTemplate.GetAction(sAction) && !oTemplate.CreateAction(sAction)) return false;
                       o.sButtonOnClick = sAction;
                       return SetText(oBuild, o.oButton, oLine[9], Words(oLine, 11), o,
                                      &HUDTemplate::ElementDesc::SetButtonFont);
                     });
}

bool ModelLine(Build& oBuild, Line const& oLine) {
  if (oLine.Size() != 2 || !oBuild.oAIModels.count(oLine[1])) return oBuild.Bad(oLine, "hudmodel AIMODEL (with scripts)");
  return oBuild.pGame->AddPlayerMainAIModel(oBuild.oAIModels[oLine[1]]) || oBuild.Bad(oLine, "the model is refused");
}

LineKinds::Registration const oKinds({
    {"hudfont", Phase::kResources, &FontLine},
    {"hudpanel", Phase::kResources, &PanelLine},
    {"hudlabel", Phase::kResources, &LabelLine},
    {"hudprogress", Phase::kResources, &ProgressLine},
    {"hudbutton", Phase::kResources, &ButtonLine},
    {"hudmodel", Phase::kGame, &ModelLine},
});

}  // namespace
}  // namespace VoxDemo
