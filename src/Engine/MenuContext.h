#pragma once
// The embedded client's window menu: full screen, mute, the options panel and the about panel. The
// client engine makes one at Init and binds it to itself; a right click over the embedded window
// shows the menu at the pointer (ClientEngine::OnContextClick) and the chosen command arrives at
// OnMenuContextItem. The options and about commands start the options tool, the player program
// that came with this engine, run with "--options" or "--about"; the client engine notices when it
// ends and reads the options again. The running program is a host embedding the engine, never the
// tool: the tool is looked for beside the engine's own file.
//
// The menu is a popup of the platform layer that stays open between frames: the client engine's
// frame reads it (UpdateMenu), which runs the command chosen. Main thread only.

#include "LowLevel/Core/Array.h"
#include "LowLevel/Core/String.h"

namespace Veldra::ClientCore {

class ClientEngine;

class MenuContext {
public:
  enum Command : unsigned int {
    kCommandFullScreen = 101,
    kCommandMute = 102,
    kCommandOptions = 103,
    kCommandAbout = 104,
  };
  // One line of the menu; a separator has command 0 and no label.
  struct Item {
    unsigned int iCommand = 0;
    EngineCore::String sLabel;
    bool bEnabled = true;
    bool bChecked = false;
  };

  MenuContext() = default;
  // A copy has the other's engine, options tool and items, and no popup of its own: the one shown
  // belongs to the menu that showed it, which destroys it.
  MenuContext(MenuContext const& other);
  MenuContext& operator=(MenuContext const& other);
  ~MenuContext();

  void InitControls(ClientEngine* pTheEngine) { pEngine = pTheEngine; }
  // Builds the menu for the window: "FullScreen", "Mute", a separator, "Options...", a separator,
  // "About Morvast...", the labels renamed by the engine's menu labels (four labels each closed by
  // "|", HTML-encoded; a label without its "|" keeps its name). Options is greyed when the options
  // tool cannot be found, full screen when it is not allowed and checked while the engine is in full
  // screen, mute checked when the sound level is 0 or below. The menu shown before is closed, and the
  // new one shown at the pointer over the window. Nothing without an engine, a window or an options
  // manager; the items without a popup when the window system cannot show one.
  void ShowMenuContext(void* hWindow);
  // 101 toggles full screen, 102 mutes or unmutes (both levels negated, their magnitudes kept), 103
  // and 104 start the options tool with "--options" or "--about" (nothing without one). Others do
  // nothing.
  void OnMenuContextItem(unsigned int iCommand);

  // Once a frame: what the user did in the popup. A choice closes it and runs its command; a click
  // elsewhere or Escape closes it. Nothing while none is shown.
  void UpdateMenu();
  bool IsMenuShown() const;
  // The popup shown (Platform::PopupMenu), null while none is.
  void* GetPopupMenu() const { return hPopupMenu; }

  // The options tool started last, while it runs: ClientEngine polls it after each frame.
  bool IsOptionsToolRunning() const { return bOptionsToolRunning; }
  // True once the running options tool has ended; the record is then cleared.
  bool PollOptionsToolEnded();

  EngineCore::Array<Item> const& GetItems() const { return aItems; }
  ClientEngine* GetEngine() const { return pEngine; }
  // The options tool that came with the engine running here (FindOptionsTool of the engine's own
  // file). Empty when there is none.
  static EngineCore::String GetOptionsToolPath();
  // The options tool that came with the engine loaded from that file (its library, or the program it
  // is linked into): the player program "VoxClient" beside it, as in a build tree, else in the "bin"
  // folder beside its folder, as under an install prefix (lib/ and bin/). Never the running program
  // itself, which is the host. Empty when there is none.
  static EngineCore::String FindOptionsTool(EngineCore::String const& sEngineFile);

private:
  void StartOptionsTool(char const* pArgument);
  void DestroyPopupMenu();

  int iOptionsToolProcess = 0;  // 0: none started
  bool bOptionsToolRunning = false;
  ClientEngine* pEngine = nullptr;
  void* hPopupMenu = nullptr;      // the popup shown, until it closes
  EngineCore::Array<Item> aItems;  // the menu last built; empty when none
};

}  // namespace Veldra::ClientCore
