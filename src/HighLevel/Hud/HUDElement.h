/*
 * Declares a single concrete class for all kinds of interface element, told apart by a type byte
 * instead of by subclasses. The kind-prefixed methods are mostly thin names over shared fields and
 * do not test the type, so the caller has to know which kind it holds. Plain values are stored
 * inline, while setters that swap a counted reference, give up focus or re-sort the tree are
 * defined out of line. The element keeps a pointer back to its tree and one to its parent, and
 * screen coordinates are worked out on request from an aspect value the caller passes in.
 * Construction comes first, then typing by the tree, then use of the kind methods.
 */
#pragma once
// One node of a user's 2D interface: the data all fourteen kinds share, the kind data that several
// kinds keep in one field (read according to the kind), the parent/child links and the conversions
// between an element's local frame (-1..1 across it) and its tree's global frame (-1..1 across the
// viewport, y up). Only the tree creates, types and destroys elements; nothing copies one.
//
// Counted resources (images, icons, fonts, the movie, the render and pixel maps) hold one reference
// each: a setter releases the old one and takes one on the new one. The kind operations (list,
// edit box, slider, text lines) are in HUDElement_Kinds.cpp.

#include "LowLevel/Core/Array.h"
#include "LowLevel/Core/String.h"
#include "LowLevel/Core/Timer.h"
#include "LowLevel/Core/Vector2.h"
#include "LowLevel/Core/Wave.h"
#include "LowLevel/Graphics/GFXColor.h"

namespace Veldra::EngineCore {

// Forward declarations are enough here because the class holds these types by pointer. Members
// held by value, such as String, Timer and GFXColor, need their full headers above.
class GFXFont;
class GFXPixelMap;
class GFXRenderMap;
class GFXTexture;
class GFXVertexBuffer;
class HUDAction;
class HUDTree;
class MOVMovie;

class HUDElement {
public:
  // The numbers are written out and 9 is not used, so a table indexed by type needs 16 entries to
  // reach kTypeCheck at 15, with 0 and 9 left empty. Zero names no kind.
  enum Type : unsigned char {
    kTypeContainer = 1,
    kTypeButton = 2,
    kTypeList = 3,
    kTypeLabel = 4,
    kTypePicture = 5,
    kTypeEdit = 6,
    kTypeMovie = 7,
    kTypeProgress = 8,
    kTypeVideo = 10,  // camera view
    kTypeSlider = 11,
    kTypeRenderMap = 12,
    kTypeWebView = 13,
    kTypePixelMap = 14,
    kTypeCheck = 15,
  };
  // Chooses the offset used by GetPositionOffsetDependingOfOrigin, which shifts the centre away
  // from the stored position by a share of the size.
  enum Origin : unsigned char {
    kOriginCenter = 0,
    kOriginLeft = 1,
    kOriginRight = 2,
    kOriginTop = 3,
    kOriginBottom = 4,
    kOriginTopLeft = 5,
    kOriginTopRight = 6,
    kOriginBottomLeft = 7,
    kOriginBottomRight = 8,
  };
  // One set of numbers serves both axes: iHAlign and iVAlign both draw on it, and center is 0 for
  // either.
  enum Alignment : unsigned char {
    kAlignCenter = 0,
    kAlignLeft = 1,
    kAlignRight = 2,
    kAlignJustify = 3,
    kAlignTop = 4,
  };
  // The style enums are one byte wide like the fields that hold them, but the accessors take plain
  // unsigned char. The compiler therefore accepts any number, and the inline setters store it
  // without a range check.
  enum Case : unsigned char { kCaseVariable = 0, kCaseFixed = 1 };
  enum Encoding : unsigned char { kEncodingASCII = 0, kEncodingUTF8 = 1 };
  enum Direction : unsigned char { kDirectionLeftToRight = 0, kDirectionRightToLeft = 1 };
  enum FillMode : unsigned char { kFillModeSolid = 0, kFillModeHorizontalGradient = 1, kFillModeVerticalGradient = 2 };
  enum BlendMode : unsigned char { kBlendModeDefault = 0, kBlendModeModulate = 1, kBlendModeAdd = 2 };
  enum ShapeType : unsigned char { kShapeRectangle = 0, kShapeRoundRectangle = 1, kShapeEllipsoid = 2 };
  // Progress and slider directions share the numbers and the one type field.
  enum ProgressType : unsigned char {
    kProgressLeftToRight = 0,
    kProgressRightToLeft = 1,
    kProgressBottomToTop = 2,
    kProgressTopToBottom = 3,
  };
  // Has to stay equal to ProgressType number for number, because SliderSetType writes
  // iProgressType. A slider set to 2 reads back as bottom to top through ProgressGetType as well.
  enum SliderType : unsigned char {
    kSliderLeftToRight = 0,
    kSliderRightToLeft = 1,
    kSliderBottomToTop = 2,
    kSliderTopToBottom = 3,
  };
  // One bit per property, combined in iFlags: an element that is visible and active but nothing
  // else holds 0x03. The focusable bit has a test below but no public setter.
  enum Flag : unsigned int {
    kFlagVisible = 0x01,
    kFlagActive = 0x02,
    kFlagFocusable = 0x04,
    kFlagAspectInvariant = 0x08,
    kFlagTextAntialiased = 0x10,
    kFlagIgnoredByMouse = 0x20,
    kFlagAdjustedToNearestPixels = 0x40,
  };
  // Kind flags: bit 1 is read by kind (check box checked, edit box secure, list single selection).
  enum KindFlag : unsigned char {
    // Because one bit has three meanings, a reader must know the kind first: CheckIsChecked called
    // on a secure edit box answers true.
    kKindFlagShared = 0x02,
    kKindFlagListSmoothScrolling = 0x04,
    // Worded as a negative, so a cleared bit means rows may be selected.
    // kKindFlagListNoSingleToggling works the same way, which lets a zero byte leave both
    // abilities on.
    kKindFlagListSelectionDisabled = 0x08,
    kKindFlagListMouseWheel = 0x10,
    kKindFlagListNoSingleToggling = 0x20,
    kKindFlagListFingerScrolling = 0x40,
  };
  // These values index apHandlers. They count up from 0, so kHandlerCount comes out as 8 and sizes
  // the array; a new event must go before it to keep the array large enough.
  enum EventHandler : unsigned char {
    kHandlerKeyUp,
    kHandlerKeyDown,
    kHandlerKeyRight,
    kHandlerKeyLeft,
    kHandlerGainFocus,
    kHandlerLooseFocus,
    kHandlerMouseEnter,
    kHandlerMouseLeave,
    kHandlerCount
  };
  // Indexes apWaves, with kWaveCount (5) as its size. The order matters only through these names,
  // as the named wave methods below pass the constants and not numbers.
  enum WaveModifier : unsigned char { kWaveOpacity, kWaveBackground, kWaveForeground, kWaveBorder, kWaveSize, kWaveCount };
  // Indexes apScrollImages. The arrows are single images, while background and foreground each
  // come in top, middle and bottom parts, giving 2 + 3 + 3 = 8 slots.
  enum ScrollBarImage : unsigned char {
    kScrollArrowTop,
    kScrollArrowBottom,
    kScrollBackgroundTop,
    kScrollBackgroundMiddle,
    kScrollBackgroundBottom,
    kScrollForegroundTop,
    kScrollForegroundMiddle,
    kScrollForegroundBottom,
    kScrollImageCount
  };
  static constexpr unsigned short kNone16 = 0xFFFF;
  static constexpr unsigned int kInvalidItem = 0xFFFFFFFFu;

  // One row of a list, with its texts and icons addressed by column. The struct has no destructor
  // to give back the icons' references, so the list methods that drop a row or replace an icon
  // must do it.
  struct ListItem {
    unsigned int iFlags = 0;  // bit 1 selected
    Array<String> aTexts;
    Array<GFXTexture*> aIcons;  // each counted
  };
  // Layout of one column, stored once for the list and not per row, so a change applies to all its
  // rows. A new column starts with width 1 and is centred on both axes.
  struct ListColumn {
    float fWidth = 1.0f;
    unsigned char iHAlign = kAlignCenter;
    unsigned char iVAlign = kAlignCenter;
  };

  // Made by the tree only (HUDTree::CreateElement), which then types it; destroyed by
  // HUDTree::DestroyElement, which takes the subtree with it.
  HUDElement();
  ~HUDElement();
  // Copying is barred because the element holds counted references and owned waves as raw
  // pointers. A memberwise copy would release each reference twice and free the waves twice.
  HUDElement(HUDElement const&) = delete;
  HUDElement& operator=(HUDElement const&) = delete;

  // Placement --------------------------------------------------------------------------------------
  Vector2 const& GetPosition() const { return vPosition; }
  // A plain store is enough: the element caches no global position, so moving a container needs no
  // update of its children.
  void SetPosition(Vector2 const& v) { vPosition = v; }
  Vector2 const& GetSize() const { return vSize; }
  // Nothing for the stored size; (0, 0) releases the tree's focus when this element holds it.
  void SetSize(Vector2 const& v);
  float GetRotation() const { return fRotation; }
  // Kept exactly as given, without wrapping into one turn, so GetRotation returns the same number.
  void SetRotation(float f) { fRotation = f; }
  unsigned char GetOrigin() const { return iOrigin; }
  void SetOrigin(unsigned char i) { iOrigin = i; }
  unsigned char GetZOrder() const { return iZOrder; }
  // Re-sorts the tree when the value changes.
  void SetZOrder(unsigned char i);
  unsigned int GetSortIndex() const { return iSortIndex; }
  // Stores the index and nothing more. Unlike SetZOrder it does not ask the tree for a re-sort, so
  // the sorting code itself can write indices through it.
  void SetSortIndex(unsigned int i) { iSortIndex = i; }

  // Appearance -------------------------------------------------------------------------------------
  unsigned char GetOpacity() const { return iOpacity; }
  // 0 releases the tree's focus when this element holds it.
  void SetOpacity(unsigned char i);
  GFXColor GetBackgroundColor() const { return oBackgroundColor; }
  void SetBackgroundColor(GFXColor c) { oBackgroundColor = c; }
  GFXColor GetForegroundColor() const { return oForegroundColor; }
  void SetForegroundColor(GFXColor c) { oForegroundColor = c; }
  GFXColor GetBorderColor() const { return oBorderColor; }
  void SetBorderColor(GFXColor c) { oBorderColor = c; }
  unsigned char GetFillMode() const { return iFillMode; }
  void SetFillMode(unsigned char i) { iFillMode = i; }
  unsigned char GetBlendMode() const { return iBlendMode; }
  void SetBlendMode(unsigned char i) { iBlendMode = i; }
  unsigned char GetShapeType() const { return iShapeType; }
  void SetShapeType(unsigned char i) { iShapeType = i; }
  float GetShapeRoundRectangleFactor() const { return fRoundRectangleFactor; }
  void SetShapeRoundRectangleFactor(float f) { fRoundRectangleFactor = f; }
  // Lends the pointer without adding a reference. It is good while the element keeps this image; a
  // caller that holds on to it beyond the next set needs a reference of its own.
  GFXTexture* GetBackgroundImage() const { return pBackgroundImage; }
  void SetBackgroundImage(GFXTexture* p);
  Vector2 const& GetBackgroundImageOffset() const { return vImageOffset; }
  void SetBackgroundImageOffset(Vector2 const& v) { vImageOffset = v; }
  Vector2 const& GetBackgroundImageScale() const { return vImageScale; }
  void SetBackgroundImageScale(Vector2 const& v) { vImageScale = v; }
  unsigned char GetBackgroundImageWrapU() const { return iWrapU; }
  void SetBackgroundImageWrapU(unsigned char i) { iWrapU = i; }
  unsigned char GetBackgroundImageWrapV() const { return iWrapV; }
  void SetBackgroundImageWrapV(unsigned char i) { iWrapV = i; }

  // Flags ------------------------------------------------------------------------------------------
  unsigned int GetFlags() const { return iFlags; }
  // Looks at this element's own bit and not at its ancestors: a visible child in a hidden
  // container still answers true. Whoever needs the effective state has to walk up through
  // GetParent. IsActive works the same way.
  bool IsVisible() const { return (iFlags & kFlagVisible) != 0; }
  bool IsActive() const { return (iFlags & kFlagActive) != 0; }
  bool IsFocusable() const { return (iFlags & kFlagFocusable) != 0; }
  bool IsAspectInvariant() const { return (iFlags & kFlagAspectInvariant) != 0; }
  bool IsTextAntialiased() const { return (iFlags & kFlagTextAntialiased) != 0; }
  bool IsIgnoredByMouse() const { return (iFlags & kFlagIgnoredByMouse) != 0; }
  bool IsAdjustedToNearestPixels() const { return (iFlags & kFlagAdjustedToNearestPixels) != 0; }
  // Hiding and deactivating release the tree's focus when this element holds it.
  void SetVisible(bool b);
  void SetActive(bool b);
  void SetAspectInvariant(bool b);
  // Antialiasing, mouse transparency and pixel adjustment have no effect on focus, so these three
  // setters just change their bit. Hiding and deactivating cannot be written this way, as they
  // must also give up the focus.
  void SetTextAntialiased(bool b) { SetFlag(kFlagTextAntialiased, b); }
  void SetIgnoredByMouse(bool b) { SetFlag(kFlagIgnoredByMouse, b); }
  void SetAdjustedToNearestPixels(bool b) { SetFlag(kFlagAdjustedToNearestPixels, b); }

  // Structure --------------------------------------------------------------------------------------
  unsigned char GetType() const { return iType; }
  HUDTree* GetTree() const { return pTree; }
  HUDElement* GetParent() const { return pParent; }
  unsigned int ContainerGetChildCount() const { return aChildren.GetCount(); }
  // Valid indices run from 0 to ContainerGetChildCount() - 1. The pointer is lent, and it dies
  // with the child when the tree destroys it.
  HUDElement* ContainerGetChildAt(unsigned int i) const { return aChildren[i]; }
  // Refuses (with a warning, category 0) an element that is not a container, and the container
  // itself or one of its ancestors as the child: the tree must stay a tree.
  void ContainerAddChild(HUDElement* pChild);
  void ContainerRemoveChild(HUDElement* pChild);
  // True when this element lies somewhere under pAncestor (not itself).
  bool IsDescendantOf(HUDElement const* pAncestor) const;

  // Handlers and kind actions ----------------------------------------------------------------------
  HUDAction* GetEventHandler(unsigned char iHandler) const { return apHandlers[iHandler]; }
  // Keeps the bare pointer and takes no reference. When the action is destroyed, ForgetAction has
  // to run on the elements that name it, or the slot would go on pointing at freed memory.
  void SetEventHandler(unsigned char iHandler, HUDAction* p) { apHandlers[iHandler] = p; }
  // The named getters and setters are fixed-index forms of GetEventHandler and SetEventHandler.
  // Both routes reach the same slot, so a handler set by index is seen by its named getter.
  HUDAction* GetEventHandlerOnKeyUp() const { return apHandlers[kHandlerKeyUp]; }
  HUDAction* GetEventHandlerOnKeyDown() const { return apHandlers[kHandlerKeyDown]; }
  HUDAction* GetEventHandlerOnKeyRight() const { return apHandlers[kHandlerKeyRight]; }
  HUDAction* GetEventHandlerOnKeyLeft() const { return apHandlers[kHandlerKeyLeft]; }
  HUDAction* GetEventHandlerOnGainFocus() const { return apHandlers[kHandlerGainFocus]; }
  HUDAction* GetEventHandlerOnLooseFocus() const { return apHandlers[kHandlerLooseFocus]; }
  HUDAction* GetEventHandlerOnMouseEnter() const { return apHandlers[kHandlerMouseEnter]; }
  HUDAction* GetEventHandlerOnMouseLeave() const { return apHandlers[kHandlerMouseLeave]; }
  void SetEventHandlerOnKeyUp(HUDAction* p) { apHandlers[kHandlerKeyUp] = p; }
  void SetEventHandlerOnKeyDown(HUDAction* p) { apHandlers[kHandlerKeyDown] = p; }
  void SetEventHandlerOnKeyRight(HUDAction* p) { apHandlers[kHandlerKeyRight] = p; }
  void SetEventHandlerOnKeyLeft(HUDAction* p) { apHandlers[kHandlerKeyLeft] = p; }
  void SetEventHandlerOnGainFocus(HUDAction* p) { apHandlers[kHandlerGainFocus] = p; }
  void SetEventHandlerOnLooseFocus(HUDAction* p) { apHandlers[kHandlerLooseFocus] = p; }
  void SetEventHandlerOnMouseEnter(HUDAction* p) { apHandlers[kHandlerMouseEnter] = p; }
  void SetEventHandlerOnMouseLeave(HUDAction* p) { apHandlers[kHandlerMouseLeave] = p; }
  // Reads an action field without its kind's meaning. Field A serves a button's click, a list's
  // selection change and a check box's checked action; field B serves the button's clicked action,
  // the check box's unchecked action and the edit, movie and slider actions.
  HUDAction* GetActionA() const { return pActionA; }
  HUDAction* GetActionB() const { return pActionB; }
  HUDAction* ButtonGetOnClickAction() const { return pActionA; }
  void ButtonSetOnClickAction(HUDAction* p) { pActionA = p; }
  HUDAction* ButtonGetOnClickedAction() const { return pActionB; }
  void ButtonSetOnClickedAction(HUDAction* p) { pActionB = p; }
  HUDAction* ListGetOnSelectionChangedAction() const { return pActionA; }
  void ListSetOnSelectionChangedAction(HUDAction* p) { pActionA = p; }
  HUDAction* CheckGetOnCheckedAction() const { return pActionA; }
  void CheckSetOnCheckedAction(HUDAction* p) { pActionA = p; }
  HUDAction* CheckGetOnUncheckedAction() const { return pActionB; }
  void CheckSetOnUncheckedAction(HUDAction* p) { pActionB = p; }
  // Edit box, movie and slider have one action each and keep it in field B, not A. Code that runs
  // their action through the unprefixed getters must therefore call GetActionB.
  HUDAction* EditGetOnChangedAction() const { return pActionB; }
  void EditSetOnChangedAction(HUDAction* p) { pActionB = p; }
  HUDAction* MovieGetOnStopAction() const { return pActionB; }
  void MovieSetOnStopAction(HUDAction* p) { pActionB = p; }
  HUDAction* SliderGetOnChangedAction() const { return pActionB; }
  void SliderSetOnChangedAction(HUDAction* p) { pActionB = p; }
  // Clears every handler and kind action that names the action (a destroyed one).
  void ForgetAction(HUDAction const* pAction);

  // Text and its style (one shared set of fields for label, button, check, edit and list) -------
  String const& GetText() const { return sText; }
  // Sets the text of any kind, but does not go through the edit box's own path: EditSetText is the
  // one that applies the maximum length, so edit boxes should be filled with that.
  void SetText(String const& s);
  float GetTextHeight() const { return fTextHeight; }
  void SetTextHeight(float f);
  float GetTextLetterSpacing() const { return fLetterSpacing; }
  void SetTextLetterSpacing(float f);
  float GetTextLineSpacing() const { return fLineSpacing; }
  void SetTextLineSpacing(float f);
  unsigned char GetTextHorizontalAlignment() const { return iHAlign; }
  void SetTextHorizontalAlignment(unsigned char i);
  unsigned char GetTextVerticalAlignment() const { return iVAlign; }
  void SetTextVerticalAlignment(unsigned char i);
  unsigned char GetTextCase() const { return iTextCase; }
  void SetTextCase(unsigned char i);
  unsigned char GetTextEncoding() const { return iEncoding; }
  void SetTextEncoding(unsigned char i);
  unsigned char GetTextDirection() const { return iDirection; }
  void SetTextDirection(unsigned char i);
  GFXFont* GetFont() const { return pFont; }
  void SetFont(GFXFont* p);
  // The list's style setters store without comparing.
  void ListSetTextHeight(float f) { fTextHeight = f; }
  // Writes the same field as SetTextLetterSpacing, so the two differ in how they store and not in
  // where. A value set by either one is returned by both getters.
  void ListSetTextLetterSpacing(float f) { fLetterSpacing = f; }
  void ListSetTextLineSpacing(float f) { fLineSpacing = f; }
  void ListSetTextCase(unsigned char i) { iTextCase = i; }
  void ListSetTextEncoding(unsigned char i) { iEncoding = i; }
  void ListSetTextDirection(unsigned char i) { iDirection = i; }
  // Each kind's names for the shared text fields: a label setter on a button sets the button's text.
  String const& LabelGetText() const { return GetText(); }
  // Passes on to the shared setter, so whatever SetText does for the text cache applies here too.
  // New label properties should follow the same pattern and not write the fields directly.
  void LabelSetText(String const& s) { SetText(s); }
  float LabelGetTextHeight() const { return GetTextHeight(); }
  void LabelSetTextHeight(float f) { SetTextHeight(f); }
  float LabelGetTextLetterSpacing() const { return GetTextLetterSpacing(); }
  void LabelSetTextLetterSpacing(float f) { SetTextLetterSpacing(f); }
  float LabelGetTextLineSpacing() const { return GetTextLineSpacing(); }
  void LabelSetTextLineSpacing(float f) { SetTextLineSpacing(f); }
  unsigned char LabelGetTextHorizontalAlignment() const { return GetTextHorizontalAlignment(); }
  void LabelSetTextHorizontalAlignment(unsigned char i) { SetTextHorizontalAlignment(i); }
  unsigned char LabelGetTextVerticalAlignment() const { return GetTextVerticalAlignment(); }
  void LabelSetTextVerticalAlignment(unsigned char i) { SetTextVerticalAlignment(i); }
  unsigned char LabelGetTextCase() const { return GetTextCase(); }
  void LabelSetTextCase(unsigned char i) { SetTextCase(i); }
  unsigned char LabelGetTextEncoding() const { return GetTextEncoding(); }
  void LabelSetTextEncoding(unsigned char i) { SetTextEncoding(i); }
  unsigned char LabelGetTextDirection() const { return GetTextDirection(); }
  void LabelSetTextDirection(unsigned char i) { SetTextDirection(i); }
  GFXFont* LabelGetFont() const { return GetFont(); }
  void LabelSetFont(GFXFont* p) { SetFont(p); }
  String const& ButtonGetText() const { return GetText(); }
  // The button group mirrors the label group call for call. A change in a shared text setter
  // therefore reaches labels, buttons, check boxes and edit boxes together.
  void ButtonSetText(String const& s) { SetText(s); }
  float ButtonGetTextHeight() const { return GetTextHeight(); }
  void ButtonSetTextHeight(float f) { SetTextHeight(f); }
  float ButtonGetTextLetterSpacing() const { return GetTextLetterSpacing(); }
  void ButtonSetTextLetterSpacing(float f) { SetTextLetterSpacing(f); }
  float ButtonGetTextLineSpacing() const { return GetTextLineSpacing(); }
  void ButtonSetTextLineSpacing(float f) { SetTextLineSpacing(f); }
  unsigned char ButtonGetTextHorizontalAlignment() const { return GetTextHorizontalAlignment(); }
  void ButtonSetTextHorizontalAlignment(unsigned char i) { SetTextHorizontalAlignment(i); }
  unsigned char ButtonGetTextVerticalAlignment() const { return GetTextVerticalAlignment(); }
  void ButtonSetTextVerticalAlignment(unsigned char i) { SetTextVerticalAlignment(i); }
  unsigned char ButtonGetTextCase() const { return GetTextCase(); }
  void ButtonSetTextCase(unsigned char i) { SetTextCase(i); }
  unsigned char ButtonGetTextEncoding() const { return GetTextEncoding(); }
  void ButtonSetTextEncoding(unsigned char i) { SetTextEncoding(i); }
  unsigned char ButtonGetTextDirection() const { return GetTextDirection(); }
  void ButtonSetTextDirection(unsigned char i) { SetTextDirection(i); }
  GFXFont* ButtonGetFont() const { return GetFont(); }
  void ButtonSetFont(GFXFont* p) { SetFont(p); }
  String const& CheckGetText() const { return GetText(); }
  // The caption of a check box lives in sText, apart from its two icons and its checked bit, so
  // changing the text leaves the state as it was.
  void CheckSetText(String const& s) { SetText(s); }
  float CheckGetTextHeight() const { return GetTextHeight(); }
  void CheckSetTextHeight(float f) { SetTextHeight(f); }
  float CheckGetTextLetterSpacing() const { return GetTextLetterSpacing(); }
  void CheckSetTextLetterSpacing(float f) { SetTextLetterSpacing(f); }
  float CheckGetTextLineSpacing() const { return GetTextLineSpacing(); }
  void CheckSetTextLineSpacing(float f) { SetTextLineSpacing(f); }
  unsigned char CheckGetTextHorizontalAlignment() const { return GetTextHorizontalAlignment(); }
  void CheckSetTextHorizontalAlignment(unsigned char i) { SetTextHorizontalAlignment(i); }
  unsigned char CheckGetTextVerticalAlignment() const { return GetTextVerticalAlignment(); }
  void CheckSetTextVerticalAlignment(unsigned char i) { SetTextVerticalAlignment(i); }
  unsigned char CheckGetTextCase() const { return GetTextCase(); }
  void CheckSetTextCase(unsigned char i) { SetTextCase(i); }
  unsigned char CheckGetTextEncoding() const { return GetTextEncoding(); }
  void CheckSetTextEncoding(unsigned char i) { SetTextEncoding(i); }
  unsigned char CheckGetTextDirection() const { return GetTextDirection(); }
  void CheckSetTextDirection(unsigned char i) { SetTextDirection(i); }
  GFXFont* CheckGetFont() const { return GetFont(); }
  void CheckSetFont(GFXFont* p) { SetFont(p); }
  // The edit box sets its text through EditSetText (cut to its maximum) and reads it with GetText.
  float EditGetTextHeight() const { return GetTextHeight(); }
  // Style is the part an edit box can share unchanged with the other kinds. Its text is not
  // forwarded here, since that must also respect iEditMaxChars.
  void EditSetTextHeight(float f) { SetTextHeight(f); }
  float EditGetTextLetterSpacing() const { return GetTextLetterSpacing(); }
  void EditSetTextLetterSpacing(float f) { SetTextLetterSpacing(f); }
  float EditGetTextLineSpacing() const { return GetTextLineSpacing(); }
  void EditSetTextLineSpacing(float f) { SetTextLineSpacing(f); }
  unsigned char EditGetTextHorizontalAlignment() const { return GetTextHorizontalAlignment(); }
  void EditSetTextHorizontalAlignment(unsigned char i) { SetTextHorizontalAlignment(i); }
  unsigned char EditGetTextVerticalAlignment() const { return GetTextVerticalAlignment(); }
  void EditSetTextVerticalAlignment(unsigned char i) { SetTextVerticalAlignment(i); }
  unsigned char EditGetTextCase() const { return GetTextCase(); }
  void EditSetTextCase(unsigned char i) { SetTextCase(i); }
  unsigned char EditGetTextEncoding() const { return GetTextEncoding(); }
  void EditSetTextEncoding(unsigned char i) { SetTextEncoding(i); }
  unsigned char EditGetTextDirection() const { return GetTextDirection(); }
  void EditSetTextDirection(unsigned char i) { SetTextDirection(i); }
  GFXFont* EditGetFont() const { return GetFont(); }
  void EditSetFont(GFXFont* p) { SetFont(p); }
  // The list keeps its alignments per column.
  float ListGetTextHeight() const { return GetTextHeight(); }
  float ListGetTextLetterSpacing() const { return GetTextLetterSpacing(); }
  float ListGetTextLineSpacing() const { return GetTextLineSpacing(); }
  unsigned char ListGetTextCase() const { return GetTextCase(); }
  unsigned char ListGetTextEncoding() const { return GetTextEncoding(); }
  unsigned char ListGetTextDirection() const { return GetTextDirection(); }
  GFXFont* ListGetTextFont() const { return GetFont(); }
  // Goes through SetFont where the other list style setters store directly: the font is a counted
  // resource, and a bare store would leak the old reference and hold the new one without counting
  // it.
  void ListSetTextFont(GFXFont* p) { SetFont(p); }
  GFXVertexBuffer* GetTextVBCache() const { return pTextVBCache; }
  void InvalidateTextVBCache();
  // Lines the element's own font lays the text in; 0 without a font of its own or text.
  unsigned int ComputeTextTotalLineCount() const;

  // Images kept in the shared slot ---------------------------------------------------------------
  GFXTexture* GetImageSlot() const { return pImage; }
  // The one place where the shared image's reference is exchanged. Picture, label, button, slider
  // and check box setters all come through here, so none of them has to deal with counting.
  void SetImageSlot(GFXTexture* p);
  GFXTexture* PictureGetImage() const { return pImage; }
  void PictureSetImage(GFXTexture* p) { SetImageSlot(p); }
  GFXTexture* LabelGetIcon() const { return pImage; }
  void LabelSetIcon(GFXTexture* p) { SetImageSlot(p); }
  // A button's icon has no getter with the button's prefix; GetImageSlot returns it, as does
  // LabelGetIcon, which reads the same field.
  void ButtonSetIcon(GFXTexture* p) { SetImageSlot(p); }
  GFXTexture* SliderGetThumbImage() const { return pImage; }
  void SliderSetThumbImage(GFXTexture* p) { SetImageSlot(p); }
  GFXTexture* CheckGetCheckedIcon() const { return pImage; }
  void CheckSetCheckedIcon(GFXTexture* p) { SetImageSlot(p); }
  // A check box needs two images at the same time, so the unchecked one has a field of its own
  // while the checked one uses the shared slot.
  GFXTexture* CheckGetUncheckedIcon() const { return pUncheckedIcon; }
  void CheckSetUncheckedIcon(GFXTexture* p);

  // Views ------------------------------------------------------------------------------------------
  MOVMovie* MovieGetClip() const { return pMovie; }
  // Movies, render maps and pixel maps have separate fields because they are not textures and
  // cannot go into the image slot. A clip fetched earlier may be gone after this call unless the
  // caller holds a reference to it.
  void MovieSetClip(MOVMovie* p);
  GFXRenderMap* RenderMapGetRenderMap() const { return pRenderMap; }
  void RenderMapSetRenderMap(GFXRenderMap* p);
  GFXPixelMap* PixelMapGetPixelMap() const { return pPixelMap; }
  void PixelMapSetPixelMap(GFXPixelMap* p);
  // The page of the element's browser instance; null without one (this platform has no browser).
  GFXTexture* WebViewGetTexture() const;

  // Progress, slider, check ------------------------------------------------------------------------
  unsigned char ProgressGetValue() const { return iProgressValue; }
  // The value is a byte and is not clamped. An int of 300 passed in is cut to 44 by the conversion
  // before it gets here, so callers have to limit wider values first.
  void ProgressSetValue(unsigned char i) { iProgressValue = i; }
  unsigned char ProgressGetType() const { return iProgressType; }
  void ProgressSetType(unsigned char i) { iProgressType = i; }
  unsigned char SliderGetType() const { return iProgressType; }
  // Writes the progress bar's direction field. This works because the two direction enums use
  // equal numbers.
  void SliderSetType(unsigned char i) { iProgressType = i; }
  short SliderGetRangeMin() const { return iSliderMin; }
  short SliderGetRangeMax() const { return iSliderMax; }
  short SliderGetValue() const { return iSliderValue; }
  // Stores both ends as given, neither swapping them nor touching the current value. Set the range
  // first and then call SliderSetValue: a value of 80 set again under 0..50 becomes 50. With a
  // reversed range such as 10..5, setting 7 gives 10.
  void SliderSetRange(short iMin, short iMax) { iSliderMin = iMin, iSliderMax = iMax; }
  // Clamped into the range; the minimum wins when the range is reversed.
  void SliderSetValue(short i);
  // The thumb in the unit frame (0..1, y up); k is its width as a share of the element's width. An
  // empty range puts the thumb at the start.
  Vector2 SliderGetThumbMin(float k) const;
  // The upper right corner that goes with SliderGetThumbMin. Both calls must get the same k,
  // otherwise the two corners describe thumbs of different widths.
  Vector2 SliderGetThumbMax(float k) const;
  bool CheckIsChecked() const { return (iKindFlags & kKindFlagShared) != 0; }
  // Changes the bit and nothing else. The checked and unchecked actions are not run from here, so
  // a caller reacting to a click has to run the matching one itself.
  void CheckSetChecked(bool b) { SetKindFlag(kKindFlagShared, b); }

  // Edit box ---------------------------------------------------------------------------------------
  void EditSetText(String const& s);
  unsigned short EditGetTextMaxChars() const { return iEditMaxChars; }
  void EditSetTextMaxChars(unsigned short i);
  void EditAddCharAfterCursor(char c);
  // Takes n bytes in one call, which suits a UTF-8 character longer than one byte: an e with an
  // acute accent is 2 bytes and must not be split by the cursor or by the maximum length.
  void EditAddCharAfterCursor(char const* pBytes, unsigned char n);
  void EditRemoveCharAfterCursor();
  void EditRemoveCharBeforeCursor();
  unsigned short EditGetCursorPos() const { return iCursorPos; }
  void EditSetCursorPos(unsigned short i);
  void EditIncreaseCursorPos();
  void EditDecreaseCursorPos();
  unsigned short EditGetSelectionStart() const { return iSelectionStart; }
  unsigned short EditGetSelectionEnd() const { return iSelectionEnd; }
  void EditSetSelectionStart(unsigned short i);
  void EditSetSelectionEnd(unsigned short i);
  // Tests the same bit as CheckIsChecked and ListIsSingleSelectionEnabled, so the answer has
  // meaning for an edit box alone.
  bool EditIsSecure() const { return (iKindFlags & kKindFlagShared) != 0; }
  void EditSetSecure(bool b);
  unsigned short EditFindNearestCursorPos(Vector2 const&) const { return iCursorPos; }

  // List -------------------------------------------------------------------------------------------
  unsigned int ListAddItem(String const& sText, GFXTexture* pIcon);
  void ListRemoveItemAt(unsigned int iRow);
  void ListRemoveAllItems();
  unsigned int ListGetItemCount() const { return aItems.GetCount(); }
  unsigned int ListGetColumnCount() const { return aColumns.GetCount(); }
  unsigned int ListAddColumn();
  // The column has to exist already: ListAddColumn comes first, and iColumn must be below
  // ListGetColumnCount(). The same holds for the other column accessors that index aColumns
  // directly.
  void ListSetColumnWidth(unsigned int iColumn, float f) { aColumns[iColumn].fWidth = f; }
  float ListGetColumnWidth(unsigned int iColumn) const { return aColumns[iColumn].fWidth; }
  void ListSetColumnTextHorizontalAlignmentAt(unsigned int iColumn, unsigned char i);
  void ListSetColumnTextVerticalAlignmentAt(unsigned int iColumn, unsigned char i);
  unsigned char ListGetColumnTextHorizontalAlignmentAt(unsigned int iColumn) const { return aColumns[iColumn].iHAlign; }
  unsigned char ListGetColumnTextVerticalAlignmentAt(unsigned int iColumn) const { return aColumns[iColumn].iVAlign; }
  void ListSetItemTextAt(unsigned int iRow, unsigned int iColumn, String const& s);
  void ListSetItemIconAt(unsigned int iRow, unsigned int iColumn, GFXTexture* p);
  String const& ListGetItemTextAt(unsigned int iRow, unsigned int iColumn) const;
  GFXTexture* ListGetItemIconAt(unsigned int iRow, unsigned int iColumn) const;
  // Bit 1 counted from zero is the mask 0x2, so row flags of 2 or 3 read as selected and 1 does
  // not. iRow must be below ListGetItemCount().
  bool ListIsItemSelected(unsigned int iRow) const { return (aItems[iRow].iFlags & 0x2) != 0; }
  bool ListSelectItemAt(unsigned int iRow, bool bSelect);
  bool ListToggleSelectItemAt(unsigned int iRow);
  void ListSelectAllItems(bool bSelect);
  unsigned int ListGetSelectedItemCount() const;
  // The result is signed while the row parameters are unsigned. Check for a negative value before
  // using it as a row, since -1 would turn into 4294967295, the same number as kInvalidItem.
  int ListGetSelectedItemAt(unsigned int n) const;
  void ListEnableSelection(bool b);
  // Changes the mode bit and leaves the rows alone: rows selected earlier keep their selected flag
  // when single selection is switched on.
  void ListEnableSingleSelection(bool b) { SetKindFlag(kKindFlagShared, b); }
  void ListEnableSmoothScrolling(bool b) { SetKindFlag(kKindFlagListSmoothScrolling, b); }
  void ListEnableFingerScrolling(bool b) { SetKindFlag(kKindFlagListFingerScrolling, b); }
  void ListEnableMouseScrollWheel(bool b) { SetKindFlag(kKindFlagListMouseWheel, b); }
  // The stored bit means the opposite of the parameter, hence the negation: passing true clears
  // 0x20 and passing false sets it. ListIsSingleSelectionTogglingDisabled returns the stored
  // sense, not the one used here.
  void ListEnableSingleSelectionToggling(bool b) { SetKindFlag(kKindFlagListNoSingleToggling, !b); }
  bool ListIsSingleSelectionEnabled() const { return (iKindFlags & kKindFlagShared) != 0; }
  bool ListIsSelectionDisabled() const { return (iKindFlags & kKindFlagListSelectionDisabled) != 0; }
  bool ListIsSmoothScrollingEnabled() const { return (iKindFlags & kKindFlagListSmoothScrolling) != 0; }
  bool ListIsFingerScrollingEnabled() const { return (iKindFlags & kKindFlagListFingerScrolling) != 0; }
  bool ListIsMouseScrollWheelEnabled() const { return (iKindFlags & kKindFlagListMouseWheel) != 0; }
  bool ListIsSingleSelectionTogglingDisabled() const { return (iKindFlags & kKindFlagListNoSingleToggling) != 0; }
  // Hands out the raw byte, whose bits must be read according to GetType.
  unsigned char GetKindFlags() const { return iKindFlags; }

  float ListGetItemsHeight() const { return fItemsHeight; }
  // The height of one row. ListContentHeight multiplies it by the number of rows, so changing it
  // changes the height of the whole content at once, with no stored total to refresh.
  void ListSetItemsHeight(float f) { fItemsHeight = f; }
  float ListGetIconsHeight() const { return fIconsHeight; }
  void ListSetIconsHeight(float f) { fIconsHeight = f; }
  float ListGetTextLeftMargin() const { return fListLeftMargin; }
  void ListSetTextLeftMargin(float f) { fListLeftMargin = f; }
  float ListGetTextRightMargin() const { return fListRightMargin; }
  void ListSetTextRightMargin(float f) { fListRightMargin = f; }
  GFXTexture* ListGetItemsBackgroundImage() const { return pItemsImage; }
  // Row images are counted like the element's background image but sit in their own fields, so the
  // list can show a backdrop and row images together.
  void ListSetItemsBackgroundImage(GFXTexture* p);
  GFXTexture* ListGetItemsBackgroundImageSelected() const { return pItemsImageSelected; }
  void ListSetItemsBackgroundImageSelected(GFXTexture* p);
  GFXColor ListGetItemsBackgroundColorOdd() const { return oOddColor; }
  // Row colours are kept apart from the element's own background and foreground, so
  // SetBackgroundColor on a list does not alter its rows.
  void ListSetItemsBackgroundColorOdd(GFXColor c) { oOddColor = c; }
  GFXColor ListGetItemsBackgroundColorEven() const { return oEvenColor; }
  void ListSetItemsBackgroundColorEven(GFXColor c) { oEvenColor = c; }
  GFXColor ListGetItemsBackgroundColorSelected() const { return oSelectedBackground; }
  void ListSetItemsBackgroundColorSelected(GFXColor c) { oSelectedBackground = c; }
  GFXColor ListGetItemsForegroundColorSelected() const { return oSelectedForeground; }
  void ListSetItemsForegroundColorSelected(GFXColor c) { oSelectedForeground = c; }
  float ListGetVScrollBarWidth() const { return fScrollBarWidth; }
  // A share of the list's width, not a pixel count: ListGetItemsMax subtracts it from 1. Values
  // from 0 to 1 make sense, with 0 leaving the full width to the rows. Nothing is clamped here.
  void ListSetVScrollBarWidth(float f) { fScrollBarWidth = f; }
  float ListGetVScrollBarArrowsHeight() const { return fScrollArrowsHeight; }
  void ListSetVScrollBarArrowsHeight(float f) { fScrollArrowsHeight = f; }
  GFXColor ListGetScrollBarBackgroundColor() const { return oScrollBackground; }
  void ListSetScrollBarBackgroundColor(GFXColor c) { oScrollBackground = c; }
  GFXColor ListGetScrollBarForegroundColor() const { return oScrollForeground; }
  void ListSetScrollBarForegroundColor(GFXColor c) { oScrollForeground = c; }
  GFXColor ListGetScrollBarArrowColor() const { return oScrollArrow; }
  void ListSetScrollBarArrowColor(GFXColor c) { oScrollArrow = c; }
  // Indexes a plain array, so i must be below kScrollImageCount. The setter ignores a slot out of
  // range, but this getter relies on the caller.
  GFXTexture* ListGetScrollBarImage(unsigned char i) const { return apScrollImages[i]; }
  // Nothing for a slot past the eight.
  void ListSetScrollBarImage(unsigned char i, GFXTexture* p);
  // The eight named setters just supply the slot number; the exchange of references and the slot
  // check stay in ListSetScrollBarImage.
  void ListSetScrollBarArrowTopImage(GFXTexture* p) { ListSetScrollBarImage(kScrollArrowTop, p); }
  void ListSetScrollBarArrowBottomImage(GFXTexture* p) { ListSetScrollBarImage(kScrollArrowBottom, p); }
  void ListSetScrollBarBackgroundTopImage(GFXTexture* p) { ListSetScrollBarImage(kScrollBackgroundTop, p); }
  void ListSetScrollBarBackgroundMiddleImage(GFXTexture* p) { ListSetScrollBarImage(kScrollBackgroundMiddle, p); }
  void ListSetScrollBarBackgroundBottomImage(GFXTexture* p) { ListSetScrollBarImage(kScrollBackgroundBottom, p); }
  void ListSetScrollBarForegroundTopImage(GFXTexture* p) { ListSetScrollBarImage(kScrollForegroundTop, p); }
  void ListSetScrollBarForegroundMiddleImage(GFXTexture* p) { ListSetScrollBarImage(kScrollForegroundMiddle, p); }
  void ListSetScrollBarForegroundBottomImage(GFXTexture* p) { ListSetScrollBarImage(kScrollForegroundBottom, p); }

  // Scrolling, in content units: 0 the top, R the largest.
  float ListGetVScrollRange() const;
  void ListSetVScrollPos(float p);
  float ListGetVScrollPos() const { return fScrollPos; }
  // Stored apart from the position, so the place the list is heading for can differ from the place
  // it is at. Code that lays out rows wants ListGetVScrollPos, and ListUpdateVScrollPos is the
  // call that deals with the two.
  float ListGetVScrollTarget() const { return fScrollTarget; }
  void ListUpdateVScrollPos();
  void ListScrollUp();
  void ListScrollDown();
  // Gives two results from one call: the row as the return value and, through fHidden, how much of
  // it is hidden. The caller must pass a variable even when it needs the row alone.
  int ListGetFirstVisibleItem(float& fHidden) const;
  int ListGetLastVisibleItem(float& fHidden) const;
  // Areas in the unit frame (0..1, y up).
  Vector2 ListGetItemsMin() const { return Vector2(0.0f, 0.0f); }
  // Rows take the width the scroll bar leaves free: a bar of 0.05 gives (0.95, 1). Unit frame
  // points are not local ones; to use this with LocalToGlobal, double and subtract 1, so x 0.95
  // becomes 0.9 and y stays 1.
  Vector2 ListGetItemsMax() const { return Vector2(1.0f - fScrollBarWidth, 1.0f); }
  // The areas come in pairs, Min for the lower left corner and Max for the upper right one, as y
  // grows upward. The top arrow therefore lies at the larger y values, which matters when turning
  // these into coordinates that grow downward.
  Vector2 ListGetVScrollBarBackgroundMin() const;
  Vector2 ListGetVScrollBarBackgroundMax() const;
  Vector2 ListGetVScrollBarTopArrowMin() const;
  Vector2 ListGetVScrollBarTopArrowMax() const;
  Vector2 ListGetVScrollBarBottomArrowMin() const;
  Vector2 ListGetVScrollBarBottomArrowMax() const;
  Vector2 ListGetVScrollBarForegroundMin() const;
  Vector2 ListGetVScrollBarForegroundMax() const;

  // Wave modifiers: allocated at the first set, freed with the element ------------------------
  Wave const* GetWaveMod(unsigned char i) const { return apWaves[i]; }
  // Null until an opacity wave has been set, so test the pointer before reading it. The element
  // owns the wave and frees it, so it must not be kept beyond the element's life.
  Wave const* GetOpacityWaveMod() const { return apWaves[kWaveOpacity]; }
  // The index must be below kWaveCount. The four floats after the shape share one type, so the
  // compiler will not notice if base, amplitude, phase and frequency are swapped.
  void SetWaveMod(unsigned char i, unsigned char iShape, float fBase, float fAmplitude, float fPhase, float fFrequency);
  void SetOpacityWaveMod(unsigned char iShape, float fBase, float fAmplitude, float fPhase, float fFrequency) {
    SetWaveMod(kWaveOpacity, iShape, fBase, fAmplitude, fPhase, fFrequency);
  }
  // Kept with the element; only the opacity wave reaches the drawing.
  Wave const* GetBackgroundLuminanceWaveMod() const { return apWaves[kWaveBackground]; }
  Wave const* GetForegroundLuminanceWaveMod() const { return apWaves[kWaveForeground]; }
  Wave const* GetBorderLuminanceWaveMod() const { return apWaves[kWaveBorder]; }
  Wave const* GetSizeWaveMod() const { return apWaves[kWaveSize]; }
  void SetBackgroundLuminanceWaveMod(unsigned char iShape, float fBase, float fAmplitude, float fPhase,
                                     float fFrequency) {
    // Passes the arguments on in the same order. Each of the named setters fills a separate slot,
    // so an element can carry several waves at once.
    SetWaveMod(kWaveBackground, iShape, fBase, fAmplitude, fPhase, fFrequency);
  }
  void SetForegroundLuminanceWaveMod(unsigned char iShape, float fBase, float fAmplitude, float fPhase,
                                     float fFrequency) {
    SetWaveMod(kWaveForeground, iShape, fBase, fAmplitude, fPhase, fFrequency);
  }
  void SetBorderLuminanceWaveMod(unsigned char iShape, float fBase, float fAmplitude, float fPhase, float fFrequency) {
    SetWaveMod(kWaveBorder, iShape, fBase, fAmplitude, fPhase, fFrequency);
  }
  void SetSizeWaveMod(unsigned char iShape, float fBase, float fAmplitude, float fPhase, float fFrequency) {
    SetWaveMod(kWaveSize, iShape, fBase, fAmplitude, fPhase, fFrequency);
  }

  // Geometry ---------------------------------------------------------------------------------------
  // Where the element's centre lies: position + size x offset / 2.
  Vector2 GetPositionOffsetDependingOfOrigin() const;
  // Maps (0, 0) to the element's centre and (1, 1) to its top right corner. Use one fInvAspect for
  // both directions within a frame, or a point converted there and back will not return to where
  // it started.
  Vector2 LocalToGlobal(Vector2 const& vLocal, float fInvAspect) const;
  // The way back from LocalToGlobal. A point lies on the element's rectangle when both results are
  // between -1 and 1, which is how a mouse position can be tested even if the element is rotated.
  Vector2 GlobalToLocal(Vector2 const& vGlobal, float fInvAspect) const;
  // Each named point is given in local coordinates, where -1 is left or bottom and 1 is right or
  // top. One routine can then serve all five: top left is (-1, 1) and the centre is (0, 0).
  void MatchElementScreenSpaceCenter(HUDElement const* pOther) { MatchCorner(pOther, Vector2(0.0f, 0.0f)); }
  void MatchElementScreenSpaceBottomLeftCorner(HUDElement const* pOther) { MatchCorner(pOther, Vector2(-1.0f, -1.0f)); }
  void MatchElementScreenSpaceTopLeftCorner(HUDElement const* pOther) { MatchCorner(pOther, Vector2(-1.0f, 1.0f)); }
  void MatchElementScreenSpaceBottomRightCorner(HUDElement const* pOther) { MatchCorner(pOther, Vector2(1.0f, -1.0f)); }
  void MatchElementScreenSpaceTopRightCorner(HUDElement const* pOther) { MatchCorner(pOther, Vector2(1.0f, 1.0f)); }
  // The flag picks the axis, true for width and false for height. The other element is const, so
  // it is this one that gets changed.
  void MatchElementScreenSpaceWidth(HUDElement const* pOther) { MatchExtent(pOther, true); }
  void MatchElementScreenSpaceHeight(HUDElement const* pOther) { MatchExtent(pOther, false); }

private:
  // Gives the tree access to SetType, SetTree and SetParent, which would break the structure if
  // other code called them on their own.
  friend class HUDTree;

  void SetType(unsigned char iNewType);
  void SetTree(HUDTree* p) { pTree = p; }
  // Writes the child's half of the link alone. The caller must also update the parent's aChildren.
  void SetParent(HUDElement* p) { pParent = p; }
  // Besides the converted point it hands back an aspect factor through fFactor, so a caller that
  // needs both does not have to ask for the factor separately.
  Vector2 GlobalToLocal(Vector2 const& vGlobal, float fInvAspect, float& fFactor) const;
  // The aspect factor A of this element's frame: 1 for the tree's frame.
  float ComputeAspectFactor(float fInvAspect) const;
  // Needs the parent's factor as input, so that one has to be known before the child's width can
  // be worked out.
  float EffectiveWidth(float fInvAspect, float fParentFactor) const;
  void MatchCorner(HUDElement const* pOther, Vector2 const& vCorner);
  void MatchExtent(HUDElement const* pOther, bool bWidth);
  bool CanMatch(HUDElement const* pOther) const;
  // Writes the tree's focus field directly: no focus event is sent for it.
  void ReleaseFocus();
  // Sets or clears the bits of the mask and keeps the rest: 0x13 with 0x10 cleared becomes 0x03,
  // and setting 0x10 again restores 0x13. Setting a bit that is already set changes nothing.
  void SetFlag(unsigned int iFlag, bool b) { iFlags = b ? (iFlags | iFlag) : (iFlags & ~iFlag); }
  void SetKindFlag(unsigned char iFlag, bool b) {
    // The operators widen the bytes to int, and ~ then sets all the upper bits, so the cast brings
    // the result back to a byte. Clearing 0x02 in 0x46 gives 0x44.
    iKindFlags = static_cast<unsigned char>(b ? (iKindFlags | iFlag) : (iKindFlags & ~iFlag));
  }
  void ReleaseResources();
  // Gives back what a camera view or web view holds: its capture reference, its browser instance.
  void LeaveView();
  // Computed on demand, so it follows rows being added or removed: 8 rows of height 0.25 give 2,
  // and an empty list gives 0.
  float ListContentHeight() const { return fItemsHeight * float(aItems.GetCount()); }
  // Cuts the length to 16 bits to match the cursor and selection fields. That is exact as long as
  // the text is no longer than 65535, which a 16-bit iEditMaxChars ensures when respected; a
  // length of 65540 would come out as 4.
  unsigned short EditTextLength() const { return static_cast<unsigned short>(sText.GetLength()); }

  // Apart from bHoldsCapture, the plain numbers and pointers have no initial value here, so the
  // constructor must set them. A counted pointer left unset would be taken for an old reference
  // and released by the first setter.
  unsigned int iSortIndex;
  unsigned int iFlags;
  Vector2 vPosition;
  // The full extent, not half of it. The local frame is 2 units wide, so with a width of 0.5 one
  // local unit covers 0.25, before aspect and rotation are applied.
  Vector2 vSize;
  float fRotation;
  unsigned char iOrigin;
  unsigned char iType;
  // A byte from 0 to 255. Zero has a special role: an element set to it cannot keep the focus.
  unsigned char iOpacity;
  unsigned char iFillMode;
  unsigned char iBlendMode;
  unsigned char iShapeType;
  float fRoundRectangleFactor;
  String sText;
  GFXTexture* pBackgroundImage;
  GFXTexture* pImage;  // picture image, label and button icon, checked icon, slider thumb
  GFXTexture* pUncheckedIcon;
  HUDElement* pParent;
  HUDTree* pTree;
  // Each link is stored twice, here and in the child's pParent. Both sides must change together,
  // or walking down from a container and walking up with IsDescendantOf would disagree.
  Array<HUDElement*> aChildren;
  GFXColor oBackgroundColor;
  GFXColor oForegroundColor;
  GFXColor oBorderColor;
  MOVMovie* pMovie;
  Vector2 vImageOffset;
  Vector2 vImageScale;
  unsigned char iWrapU;
  unsigned char iWrapV;
  unsigned char iProgressValue;
  unsigned char iProgressType;  // also the slider type
  unsigned char iHAlign;
  unsigned char iVAlign;
  // Signed, so a range may include negative values. Its span can reach 32767 - (-32768) = 65535,
  // which does not fit in a short, so keep differences in int or float.
  short iSliderMin;
  short iSliderMax;
  short iSliderValue;
  float fIconsHeight;
  float fTextHeight;
  float fLetterSpacing;
  float fLineSpacing;
  float fListLeftMargin;
  float fListRightMargin;
  unsigned short iEditMaxChars;
  unsigned char iTextCase;
  unsigned char iZOrder;
  // The cursor and both selection ends refer to places in sText. Code that shortens the text must
  // bring them back within the new length.
  unsigned short iCursorPos;
  unsigned short iSelectionStart;
  unsigned short iSelectionEnd;
  unsigned short iWebViewInstance;
  // Whether this camera view holds one of the video device's capture references: one it never got
  // is not given back, or it would end another view's capture.
  bool bHoldsCapture = false;
  GFXFont* pFont;
  GFXTexture* pItemsImage;
  GFXTexture* pItemsImageSelected;
  GFXColor oOddColor;
  GFXColor oEvenColor;
  GFXColor oSelectedBackground;
  GFXColor oSelectedForeground;
  float fItemsHeight;
  Array<ListItem> aItems;
  Array<ListColumn> aColumns;
  float fScrollTarget;
  float fScrollPos;
  float fScrollBarWidth;
  float fScrollArrowsHeight;
  // Eight separate counted references, each of which has to be given back when the element goes.
  GFXTexture* apScrollImages[kScrollImageCount];
  unsigned char iKindFlags;
  unsigned char iEncoding;
  unsigned char iDirection;
  GFXColor oScrollBackground;
  GFXColor oScrollForeground;
  GFXColor oScrollArrow;
  Timer oScrollTimer;
  GFXRenderMap* pRenderMap;
  GFXPixelMap* pPixelMap;
  GFXVertexBuffer* pTextVBCache;  // nothing makes one: stays null
  // Borrowed pointers like those in apHandlers: the element neither counts nor frees actions,
  // which is why ForgetAction has to cover these two fields as well as the handler array.
  HUDAction* pActionA;
  HUDAction* pActionB;
  HUDAction* apHandlers[kHandlerCount];
  Wave* apWaves[kWaveCount];  // owned
};

}  // namespace Veldra::EngineCore
