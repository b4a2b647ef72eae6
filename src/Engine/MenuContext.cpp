/*
 * Builds the embedded window's popup menu and runs the command picked from it. ShowMenuContext
 * fills aItems from the engine's labels and options and opens a popup from them. UpdateMenu then
 * polls that popup frame by frame and hands a chosen command to OnMenuContextItem, which either
 * changes the engine directly or starts the options tool. A started tool is remembered by its
 * process number until PollOptionsToolEnded sees that it has ended.
 */
#include "Engine/MenuContext.h"

#include <string>

#include "Engine/ClientEngine.h"
#include "Engine/OptionsManager.h"
#include "LowLevel/Core/StdString.h"
#include "Platform/FileSystem.h"
#include "Platform/PopupMenu.h"
#include "Platform/Process.h"
#include "Platform/ProgramFile.h"

namespace Veldra::ClientCore {

using EngineCore::FromStdString;
using EngineCore::String;

namespace {

constexpr char kPlayerProgram[] = "VoxClient";

// Code of the engine's own, whose file is the engine's: the shared library a host loaded, or the
// program the engine is linked into.
void EngineCode() {}

}  // namespace

// hPopupMenu is left out on purpose and stays null: the destructor destroys whatever handle it
// holds, so a copied handle would be destroyed twice. A member added to the class has to be added
// here and in the assignment by hand.
MenuContext::MenuContext(MenuContext const& other)
    : iOptionsToolProcess(other.iOptionsToolProcess),
      bOptionsToolRunning(other.bOptionsToolRunning),
      pEngine(other.pEngine),
      aItems(other.aItems) {}

MenuContext& MenuContext::operator=(MenuContext const& other) {
  // Without this test, assigning a menu to itself would close its own popup.
  if (this == &other) return *this;
  DestroyPopupMenu();
  iOptionsToolProcess = other.iOptionsToolProcess;
  bOptionsToolRunning = other.bOptionsToolRunning;
  pEngine = other.pEngine;
  aItems = other.aItems;
  return *this;
}

MenuContext::~MenuContext() { DestroyPopupMenu(); }

void MenuContext::ShowMenuContext(void* hWindow) {
  if (!pEngine || !hWindow) return;
  String aLabels[4] = {"FullScreen", "Mute", "Options...", "About Morvast..."};
  String sLabels = pEngine->GetMenuLabels();
  sLabels.HTMLDecode();
  if (!sLabels.IsEmpty()) {
    // The first "|" is looked for from the second character on, so that a first label is never
    // empty; a label whose "|" is missing keeps its name.
    unsigned int iStart = 0;
    for (unsigned int i = 0; i < 4; ++i) {
      // With "Full|Sound|" the first bar is at 4, so label 0 is "Full" and iStart becomes 5; the
      // next bar at 10 gives "Sound". The third search finds none and ends the loop, so the last
      // two labels keep their names.
      int iBar = sLabels.FindFirst("|", i == 0 ? 1 : iStart);
      if (iBar < 0) break;
      aLabels[i] = sLabels.Mid(iStart, static_cast<unsigned int>(iBar) - iStart);
      iStart = static_cast<unsigned int>(iBar) + 1;
    }
  }
  OptionsManager* pOptions = pEngine->GetOptionsManager();
  // Tested before anything is torn down, so this early return leaves an open popup and its items
  // as they were.
  if (!pOptions) return;

  DestroyPopupMenu();
  aItems.RemoveAll();
  // The zeros are separators and use up no label, so the four labels land on items 0, 1, 3 and 5.
  // The fixed indexes used below depend on this order.
  unsigned int const aCommands[6] = {kCommandFullScreen, kCommandMute, 0, kCommandOptions, 0, kCommandAbout};
  unsigned int iLabel = 0;
  for (unsigned int iCommand : aCommands) {
    Item oItem;
    oItem.iCommand = iCommand;
    if (iCommand) oItem.sLabel = aLabels[iLabel++];
    aItems.Add(oItem);
  }
  if (aItems.GetCount() != 6) return;  // out of memory, logged by the array
  aItems[3].bEnabled = !GetOptionsToolPath().IsEmpty();
  aItems[0].bEnabled = pOptions->GetGraphicOptions().GetFullScreenAllow();
  aItems[0].bChecked = pEngine->IsInFullScreen();
  aItems[1].bChecked = pOptions->GetSoundOptions().GetSoundLevel() <= 0;

  Platform::PopupMenu::Item aShown[6];
  for (unsigned int i = 0; i < 6; ++i) {
    Item const& oItem = aItems[i];
    // The labels are pointers into the strings of aItems, not copies, so aItems must not change
    // before Open has returned.
    aShown[i] = {oItem.iCommand ? oItem.sLabel.GetBuffer() : nullptr, oItem.iCommand, oItem.bEnabled, oItem.bChecked};
  }
  hPopupMenu = Platform::PopupMenu::Open(hWindow, aShown, 6);
}

void MenuContext::UpdateMenu() {
  if (!hPopupMenu) return;
  // Zero means no choice: a popup that closes without a command is destroyed below and runs
  // nothing.
  unsigned int iCommand = 0;
  if (!Platform::PopupMenu::Update(hPopupMenu, iCommand)) return;
  // The popup goes first, so the command runs with no menu open and the handle already null.
  DestroyPopupMenu();
  if (iCommand) OnMenuContextItem(iCommand);
}

bool MenuContext::IsMenuShown() const { return Platform::PopupMenu::IsOpen(hPopupMenu); }

void MenuContext::DestroyPopupMenu() {
  Platform::PopupMenu::Destroy(hPopupMenu);
  // Clearing the handle lets this be called again, from the destructor for instance, without
  // passing on a destroyed popup.
  hPopupMenu = nullptr;
}

void MenuContext::OnMenuContextItem(unsigned int iCommand) {
  if (!pEngine) return;
  switch (iCommand) {
    case kCommandFullScreen:
      pEngine->ToggleFullScreen();
      break;
    case kCommandMute:
      if (OptionsManager* pOptions = pEngine->GetOptionsManager()) {
        SoundOptions& oSound = pOptions->GetSoundOptions();
        // Muting turns levels 80 and 50 into -80 and -50, and the next use of the command turns
        // them back.
        oSound.SetSoundLevel(-oSound.GetSoundLevel());
        oSound.SetMusicLevel(-oSound.GetMusicLevel());
        pEngine->ApplySoundOptions();
      }
      break;
    case kCommandOptions:
      StartOptionsTool("--options");
      break;
    case kCommandAbout:
      StartOptionsTool("--about");
      break;
    default:
      break;
  }
}

bool MenuContext::PollOptionsToolEnded() {
  // The process is asked about only while a tool counts as running, so each start is reported as
  // ended at most once.
  if (!bOptionsToolRunning || !Platform::Process::HasEnded(iOptionsToolProcess)) return false;
  bOptionsToolRunning = false;
  iOptionsToolProcess = 0;
  return true;
}

String MenuContext::GetOptionsToolPath() {
  std::string sEngineFile;
  if (!Platform::ProgramFile::GetModulePath(reinterpret_cast<void const*>(&EngineCode), sEngineFile)) return String();
  return FindOptionsTool(FromStdString(sEngineFile));
}

String MenuContext::FindOptionsTool(String const& sEngineFile) {
  String const sFolder = sEngineFile.TrimAfterLastSlash(false, true);
  if (sFolder.IsEmpty()) return String();
  std::string sHost;
  Platform::ProgramFile::GetPath(sHost);
  // For an engine file "/opt/app/lib/engine.so" these are "/opt/app/lib/VoxClient" and
  // "/opt/app/lib/../bin/VoxClient". The names are appended directly, so sFolder has to end in its
  // slash.
  String const aCandidates[2] = {sFolder + kPlayerProgram, sFolder + "../bin/" + kPlayerProgram};
  for (String const& sCandidate : aCandidates) {
    std::string const sTool = Platform::FileSystem::GetCanonicalPath(sCandidate.GetBuffer());
    // The canonical form resolves the "../", which lets the candidate be compared as text with the
    // running program's path.
    if (sTool.empty() || sTool == sHost || !Platform::Process::IsProgram(sTool.c_str())) continue;
    return FromStdString(sTool);
  }
  return String();
}

// A tool that cannot be started counts as running until the next poll, which finds it ended: the
// options are then read again, as after a tool that changed nothing. Without a tool nothing starts.
void MenuContext::StartOptionsTool(char const* pArgument) {
  // The path is looked up again rather than kept from when the menu was built, so a tool removed
  // in the meantime starts nothing.
  String sProgram = GetOptionsToolPath();
  if (sProgram.IsEmpty()) return;
  String sFolder = sProgram.TrimAfterLastSlash(false, true);
  iOptionsToolProcess = Platform::Process::Start(sProgram.GetBuffer(), pArgument, sFolder.GetBuffer());
  bOptionsToolRunning = true;
}

}  // namespace Veldra::ClientCore
