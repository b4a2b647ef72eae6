// What the demo's HUD actions do: command texts appended to an action of a HUD template.
//   hudaction TEMPLATE ACTION COMMAND...   each word one command text, "<code>" then its arguments
//                                          "<kind,length>value" (as templates store them: kind 1 a
//                                          number, 2 a text, 3 a boolean, 4 an element's name)
// The template and its action must exist (an earlier hud line makes them); the template is saved
// again.

#include "VoxDemo.h"

#include "HighLevel/Hud/HUDTemplate.h"
#include "LowLevel/Resource/ResourceFactory.h"

namespace VoxDemo {
namespace {

bool ActionLine(Build& oBuild, Line const& oLine) {
  if (oLine.Size() < 4) return oBuild.Bad(oLine, "hudaction TEMPLATE ACTION COMMAND...");
  auto* pTemplate =
      static_cast<HUDTemplate*>(oBuild.pFactory->GetResource(Resource::kTypeHUDTemplate, oLine[1].c_str()));
  if (!pTemplate) return oBuild.Bad(oLine, "no such HUD template (an earlier hud line makes it)");
  HUDTemplate::ActionDesc* pAction = pTemplate->GetAction(String(oLine[2].c_str()));
  bool bDone = pAction != nullptr;
  for (std::size_t i = 3; bDone && i < oLine.Size(); ++i) {
    bDone = oLine[i].size() > 2 && oLine[i][0] == '<' &&
            pAction->aCommands.Add(String(oLine[i].c_str())) != Array<String>::kInvalidIndex;
  }
  bDone = bDone && pTemplate->Save();
  pTemplate->Release();
  return bDone || oBuild.Bad(oLine, "no such action, or a command that is no command text");
}

LineKinds::Registration const oKinds({
    {"hudaction", Phase::kResources, &ActionLine},
});

}  // namespace
}  // namespace VoxDemo
