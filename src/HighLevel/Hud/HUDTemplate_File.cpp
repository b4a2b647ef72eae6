// Reading and writing HUD templates. A field that came with a later version is read only from that
// version on and takes its default before. Template files come from packs and the network: every
// count is held against the bytes its records need at least, and every string against the bytes
// left in its section, so that a damaged file ends the load instead of a long or wild read.

#include "HighLevel/Hud/HUDTemplate.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Core/File.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Graphics/GFXFont.h"
#include "LowLevel/Graphics/GFXPixelMap.h"
#include "LowLevel/Graphics/GFXRenderMap.h"
#include "LowLevel/Graphics/GFXTexture.h"
#include "LowLevel/Movie/MOVMovie.h"
#include "LowLevel/Resource/ResourceFactory.h"

namespace Veldra::EngineCore {

namespace {

// The fewest bytes a record can take, whatever its version: an element's tag, kind, parent, flags,
// placement, opacity to z-order, colours and background image name; an action's tag and command
// count; a timer's tag, tick and action.
constexpr unsigned int kMinElementRecord = 4 + 1 + 4 + 4 + 8 + 8 + 4 + 4 + 4 + 12 + 4;
// An empty tag still costs its 4-byte length, and the command count is a u16, so 6 bytes. The note
// is left out because records before version 9 have none.
constexpr unsigned int kMinActionRecord = 4 + 2;
constexpr unsigned int kMinTimerRecord = 4 + 4 + 4;
constexpr unsigned int kMinString = 4;

// The bytes left are passed as the limit, so a stored length is held against what can still be
// read. Callers open a section first.
String ReadString(File& oFile) {
  String s;
  oFile.GetSecureString(s, oFile.GetBytesLeft());
  return s;
}

// The resource the stored name gives in the current pack, or null with a warning (category 3).
Resource* ReadResource(File& oFile, Resource::Type eType, char const* pKind) {
  // An empty name is how WriteName stores "no resource", so it gives null without a warning. The
  // pack name is put in front of any other name. The caller has to release the resource it gets.
  String const sName = ReadString(oFile);
  if (sName.IsEmpty()) return nullptr;
  ResourceFactory* pFactory = Kernel::GetInstance()->GetResourceFactory();
  Resource* pResource = pFactory ? pFactory->GetResource(eType, Kernel::GetInstance()->GetPackName() + sName) : nullptr;
  if (!pResource) Log::WarningF(kLogCategoryLoadSave, "Could not load %s : '%s'", pKind, sName.GetBuffer());
  return pResource;
}

// Hands a fetched resource to a description's setter, which takes its own reference.
template <typename T, typename Setter>
void ReadInto(File& oFile, Resource::Type eType, char const* pKind, Setter&& fSet) {
  // The cast is unchecked, so T and eType must name the same kind. The setter also runs for null.
  // Release comes after it, because dropping the fetched reference first could destroy the
  // resource before the description holds it.
  Resource* pResource = ReadResource(oFile, eType, pKind);
  fSet(static_cast<T*>(pResource));
  if (pResource) pResource->Release();
}

// A null resource becomes an empty name rather than being skipped, so the fields behind it keep
// their place in the record.
void WriteName(File& oFile, Resource const* pResource) {
  oFile << (pResource ? pResource->GetNameForSave() : String());
}

// Has to follow the field order of WriteTextBlock. The font is not part of the block: it comes
// right behind it, and each caller decides from the version whether it is there.
void ReadTextBlock(File& oFile, unsigned char iVersion, HUDTemplate::TextBlock& o) {
  o.sText = ReadString(oFile);
  oFile >> o.fHeight >> o.fLetterSpacing;
  // The default is set first and overwritten from version 8 on, so a version 7 block ends with
  // 0.05 and no byte is consumed for it.
  o.fLineSpacing = 0.05f;
  if (iVersion >= 8) oFile >> o.fLineSpacing;
  oFile >> o.iCase;
  o.iEncoding = 0;
  if (iVersion >= 11) oFile >> o.iEncoding;
  oFile >> o.iHAlign >> o.iVAlign;
}

void WriteTextBlock(File& oFile, HUDTemplate::TextBlock const& o) {
  oFile << o.sText << o.fHeight << o.fLetterSpacing << o.fLineSpacing << o.iCase << o.iEncoding << o.iHAlign
        << o.iVAlign;
}

// Returns false in all cases, so a caller can log, close and fail in one statement. Whatever was
// read before the damage stays in the template.
bool Corrupted(File& oFile, String const& sName) {
  Log::WarningF(kLogCategoryLoadSave, "Trying to load corrupted resource file '%s'", sName.GetBuffer());
  oFile.Close();
  return false;
}

}  // namespace

bool HUDTemplate::Reload() {
  // Load only adds to the tables. Without emptying them first, an element "menu" would come back a
  // second time as "menu0", and actions and timers whose tags are still taken would be dropped.
  // The initial action needs no clearing, as Load assigns it.
  RemoveAllElements();
  RemoveAllActions();
  RemoveAllTimers();
  return Load();
}

bool HUDTemplate::Load() {
  File oFile;
  unsigned char iVersion = 0;
  // iVersion is filled in here and steers every version test below.
  if (!OpenForLoadAndCheckHeader(oFile, iVersion, kCurrentVersion)) return false;
  oFile.BeginReadSection();
  sInitialAction = ReadString(oFile);
  oFile.EndReadSection();
  if (!ReadElements(oFile, iVersion)) return Corrupted(oFile, GetName());
  oFile.BeginReadSection();
  unsigned short iActionCount = 0;
  oFile >> iActionCount;
  // Dividing the bytes left avoids the overflow that multiplying a stored count could cause. With
  // 60 bytes left, at most 10 actions pass; with none left, only a count of 0 does.
  if (iActionCount > oFile.GetBytesLeft() / kMinActionRecord) return Corrupted(oFile, GetName());
  for (unsigned int i = 0; i < iActionCount && !oFile.HasReadPastEnd(); ++i) {
    String const sTag = ReadString(oFile);
    unsigned short iCommandCount = 0;
    oFile >> iCommandCount;
    // Each command text takes at least its 4-byte length, so 10 bytes left allow 2 commands. This
    // also bounds the loop below, which has no end-of-data test of its own.
    if (iCommandCount > oFile.GetBytesLeft() / kMinString) return Corrupted(oFile, GetName());
    // A record whose tag is empty or taken is read and dropped.
    ActionDesc* pDesc = CreateAction(sTag);
    for (unsigned int c = 0; c < iCommandCount; ++c) {
      // The text is read even when there is no description to take it, otherwise the next record
      // would start in the wrong place. Empty texts are not kept, so the list can be shorter than
      // the stored count.
      String const sCommand = ReadString(oFile);
      if (pDesc && !sCommand.IsEmpty()) pDesc->aCommands.Add(sCommand);
    }
    String sNote;
    if (iVersion >= 9) sNote = ReadString(oFile);
    if (pDesc) pDesc->sNote = sNote;
  }
  oFile.EndReadSection();
  oFile.BeginReadSection();
  unsigned short iTimerCount = 0;
  oFile >> iTimerCount;
  // At 12 bytes per record, 25 bytes left allow 2 timers.
  if (iTimerCount > oFile.GetBytesLeft() / kMinTimerRecord) return Corrupted(oFile, GetName());
  for (unsigned int i = 0; i < iTimerCount && !oFile.HasReadPastEnd(); ++i) {
    String const sTag = ReadString(oFile);
    unsigned int iTick = 0;
    oFile >> iTick;
    String const sOnTick = ReadString(oFile);
    // All three fields are already read at this point, so a timer with an empty or taken tag can
    // be skipped without losing the position.
    if (TimerDesc* pDesc = CreateTimer(sTag)) {
      pDesc->iTickTime = iTick;
      pDesc->sOnTick = sOnTick;
    }
  }
  oFile.EndReadSection();
  // The modified flag is cleared only once the file has closed successfully; a failed load leaves
  // it alone.
  if (!CloseLoadedFile(oFile)) return false;
  SetModified(false);
  return true;
}

bool HUDTemplate::ReadElements(File& oFile, unsigned char iVersion) {
  oFile.BeginReadSection();
  unsigned int iCount = 0;
  oFile >> iCount;
  // An element needs at least 57 bytes, so 1000 bytes left allow 17. Returning here leaves the
  // section open; Load then closes the file through Corrupted.
  if (iCount > oFile.GetBytesLeft() / kMinElementRecord) return false;
  for (unsigned int i = 0; i < iCount && !oFile.HasReadPastEnd(); ++i) {
    if (!ReadElement(oFile, iVersion)) return false;
  }
  oFile.EndReadSection();
  return true;
}

// Reads the part common to all kinds, then a tail that depends on the kind. Fields have no
// markers, so the order and the version tests alone keep the position right: a new field needs a
// version test here and the matching write in WriteElement.
bool HUDTemplate::ReadElement(File& oFile, unsigned char iVersion) {
  String sTag = ReadString(oFile);
  unsigned char iType = 0;
  oFile >> iType;
  // A repeated or empty tag takes 0 characters until it is free: one more than there are
  // elements always is, so only a lack of memory stops the search.
  ElementDesc* pDesc = CreateElement(sTag, iType);
  for (unsigned int iAdded = 0; !pDesc; ++iAdded) {
    if (iAdded > oElements.GetCount()) return false;
    // A second "menu" becomes "menu0", or "menu00" if that is taken too; an empty tag becomes "0".
    // Parent tags are not rewritten, so children naming "menu" belong to the first one.
    sTag += '0';
    pDesc = CreateElement(sTag, iType);
  }
  ElementDesc& o = *pDesc;
  // Kept as a tag and not looked up: records are sorted by tag, so a child "ok" comes before its
  // parent "menu", which does not exist yet.
  o.sParent = ReadString(oFile);
  oFile >> o.iFlags;
  if (iVersion >= 5) oFile >> o.iOrigin;
  // A stored float that nothing uses. It must still be read to reach the opacity; WriteElement
  // puts 0 in its place.
  float fReserved = 0.0f;
  oFile >> o.vPosition >> o.vSize >> o.fRotation >> fReserved >> o.iOpacity >> o.iFillMode;
  if (iVersion >= 7) oFile >> o.iBlendMode;
  oFile >> o.iShapeType >> o.iZOrder;
  o.fRoundRectangleFactor = 0.05f;
  if (iVersion >= 4) oFile >> o.fRoundRectangleFactor;
  oFile >> o.oBackgroundColor >> o.oForegroundColor >> o.oBorderColor;
  ReadInto<GFXTexture>(oFile, kTypeTexture, "texture", [&](GFXTexture* p) { o.SetBackgroundImage(p); });
  // The description itself starts with a scale of 0, so files before version 11 need these values
  // to show the image at its own scale.
  o.vImageOffset = Vector2(0.0f, 0.0f);
  o.vImageScale = Vector2(1.0f, 1.0f);
  o.iWrapU = o.iWrapV = 1;
  if (iVersion >= 11) oFile >> o.vImageOffset >> o.vImageScale >> o.iWrapU >> o.iWrapV;
  if (iVersion >= 2) {
    o.sOnGainFocus = ReadString(oFile);
    o.sOnLooseFocus = ReadString(oFile);
    o.sOnMouseEnter = ReadString(oFile);
    o.sOnMouseLeave = ReadString(oFile);
  }
  // Serves the four kinds that have a TextBlock. SetHeld works on the block's pointer directly,
  // since ElementDesc::SetFont is private; lists keep their font outside a block and use
  // SetListFont.
  auto readFont = [&](TextBlock& oBlock) {
    ReadInto<GFXFont>(oFile, kTypeFont, "font", [&](GFXFont* p) { RefCounter::SetHeld(oBlock.pFont, p); });
  };
  switch (o.iType) {
    case HUDElement::kTypeLabel:
      ReadTextBlock(oFile, iVersion, o.oLabel);
      if (iVersion >= 1) readFont(o.oLabel);
      break;
    case HUDElement::kTypeEdit:
      ReadTextBlock(oFile, iVersion, o.oEdit);
      if (iVersion >= 1) {
        readFont(o.oEdit);
        o.sEditOnChanged = ReadString(oFile);
      }
      break;
    // Unlike the label, edit box and button, the font and actions here are read whatever the
    // version.
    case HUDElement::kTypeCheck:
      ReadTextBlock(oFile, iVersion, o.oCheck);
      readFont(o.oCheck);
      o.sCheckOnChecked = ReadString(oFile);
      o.sCheckOnUnchecked = ReadString(oFile);
      ReadInto<GFXTexture>(oFile, kTypeTexture, "texture", [&](GFXTexture* p) { o.SetCheckCheckedIcon(p); });
      ReadInto<GFXTexture>(oFile, kTypeTexture, "texture", [&](GFXTexture* p) { o.SetCheckUncheckedIcon(p); });
      break;
    case HUDElement::kTypeButton:
      ReadTextBlock(oFile, iVersion, o.oButton);
      if (iVersion >= 1) {
        readFont(o.oButton);
        // The field added in version 3 sits before the older one, so without this test an older
        // file's clicked action would land in sButtonOnClick.
        if (iVersion >= 3) o.sButtonOnClick = ReadString(oFile);
        o.sButtonOnClicked = ReadString(oFile);
      }
      break;
    case HUDElement::kTypeProgress: oFile >> o.iProgressValue >> o.iProgressType; break;
    case HUDElement::kTypeSlider:
      // In the file the limits come before the value, which differs from the order of the members.
      oFile >> o.iSliderType >> o.iSliderMin >> o.iSliderMax >> o.iSliderValue;
      o.sSliderOnChanged = ReadString(oFile);
      ReadInto<GFXTexture>(oFile, kTypeTexture, "texture", [&](GFXTexture* p) { o.SetSliderThumbImage(p); });
      break;
    case HUDElement::kTypeMovie:
      ReadInto<MOVMovie>(oFile, kTypeMovie, "movie", [&](MOVMovie* p) { o.SetMovieClip(p); });
      break;
    case HUDElement::kTypeRenderMap:
      ReadInto<GFXRenderMap>(oFile, kTypeRenderMap, "rendermap", [&](GFXRenderMap* p) { o.SetRenderMap(p); });
      break;
    case HUDElement::kTypePixelMap:
      ReadInto<GFXPixelMap>(oFile, kTypePixelMap, "pixelmap", [&](GFXPixelMap* p) { o.SetPixelMap(p); });
      break;
    case HUDElement::kTypeList: {
      oFile >> o.iListFlags >> o.fListTextHeight >> o.fListLetterSpacing;
      o.fListLineSpacing = 0.05f;
      if (iVersion >= 8) oFile >> o.fListLineSpacing;
      oFile >> o.iListCase;
      if (iVersion >= 11) oFile >> o.iListEncoding;
      oFile >> o.fListLeftMargin >> o.fListRightMargin;
      ReadInto<GFXFont>(oFile, kTypeFont, "font", [&](GFXFont* p) { o.SetListFont(p); });
      o.sListOnSelectionChanged = ReadString(oFile);
      oFile >> o.fItemsHeight;
      // Images and colours arrived together in version 6. Older lists get the fixed colours below
      // and no images.
      if (iVersion >= 6) {
        ReadInto<GFXTexture>(oFile, kTypeTexture, "texture", [&](GFXTexture* p) { o.SetListItemsBackgroundImage(p); });
        ReadInto<GFXTexture>(oFile, kTypeTexture, "texture",
                             [&](GFXTexture* p) { o.SetListItemsBackgroundImageSelected(p); });
        oFile >> o.oOddColor >> o.oEvenColor >> o.oSelectedBackground >> o.oSelectedForeground >>
            o.oScrollBackground >> o.oScrollForeground >> o.oScrollArrow;
        // One name per slot, in slot order, empty ones included. kScrollImageCount is therefore
        // part of the file format: changing it shifts everything behind the images.
        for (unsigned char s = 0; s < HUDElement::kScrollImageCount; ++s) {
          ReadInto<GFXTexture>(oFile, kTypeTexture, "texture", [&](GFXTexture* p) { o.SetListScrollBarImage(s, p); });
        }
      } else {
        o.oOddColor = GFXColor(0x444444CCu);
        o.oEvenColor = GFXColor(0x444444CCu);
        o.oSelectedBackground = GFXColor(0x444444FFu);
        o.oSelectedForeground = GFXColor(0xFFFF00FFu);
        o.oScrollBackground = GFXColor(0x000000FFu);
        o.oScrollForeground = GFXColor(0x666666FFu);
        o.oScrollArrow = GFXColor(0x555555FFu);
      }
      o.fScrollBarWidth = o.fScrollArrowsHeight = 0.05f;
      if (iVersion >= 10) oFile >> o.fScrollBarWidth >> o.fScrollArrowsHeight;
      break;
    }
    // Other kinds have no tail; WriteElement writes none for them either.
    default: break;
  }
  return true;
}

// Writes the sections in the order Load reads them, always as the current version, so no field
// needs a version test on this side.
bool HUDTemplate::Save() {
  File oFile;
  if (!OpenForSaveAndSaveHeader(oFile, kCurrentVersion)) return false;
  oFile.BeginWriteSection();
  oFile << sInitialAction;
  oFile.EndWriteSection();
  oFile.BeginWriteSection();
  oFile << oElements.GetCount();
  // WriteElement may clear a parent tag but adds and removes no element, so the indices stay valid
  // during the loop.
  for (unsigned int i = 0; i < oElements.GetCount(); ++i) WriteElement(oFile, *oElements.GetKeyAt(i), **oElements.GetAt(i));
  oFile.EndWriteSection();
  oFile.BeginWriteSection();
  // The cast sets the stored width: Load reads a u16 here, while the element count above is
  // written with its full 32 bits.
  oFile << static_cast<unsigned short>(oActions.GetCount());
  for (unsigned int i = 0; i < oActions.GetCount(); ++i) {
    ActionDesc const& o = **oActions.GetAt(i);
    oFile << *oActions.GetKeyAt(i) << static_cast<unsigned short>(o.aCommands.GetCount());
    for (unsigned int c = 0; c < o.aCommands.GetCount(); ++c) oFile << o.aCommands[c];
    oFile << o.sNote;
  }
  oFile.EndWriteSection();
  oFile.BeginWriteSection();
  oFile << static_cast<unsigned short>(oTimers.GetCount());
  for (unsigned int i = 0; i < oTimers.GetCount(); ++i) {
    TimerDesc const& o = **oTimers.GetAt(i);
    oFile << *oTimers.GetKeyAt(i) << o.iTickTime << o.sOnTick;
  }
  oFile.EndWriteSection();
  // If closing fails, the template stays marked as it was, so the changes still count as unsaved.
  if (!oFile.Close()) return false;
  SetModified(false);
  return true;
}

void HUDTemplate::WriteElement(File& oFile, String const& sTag, ElementDesc& o) {
  // Drops a parent that is no longer in the table, as RemoveElementAt can leave behind. The
  // description itself is changed, not just the output, which is why it is passed without const.
  if (!o.sParent.IsEmpty() && !oElements.Contains(o.sParent)) o.sParent = String();
  oFile << sTag << o.iType << o.sParent << o.iFlags << o.iOrigin << o.vPosition << o.vSize << o.fRotation << 0.0f
        << o.iOpacity << o.iFillMode << o.iBlendMode << o.iShapeType << o.iZOrder << o.fRoundRectangleFactor
        << o.oBackgroundColor << o.oForegroundColor << o.oBorderColor;
  WriteName(oFile, o.pBackgroundImage);
  oFile << o.vImageOffset << o.vImageScale << o.iWrapU << o.iWrapV << o.sOnGainFocus << o.sOnLooseFocus
        << o.sOnMouseEnter << o.sOnMouseLeave;
  // Each case must mirror the same case in ReadElement at version 11, field for field.
  switch (o.iType) {
    case HUDElement::kTypeLabel:
      WriteTextBlock(oFile, o.oLabel);
      WriteName(oFile, o.oLabel.pFont);
      break;
    case HUDElement::kTypeEdit:
      WriteTextBlock(oFile, o.oEdit);
      WriteName(oFile, o.oEdit.pFont);
      oFile << o.sEditOnChanged;
      break;
    case HUDElement::kTypeCheck:
      WriteTextBlock(oFile, o.oCheck);
      WriteName(oFile, o.oCheck.pFont);
      oFile << o.sCheckOnChecked << o.sCheckOnUnchecked;
      WriteName(oFile, o.pCheckedIcon);
      WriteName(oFile, o.pUncheckedIcon);
      break;
    case HUDElement::kTypeButton:
      WriteTextBlock(oFile, o.oButton);
      WriteName(oFile, o.oButton.pFont);
      oFile << o.sButtonOnClick << o.sButtonOnClicked;
      break;
    case HUDElement::kTypeProgress: oFile << o.iProgressValue << o.iProgressType; break;
    case HUDElement::kTypeSlider:
      oFile << o.iSliderType << o.iSliderMin << o.iSliderMax << o.iSliderValue << o.sSliderOnChanged;
      WriteName(oFile, o.pSliderThumb);
      break;
    case HUDElement::kTypeMovie: WriteName(oFile, o.pMovie); break;
    case HUDElement::kTypeRenderMap: WriteName(oFile, o.pRenderMap); break;
    case HUDElement::kTypePixelMap: WriteName(oFile, o.pPixelMap); break;
    case HUDElement::kTypeList:
      oFile << o.iListFlags << o.fListTextHeight << o.fListLetterSpacing << o.fListLineSpacing << o.iListCase
            << o.iListEncoding << o.fListLeftMargin << o.fListRightMargin;
      WriteName(oFile, o.pListFont);
      oFile << o.sListOnSelectionChanged << o.fItemsHeight;
      WriteName(oFile, o.pItemsImage);
      WriteName(oFile, o.pItemsImageSelected);
      oFile << o.oOddColor << o.oEvenColor << o.oSelectedBackground << o.oSelectedForeground << o.oScrollBackground
            << o.oScrollForeground << o.oScrollArrow;
      // Null slots are written as empty names, so the reader finds the same number of strings for
      // every list.
      for (GFXTexture const* p : o.apScrollImages) WriteName(oFile, p);
      oFile << o.fScrollBarWidth << o.fScrollArrowsHeight;
      break;
    default: break;
  }
}

}  // namespace Veldra::EngineCore
