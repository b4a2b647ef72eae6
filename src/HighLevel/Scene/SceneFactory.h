#pragma once
// The factory of scenes, as far as the kernel drives it today: its root folder (which the download
// cache places scene files under), its dump and its life from kernel start to shut-down. It lists
// no scenes yet; the scene subsystem makes and loads them.

#include "LowLevel/Core/String.h"

namespace Veldra::EngineCore {

class SceneFactory {
public:
  static constexpr char const kDefaultRootDirectory[] = "Scenes/";

  // Root folder "Scenes/"; writes "Scene Factory created\n" to the debugger output.
  SceneFactory();
  // Writes "Scene Factory destroyed\n" to the debugger output.
  ~SceneFactory();
  SceneFactory(SceneFactory const&) = delete;
  SceneFactory& operator=(SceneFactory const&) = delete;

  String const& GetRootDirectory() const { return sRootDirectory; }
  void SetRootDirectory(String const& sDirectory) { sRootDirectory = sDirectory; }
  unsigned int GetSceneCount() const { return 0; }
  // The listed scenes, as messages of category 0.
  void DumpContent() const;

private:
  String sRootDirectory;
};

}  // namespace Veldra::EngineCore
