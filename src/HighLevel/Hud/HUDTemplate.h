#pragma once
// The HUD template resource (kind 19, "hud", tag "HUD"): the stored description of a piece of
// interface, elements with their properties and parent tags, actions as command texts, timers and
// the action to call once the piece is built. HUDTree::InstanciateTemplate makes it live under an
// instance name. The tables are sorted by tag (length, then bytes), and every enumeration, the file
// included, follows that order. The template owns its descriptions and one reference on every
// resource they name; it is never copied (two copies would free the same descriptions).
//
// File (version 11 written): behind the resource header, four sections each prefixed with its size:
// the initial action; u32 element count and the element records; u16 action count and the action
// records (tag, u16 command count, the command texts, from version 9 a note); u16 timer count and
// the timer records (tag, u32 tick milliseconds, on-tick action). Fields added later are read only
// from the version that brought them (HUDTemplate_File.cpp). Every count, string and section is
// checked against the bytes left.
//
// A command text is "<code>" then per argument "<kind,length>" and exactly length characters of
// value: kind 1 and 7 a decimal number, 2 a string, 3 a decimal boolean, 4 an element tag, 5 a timer
// tag, 6 an action tag, 8 a runtime value code.

#include "HighLevel/Hud/HUDElement.h"
#include "LowLevel/Core/StringHashTable.h"
#include "LowLevel/Resource/Resource.h"

namespace Veldra::EngineCore {

class File;
class GFXFont;
class GFXPixelMap;
class GFXRenderMap;
class GFXTexture;
class MOVMovie;
class ResourceFactory;

class HUDTemplate : public Resource {
public:
  static constexpr unsigned char kCurrentVersion = 11;

  // The text and style of a label, edit box, check box or button.
  struct TextBlock {
    String sText;
    float fHeight = 0.0f;
    float fLetterSpacing = 0.0f;
    float fLineSpacing = 0.0f;
    unsigned char iCase = 0;
    unsigned char iEncoding = 0;
    unsigned char iHAlign = 0;
    unsigned char iVAlign = 0;
    GFXFont* pFont = nullptr;  // counted by the template
  };

  class ElementDesc {
  public:
    static constexpr unsigned int kFlagExpanded = 0x80000000u;  // authoring state only

    ElementDesc() = default;
    // Field by field; resources change hands with their references.
    void Copy(ElementDesc const* pSource);
    void ReleaseResources();

    bool IsVisible() const { return (iFlags & HUDElement::kFlagVisible) != 0; }
    void SetVisible(bool b) { SetFlag(HUDElement::kFlagVisible, b); }
    bool IsActive() const { return (iFlags & HUDElement::kFlagActive) != 0; }
    void SetActive(bool b) { SetFlag(HUDElement::kFlagActive, b); }
    bool IsAspectInvariant() const { return (iFlags & HUDElement::kFlagAspectInvariant) != 0; }
    void SetAspectInvariant(bool b) { SetFlag(HUDElement::kFlagAspectInvariant, b); }
    bool IsTextAntialiased() const { return (iFlags & HUDElement::kFlagTextAntialiased) != 0; }
    void SetTextAntialiased(bool b) { SetFlag(HUDElement::kFlagTextAntialiased, b); }
    bool IsIgnoredByMouse() const { return (iFlags & HUDElement::kFlagIgnoredByMouse) != 0; }
    void SetIgnoredByMouse(bool b) { SetFlag(HUDElement::kFlagIgnoredByMouse, b); }
    bool IsAdjustedToNearestPixels() const { return (iFlags & HUDElement::kFlagAdjustedToNearestPixels) != 0; }
    void SetAdjustedToNearestPixels(bool b) { SetFlag(HUDElement::kFlagAdjustedToNearestPixels, b); }
    bool IsExpanded() const { return (iFlags & kFlagExpanded) != 0; }
    void SetExpanded(bool b) { SetFlag(kFlagExpanded, b); }
    // List flags: bit 0 single selection, 1 smooth scrolling, 2 selection disabled, 3 mouse wheel,
    // 4 single-selection toggling disabled, 5 finger scrolling.
    bool UseListSingleSelection() const { return (iListFlags & 0x01) != 0; }
    void SetListUseSingleSelection(bool b) { SetListFlag(0x01, b); }
    bool UseListSmoothScrolling() const { return (iListFlags & 0x02) != 0; }
    void SetListUseSmoothScrolling(bool b) { SetListFlag(0x02, b); }
    bool IsListSelectionDisabled() const { return (iListFlags & 0x04) != 0; }
    void SetListDisableSelection(bool b) { SetListFlag(0x04, b); }
    bool UseListMouseScrollWheel() const { return (iListFlags & 0x08) != 0; }
    void SetListUseMouseScrollWheel(bool b) { SetListFlag(0x08, b); }
    bool IsSingleSelectionTogglingDisabled() const { return (iListFlags & 0x10) != 0; }
    void SetListDisableSingleSelectionToggling(bool b) { SetListFlag(0x10, b); }
    bool UseListFingerScrolling() const { return (iListFlags & 0x20) != 0; }
    void SetListUseFingerScrolling(bool b) { SetListFlag(0x20, b); }

    // Counted resources: nothing for the held one; else the old released, the new one referenced.
    void SetBackgroundImage(GFXTexture* p);
    void SetLabelFont(GFXFont* p) { SetFont(oLabel, p); }
    void SetEditFont(GFXFont* p) { SetFont(oEdit, p); }
    void SetCheckFont(GFXFont* p) { SetFont(oCheck, p); }
    void SetButtonFont(GFXFont* p) { SetFont(oButton, p); }
    void SetListFont(GFXFont* p);
    void SetListItemsBackgroundImage(GFXTexture* p);
    void SetListItemsBackgroundImageSelected(GFXTexture* p);
    // Nothing for a slot past the eight.
    void SetListScrollBarImage(unsigned char i, GFXTexture* p);
    void SetListScrollBarArrowTopImage(GFXTexture* p) { SetListScrollBarImage(HUDElement::kScrollArrowTop, p); }
    void SetListScrollBarArrowBottomImage(GFXTexture* p) { SetListScrollBarImage(HUDElement::kScrollArrowBottom, p); }
    void SetListScrollBarBackgroundTopImage(GFXTexture* p) {
      SetListScrollBarImage(HUDElement::kScrollBackgroundTop, p);
    }
    void SetListScrollBarBackgroundMiddleImage(GFXTexture* p) {
      SetListScrollBarImage(HUDElement::kScrollBackgroundMiddle, p);
    }
    void SetListScrollBarBackgroundBottomImage(GFXTexture* p) {
      SetListScrollBarImage(HUDElement::kScrollBackgroundBottom, p);
    }
    void SetListScrollBarForegroundTopImage(GFXTexture* p) {
      SetListScrollBarImage(HUDElement::kScrollForegroundTop, p);
    }
    void SetListScrollBarForegroundMiddleImage(GFXTexture* p) {
      SetListScrollBarImage(HUDElement::kScrollForegroundMiddle, p);
    }
    void SetListScrollBarForegroundBottomImage(GFXTexture* p) {
      SetListScrollBarImage(HUDElement::kScrollForegroundBottom, p);
    }
    void SetMovieClip(MOVMovie* p);
    void SetSliderThumbImage(GFXTexture* p);
    void SetRenderMap(GFXRenderMap* p);
    void SetPixelMap(GFXPixelMap* p);
    void SetCheckCheckedIcon(GFXTexture* p);
    void SetCheckUncheckedIcon(GFXTexture* p);

    String sParent;
    unsigned char iType = 0;
    unsigned char iOrigin = 0;
    unsigned int iFlags = 0;
    Vector2 vPosition{0.0f, 0.0f};
    Vector2 vSize{0.0f, 0.0f};
    float fRotation = 0.0f;
    unsigned char iOpacity = 0;
    unsigned char iFillMode = 0;
    unsigned char iBlendMode = 0;
    unsigned char iShapeType = 0;
    unsigned char iZOrder = 0;
    float fRoundRectangleFactor = 0.0f;
    GFXColor oBackgroundColor;
    GFXColor oForegroundColor;
    GFXColor oBorderColor;
    GFXTexture* pBackgroundImage = nullptr;
    Vector2 vImageOffset{0.0f, 0.0f};
    Vector2 vImageScale{0.0f, 0.0f};
    unsigned char iWrapU = 0;
    unsigned char iWrapV = 0;
    String sOnGainFocus;
    String sOnLooseFocus;
    String sOnMouseEnter;
    String sOnMouseLeave;
    TextBlock oLabel;
    TextBlock oEdit;
    String sEditOnChanged;
    TextBlock oCheck;
    GFXTexture* pCheckedIcon = nullptr;
    GFXTexture* pUncheckedIcon = nullptr;
    String sCheckOnChecked;
    String sCheckOnUnchecked;
    TextBlock oButton;
    String sButtonOnClick;
    String sButtonOnClicked;
    unsigned char iProgressValue = 0;
    unsigned char iProgressType = 0;
    unsigned char iSliderType = 0;
    short iSliderValue = 0;
    short iSliderMin = 0;
    short iSliderMax = 0;
    String sSliderOnChanged;
    GFXTexture* pSliderThumb = nullptr;
    MOVMovie* pMovie = nullptr;
    GFXRenderMap* pRenderMap = nullptr;
    GFXPixelMap* pPixelMap = nullptr;
    float fListTextHeight = 0.0f;
    float fListLetterSpacing = 0.0f;
    float fListLineSpacing = 0.0f;
    unsigned char iListCase = 0;
    unsigned char iListEncoding = 0;
    float fListLeftMargin = 0.0f;
    float fListRightMargin = 0.0f;
    GFXFont* pListFont = nullptr;
    String sListOnSelectionChanged;
    unsigned char iListFlags = 0;
    float fItemsHeight = 0.0f;
    GFXTexture* pItemsImage = nullptr;
    GFXColor oOddColor;
    GFXColor oEvenColor;
    GFXTexture* pItemsImageSelected = nullptr;
    GFXColor oSelectedBackground;
    GFXColor oSelectedForeground;
    GFXColor oScrollBackground;
    GFXColor oScrollForeground;
    GFXColor oScrollArrow;
    GFXTexture* apScrollImages[HUDElement::kScrollImageCount] = {};
    float fScrollBarWidth = 0.0f;
    float fScrollArrowsHeight = 0.0f;

  private:
    void SetFlag(unsigned int i, bool b) { iFlags = b ? (iFlags | i) : (iFlags & ~i); }
    void SetListFlag(unsigned char i, bool b) {
      iListFlags = static_cast<unsigned char>(b ? (iListFlags | i) : (iListFlags & ~i));
    }
    static void SetFont(TextBlock& oBlock, GFXFont* p);
  };

  struct ActionDesc {
    static constexpr unsigned int kFlagExpanded = 0x80000000u;  // kept in memory only
    bool IsExpanded() const { return (iFlags & kFlagExpanded) != 0; }
    void SetExpanded(bool b) { iFlags = b ? (iFlags | kFlagExpanded) : (iFlags & ~kFlagExpanded); }

    Array<String> aCommands;  // one command text each, in execution order
    unsigned int iFlags = 0;
    String sNote;  // stored with the action, never interpreted
  };

  struct TimerDesc {
    unsigned int iTickTime = 0;  // milliseconds
    String sOnTick;
  };

  static void RegisterResourceKind(ResourceFactory& oFactory);
  // Allocates and constructs; false, with an error (category 0), when memory is short.
  static bool Create(HUDTemplate*& pTemplate);

  // Empty; can be saved.
  HUDTemplate();
  ~HUDTemplate() override;
  // Never copied: two templates sharing the description pointers would each free them.
  HUDTemplate(HUDTemplate const&) = delete;
  HUDTemplate& operator=(HUDTemplate const&) = delete;

  void Release() override;
  bool Load() override;
  // Empties the template, then loads it.
  bool Reload() override;
  bool Save() override;
  bool SearchReferencedResources(int iType, Array<ResourceRef>& aList, bool bOnlyModified, bool bNested) override;

  // Null for an empty or used tag.
  ElementDesc* CreateElement(String const& sTag, unsigned char iType);
  ActionDesc* CreateAction(String const& sTag);
  TimerDesc* CreateTimer(String const& sTag);
  // Removes the element's descendants first, then the element.
  void RemoveElement(String const& sTag);
  // That one description: its children keep naming it.
  void RemoveElementAt(unsigned int i);
  void RemoveAllElements();
  void RemoveAction(String const& sTag);
  void RemoveActionAt(unsigned int i);
  void RemoveAllActions();
  void RemoveTimer(String const& sTag);
  void RemoveTimerAt(unsigned int i);
  void RemoveAllTimers();

  ElementDesc* GetElement(String const& sTag) const;
  ActionDesc* GetAction(String const& sTag) const;
  TimerDesc* GetTimer(String const& sTag) const;
  unsigned int GetElementCount() const { return oElements.GetCount(); }
  unsigned int GetActionCount() const { return oActions.GetCount(); }
  unsigned int GetTimerCount() const { return oTimers.GetCount(); }
  ElementDesc* GetElementAt(unsigned int i) const { return *oElements.GetAt(i); }
  ActionDesc* GetActionAt(unsigned int i) const { return *oActions.GetAt(i); }
  TimerDesc* GetTimerAt(unsigned int i) const { return *oTimers.GetAt(i); }
  String const* GetElementTagAt(unsigned int i) const { return oElements.GetKeyAt(i); }
  String const* GetActionTagAt(unsigned int i) const { return oActions.GetKeyAt(i); }
  String const* GetTimerTagAt(unsigned int i) const { return oTimers.GetKeyAt(i); }
  void SetInitialAction(String const& s) { sInitialAction = s; }
  String const& GetInitialAction() const { return sInitialAction; }

private:
  // HUDTemplate_File.cpp.
  bool ReadElements(File& oFile, unsigned char iVersion);
  bool ReadElement(File& oFile, unsigned char iVersion);
  void ReadActions(File& oFile, unsigned char iVersion);
  void ReadTimers(File& oFile);
  void WriteElement(File& oFile, String const& sTag, ElementDesc& oDesc);

  StringHashTable<ElementDesc*> oElements;
  StringHashTable<ActionDesc*> oActions;
  StringHashTable<TimerDesc*> oTimers;
  String sInitialAction;
};

}  // namespace Veldra::EngineCore
