#pragma once
// The factory of object models, as far as the kernel drives it today: its root folder (which the
// download cache places model files under), its dump and its life from kernel start to shut-down.
// It lists no models yet; the scene subsystem loads them.

#include "LowLevel/Core/String.h"

namespace Veldra::EngineCore {

class ObjectModelFactory {
public:
  static constexpr char const kDefaultRootDirectory[] = "Models/";

  // Root folder "Models/"; writes "Object Model Factory created\n" to the debugger output.
  ObjectModelFactory();
  // Writes "Object Model Factory destroyed\n" to the debugger output.
  ~ObjectModelFactory();
  ObjectModelFactory(ObjectModelFactory const&) = delete;
  ObjectModelFactory& operator=(ObjectModelFactory const&) = delete;

  String const& GetRootDirectory() const { return sRootDirectory; }
  void SetRootDirectory(String const& sDirectory) { sRootDirectory = sDirectory; }
  // The listed models, as messages of category 0.
  void DumpContent() const;

private:
  String sRootDirectory;
};

}  // namespace Veldra::EngineCore
