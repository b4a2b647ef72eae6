#pragma once
// What the demo builder's source files share: a line of the description, the build's state (the
// kernel, its resource factory, the AI models, the open scene and game), and the table of line kinds.
// Each feature lives in its own VoxDemo_<Feature>.cpp and registers its line kinds there with a static
// LineKinds::Registration; the builder runs the lines of each phase in the description's order through
// the kind's handler, so a feature's lines are handled wherever they stand in the description.

#include <cstddef>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "HighLevel/AI/AIModel.h"
#include "HighLevel/Game/Game.h"
#include "HighLevel/Model/ObjectModel.h"
#include "HighLevel/Object/Object.h"
#include "HighLevel/Scene/Scene.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Core/Vector3.h"
#include "LowLevel/Graphics/GFXDevice.h"

namespace VoxDemo {

namespace fs = std::filesystem;
using namespace Veldra::EngineCore;

constexpr float kDegrees = 3.14159265358979f / 180.0f;

// Reports the fault on stderr; always false, so that a caller can write `return Fail(...)`.
bool Fail(std::string const& sWhat);

// One line of the description: its words, and where it stands for the error texts.
struct Line {
  std::vector<std::string> aWords;
  int iNumber = 0;
  std::string const& operator[](std::size_t i) const { return aWords[i]; }
  std::size_t Size() const { return aWords.size(); }
};

// Reads the numbers of a line from word iFirst on; false when one is missing or not a finite number.
bool Numbers(Line const& oLine, std::size_t iFirst, std::size_t iCount, float* aOut);
// Reads a RRGGBB word.
bool Colour(std::string const& sWord, unsigned int& iColour);

// When a kind's lines run. The builder's steps between phases: after kNames it starts the kernel and
// the graphics device, writes the shared resources and makes the AI models from the scripts; after
// kAIModels it saves the AI models; before kScene it opens the scene the "scene" line names and after
// it saves it; before kGame it opens the game, after it saves it.
enum class Phase { kNames, kAIModels, kResources, kScene, kGame };

struct Build;
using LineHandler = bool (*)(Build&, Line const&);

struct LineKind {
  char const* pWord;
  Phase ePhase;
  LineHandler pHandle;
};

class LineKinds {
public:
  // A static of this type in a feature's file adds its kinds before main runs.
  struct Registration {
    Registration(std::initializer_list<LineKind> aKinds);
  };
  // Null for a word no feature registered.
  static LineKind const* Find(std::string const& sWord);

private:
  static std::map<std::string, LineKind>& Table();
};

// The build's state, as the handlers see it. Resources and objects the handlers make are theirs to
// release; the maps below hold one reference each, released when the build ends.
struct Build {
  Build(fs::path const& oDescription, fs::path const& oOut)
      : oDescription(oDescription), oSources(oDescription.parent_path()), oOut(fs::absolute(oOut)) {}

  // Reports a fault of the line; false.
  bool Bad(Line const& oLine, char const* pWhat) const;
  // Makes a folder of the output (e.g. "Resources/Sounds"); false when it cannot.
  bool Folder(char const* pPath) const;

  // A shape object of the mesh and material, at the place, not yet in a scene; null, with the line's
  // fault reported, when the mesh or material is missing.
  Object* MakeShape(Line const& oLine, std::string const& sMesh, std::string const& sMaterial, Vector3 const& oAt);
  // Adds the object to the open scene, tagged when a tag is given, and drops the caller's reference;
  // false for a null object, a refused one or a tag in use.
  bool Add(Object* pObject, std::string const& sTag = std::string());

  // The description file, named as given, in the error texts; the folder its Scripts/ lie in.
  fs::path const oDescription;
  fs::path const oSources;
  // Whole: the engine reads its files back by the work folder, never by the folder the tool runs in.
  fs::path const oOut;
  std::vector<Line> aLines;
  Kernel& oKernel = *Kernel::GetInstance();
  GFXDevice* pDevice = nullptr;
  ResourceFactory* pFactory = nullptr;
  // The names the description gives the game, its scene and the user's AI model.
  std::string sGame, sScene, sUser;
  std::map<std::string, AIModel*> oAIModels;
  std::map<std::string, ObjectModel*> oObjectModels;
  // Open during their phases only.
  Scene* pScene = nullptr;
  Game* pGame = nullptr;
};

}  // namespace VoxDemo
