// The lines that name the game, its scene and the user's AI model (whose handlers are the
// scripts'); the builder makes and saves them between the phases.

#include "VoxDemo.h"

namespace VoxDemo {
namespace {

bool Name(Line const& oLine, Build& oBuild, std::string& sName, char const* pUsage) {
  if (oLine.Size() != 2) return oBuild.Bad(oLine, pUsage);
  sName = oLine[1];
  return true;
}

bool GameLine(Build& oBuild, Line const& oLine) { return Name(oLine, oBuild, oBuild.sGame, "game NAME"); }
bool SceneLine(Build& oBuild, Line const& oLine) { return Name(oLine, oBuild, oBuild.sScene, "scene NAME"); }
bool UserLine(Build& oBuild, Line const& oLine) { return Name(oLine, oBuild, oBuild.sUser, "user AIMODEL"); }

LineKinds::Registration const oKinds({
    {"game", Phase::kNames, &GameLine},
    {"scene", Phase::kNames, &SceneLine},
    {"user", Phase::kNames, &UserLine},
});

}  // namespace
}  // namespace VoxDemo
