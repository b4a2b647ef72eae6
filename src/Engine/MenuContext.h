#pragma once
// The embedded client's window menu: full screen, mute, the options panel and the about panel. The
// client engine makes one at Init and binds it to itself; a right click over the embedded window
// builds the menu (ClientEngine::OnContextClick) and the chosen command arrives at
// OnMenuContextItem. The options and about commands start the options tool, which is the player
// program itself run with "--options" or "--about"; the client engine notices when it ends and
// reads the options again.
//
// SDL offers no popup menu: ShowMenuContext builds the menu's items (labels, enabled and checked
// states) for the host to show, and the host hands the chosen item's command back. Main thread only.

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
  MenuContext(MenuContext const& other) = default;
  MenuContext& operator=(MenuContext const& other) = default;
  ~MenuContext() = default;

  void InitControls(ClientEngine* pTheEngine) { pEngine = pTheEngine; }
  // Builds the menu for the window: "FullScreen", "Mute", a separator, "Options...", a separator,
  // "About Morvast...", the labels renamed by the engine's menu labels (four labels each closed by
  // "|", HTML-encoded; a label without its "|" keeps its name). Options is greyed when the options
  // tool cannot be found, full screen when it is not allowed and checked while the engine is in full
  // screen, mute checked when the sound level is 0 or below. Nothing without an engine, a window or
  // an options manager.
  void ShowMenuContext(void* hWindow);
  // 101 toggles full screen, 102 mutes or unmutes (both levels negated, their magnitudes kept), 103
  // and 104 start the options tool with "--options" or "--about". Others do nothing.
  void OnMenuContextItem(unsigned int iCommand);

  // The options tool started last, while it runs: ClientEngine polls it after each frame.
  bool IsOptionsToolRunning() const { return bOptionsToolRunning; }
  // True once the running options tool has ended; the record is then cleared.
  bool PollOptionsToolEnded();

  EngineCore::Array<Item> const& GetItems() const { return aItems; }
  ClientEngine* GetEngine() const { return pEngine; }
  // The options tool: the player program (the running program's own file). Empty when unknown.
  static EngineCore::String GetOptionsToolPath();

private:
  void StartOptionsTool(char const* pArgument);

  int iOptionsToolProcess = 0;  // 0: none started
  bool bOptionsToolRunning = false;
  ClientEngine* pEngine = nullptr;
  EngineCore::Array<Item> aItems;  // the menu last built; empty when none
};

}  // namespace Veldra::ClientCore
