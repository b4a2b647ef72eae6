// vox-demo: writes a game with the engine's own savers, from a description file (the demo's is
// demo/DemoGame.txt) and the Lua texts of the Scripts/ folder beside it, into a folder that vox-pack
// then packs as the game would ship:
//
//   vox-demo GAME.txt OUT_FOLDER
//
// The resources come from the builder the renderer's tests share (tests/Support/DemoSceneBuilder.h):
// the ground's mesh and checker, the box and its orange paint; the description adds its own
// resources, places shapes and objects, the camera and lights, and names the user's AI model.
// Materials hold their textures, which need an open graphics device, hence a display (the build runs
// the builder on a private Xvfb display when it has none).
//
// This file reads the description and runs its lines, phase by phase, through the handlers the
// features register (VoxDemo_<Feature>.cpp); a line of a kind no feature knows is an error.
//
// Each file written is printed on stdout, errors go to stderr (a description's fault as FILE:LINE:
// what); the exit status is 0 when everything was written, 1 otherwise, 2 for a
// command line it does not know.

#include "VoxDemo.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "HighLevel/Game/GameFactory.h"
#include "HighLevel/Object/ObjectFactory.h"
#include "HighLevel/Object/ObjectShapeAttributes.h"
#include "HighLevel/Scene/SceneFactory.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Graphics/GFXMeshInstance.h"
#include "Support/DemoSceneBuilder.h"
#include "Support/GameFileBytes.h"

namespace VoxDemo {

namespace Demo = Veldra::Testing::DemoScene;

bool Fail(std::string const& sWhat) {
  std::fprintf(stderr, "vox-demo: %s\n", sWhat.c_str());
  return false;
}

bool Numbers(Line const& oLine, std::size_t iFirst, std::size_t iCount, float* aOut) {
  if (oLine.Size() < iFirst + iCount) return false;
  for (std::size_t i = 0; i < iCount; ++i) {
    char* pEnd = nullptr;
    aOut[i] = std::strtof(oLine[iFirst + i].c_str(), &pEnd);
    if (!pEnd || *pEnd != '\0' || !std::isfinite(aOut[i])) return false;
  }
  return true;
}

bool Colour(std::string const& sWord, unsigned int& iColour) {
  char* pEnd = nullptr;
  unsigned long const i = std::strtoul(sWord.c_str(), &pEnd, 16);
  if (sWord.size() != 6 || !pEnd || *pEnd != '\0') return false;
  iColour = static_cast<unsigned int>(i);
  return true;
}

std::map<std::string, LineKind>& LineKinds::Table() {
  static std::map<std::string, LineKind> oTable;
  return oTable;
}

LineKinds::Registration::Registration(std::initializer_list<LineKind> aKinds) {
  for (LineKind const& oKind : aKinds) {
    if (!Table().emplace(oKind.pWord, oKind).second) {
      std::fprintf(stderr, "vox-demo: the line kind %s is registered twice\n", oKind.pWord);
      std::abort();
    }
  }
}

LineKind const* LineKinds::Find(std::string const& sWord) {
  auto const oAt = Table().find(sWord);
  return oAt == Table().end() ? nullptr : &oAt->second;
}

bool Build::Bad(Line const& oLine, char const* pWhat) const {
  return Fail(oDescription.string() + ":" + std::to_string(oLine.iNumber) + ": " + pWhat);
}

bool Build::Folder(char const* pPath) const {
  std::error_code oError;
  fs::create_directories(oOut / pPath, oError);
  return !oError || Fail("cannot make the folder " + (oOut / pPath).string());
}

Object* Build::MakeShape(Line const& oLine, std::string const& sMesh, std::string const& sMaterial, Vector3 const& oAt) {
  Object* pObject = oKernel.GetObjectFactory()->CreateObject(Object::kTypeShape, 0);
  auto* pMesh = static_cast<GFXMesh*>(pFactory->GetResource(Resource::kTypeMesh, sMesh.c_str()));
  auto* pMaterial = static_cast<GFXMaterial*>(pFactory->GetResource(Resource::kTypeMaterial, sMaterial.c_str()));
  bool bMade = pObject && pMesh && pMaterial && pObject->GetShapeAttributes()->CreateMeshInstance(pMesh);
  if (bMade) {
    pObject->SetVisible(true);
    pObject->GetShapeAttributes()->GetMeshInstance()->SetMaterial(0, pMaterial);
    pObject->GetTransform().SetTranslation(oAt, Transform::kSpaceParent);
    pObject->Update(true);
  }
  if (pMesh) pMesh->Release();
  if (pMaterial) pMaterial->Release();
  if (!bMade && pObject) {
    pObject->Release();
    pObject = nullptr;
  }
  if (!bMade) Bad(oLine, "no such mesh or material");
  return pObject;
}

bool Build::Add(Object* pObject, std::string const& sTag) {
  // The scene gives the object its ID, which the tag names.
  bool const bAdded = pObject && pScene->AddObject(pObject) && (sTag.empty() || pScene->AddObjectTag(sTag.c_str(), pObject->GetID()));
  if (pObject) pObject->Release();
  return bAdded;
}

namespace {

void PrintReport(int, char const* pText) { std::fprintf(stderr, "%s\n", pText); }

// The files under the folder and their times, to tell afterwards which ones the build wrote.
std::map<fs::path, fs::file_time_type> FilesUnder(fs::path const& oFolder) {
  std::map<fs::path, fs::file_time_type> oFiles;
  std::error_code oError;
  for (fs::recursive_directory_iterator oAt(oFolder, oError), oEnd; !oError && oAt != oEnd; oAt.increment(oError)) {
    if (oAt->is_regular_file(oError)) oFiles[oAt->path()] = oAt->last_write_time(oError);
  }
  return oFiles;
}

std::vector<Line> ReadDescription(fs::path const& oPath) {
  std::vector<Line> aLines;
  std::ifstream oFile(oPath);
  std::string sText;
  for (int iNumber = 1; std::getline(oFile, sText); ++iNumber) {
    sText = sText.substr(0, sText.find('#'));
    std::istringstream oWords(sText);
    Line oLine;
    oLine.iNumber = iNumber;
    for (std::string sWord; oWords >> sWord;) oLine.aWords.push_back(sWord);
    if (!oLine.aWords.empty()) aLines.push_back(oLine);
  }
  return aLines;
}

class Builder {
public:
  Builder(fs::path const& oDescription, fs::path const& oOut) : oBuild(oDescription, oOut) {}

  bool Run() {
    oBuild.aLines = ReadDescription(oBuild.oDescription);
    if (oBuild.aLines.empty()) return Fail("no description in " + oBuild.oDescription.string());
    std::error_code oError;
    if (!fs::is_directory(oBuild.oSources / "Scripts", oError)) {
      return Fail("no folder " + (oBuild.oSources / "Scripts").string() + " (the scripts, <model>_Handler_<handler>.lua)");
    }
    for (Line const& oLine : oBuild.aLines) {
      if (!LineKinds::Find(oLine[0])) return oBuild.Bad(oLine, ("no feature knows the line kind " + oLine[0]).c_str());
    }
    if (!RunPhase(Phase::kNames)) return false;
    for (char const* p : {"Games", "Scenes", "Models", "Resources/Meshes", "Resources/Materials", "Resources/Textures",
                          "Resources/AIModels", "Resources/Scripts"}) {
      oBuild.Folder(p);
    }
    Kernel& oKernel = oBuild.oKernel;
    if (!oKernel.Init(Kernel::kModeEditor)) return Fail("the kernel does not start");
    oKernel.SetWorkPath((oBuild.oOut.string() + "/").c_str());
    oBuild.pDevice = oKernel.GetGraphicsDevice();
    bool bDone = oBuild.pDevice && oBuild.pDevice->Init(0, 0, 64, 64, false, false, 0, false, nullptr, false, false);
    if (!bDone) Fail("no graphics device (the materials need one for their textures)");
    oBuild.pFactory = oKernel.GetResourceFactory();
    bDone = bDone && (Demo::WriteResources(oBuild.pFactory, oBuild.oOut.string()) || Fail("the shared resources are not written"));
    bDone = bDone && MakeAIModels() && RunPhase(Phase::kAIModels) && SaveAIModels();
    bDone = bDone && RunPhase(Phase::kResources) && WriteScene() && WriteGame();
    for (auto& oModel : oBuild.oAIModels) oModel.second->Release();
    oBuild.oAIModels.clear();
    if (oBuild.pDevice) oBuild.pDevice->Shutdown();
    oKernel.Shutdown();
    // The member scripts are the demo's Lua texts, in place of the texts the savers wrote.
    bDone = bDone && CopyScripts();
    return bDone;
  }

private:
  bool RunPhase(Phase ePhase) {
    for (Line const& oLine : oBuild.aLines) {
      LineKind const* pKind = LineKinds::Find(oLine[0]);
      if (pKind->ePhase == ePhase && !pKind->pHandle(oBuild, oLine)) return false;
    }
    return true;
  }

  // The AI models the scripts name, one handler per file; the "variable" lines then add their variables.
  bool MakeAIModels() {
    std::map<std::string, std::vector<std::string>> oHandlers;
    for (fs::directory_entry const& oEntry : fs::directory_iterator(oBuild.oSources / "Scripts")) {
      std::string const sName = oEntry.path().stem().string();
      std::size_t const iAt = sName.find("_Handler_");
      if (oEntry.path().extension() != ".lua" || iAt == std::string::npos) {
        return Fail("Scripts/" + oEntry.path().filename().string() + " is not named <model>_Handler_<handler>.lua");
      }
      oHandlers[sName.substr(0, iAt)].push_back(sName.substr(iAt + 9));
    }
    for (auto const& oModel : oHandlers) {
      auto* pModel =
          static_cast<AIModel*>(oBuild.pFactory->CreatePersistantResource(Resource::kTypeAIModel, oModel.first.c_str()));
      if (!pModel) return Fail("no AI model " + oModel.first);
      oBuild.oAIModels[oModel.first] = pModel;
      for (std::string const& sHandler : oModel.second) {
        String const sName(sHandler.c_str());
        // A body that is not empty: the engine raises its own events only for handlers with one.
        if (!pModel->AddHandler(sName, "", AIModel::IsValidCustomHandlerName(sName), "", "local x = 1")) {
          return Fail("the handler " + oModel.first + "." + sHandler + " is refused");
        }
      }
    }
    return true;
  }

  bool SaveAIModels() {
    for (auto const& oModel : oBuild.oAIModels) {
      if (!oModel.second->Save()) return Fail("the AI model " + oModel.first + " is not saved");
    }
    return true;
  }

  bool WriteScene() {
    if (oBuild.sScene.empty()) return Fail(oBuild.oDescription.string() + " names no scene");
    oBuild.pScene = oBuild.oKernel.GetSceneFactory()->GetScene(oBuild.sScene.c_str());
    if (!oBuild.pScene) return Fail("no scene " + oBuild.sScene);
    bool const bDone = RunPhase(Phase::kScene) && (oBuild.pScene->Save() || Fail("the scene is not saved"));
    for (auto& oModel : oBuild.oObjectModels) oModel.second->Release();
    oBuild.oObjectModels.clear();
    oBuild.pScene->Release();
    oBuild.pScene = nullptr;
    return bDone;
  }

  bool WriteGame() {
    std::string const& sGame = oBuild.sGame;
    if (sGame.empty() || !oBuild.oAIModels.count(oBuild.sUser)) {
      return Fail(oBuild.oDescription.string() + " names no game, or no user model with scripts");
    }
    // The factory makes only games it can load: an empty one first, which the engine then rewrites.
    std::ofstream(oBuild.oOut / "Games" / (sGame + ".gam"), std::ios::binary) << GameFiles::EmptyGame();
    oBuild.pGame = oBuild.oKernel.GetGameFactory()->GetGame(sGame.c_str());
    if (!oBuild.pGame) return Fail("no game " + sGame);
    bool bDone = oBuild.pGame->AddPlayerMainAIModel(oBuild.oAIModels[oBuild.sUser]);
    oBuild.pGame->AddReferencedScene(oBuild.sScene.c_str(), 0);
    bDone = bDone && RunPhase(Phase::kGame);
    bool const bSaved = bDone && oBuild.pGame->Save();
    oBuild.pGame->Release();
    oBuild.pGame = nullptr;
    return bSaved || Fail("the game is not saved");
  }

  bool CopyScripts() {
    std::error_code oError;
    for (fs::directory_entry const& oEntry : fs::directory_iterator(oBuild.oSources / "Scripts")) {
      fs::path const oTarget = oBuild.oOut / "Resources/Scripts" / oEntry.path().filename();
      if (!fs::copy_file(oEntry.path(), oTarget, fs::copy_options::overwrite_existing, oError)) {
        return Fail("cannot copy " + oEntry.path().string());
      }
    }
    return true;
  }

  Build oBuild;
};

}  // namespace
}  // namespace VoxDemo

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: vox-demo GAME.txt OUT_FOLDER\n");
    return 2;
  }
  Veldra::EngineCore::Log::SetWarningCallback(&VoxDemo::PrintReport);
  Veldra::EngineCore::Log::SetErrorCallback(&VoxDemo::PrintReport);
  auto const oBefore = VoxDemo::FilesUnder(argv[2]);
  VoxDemo::Builder oBuilder(argv[1], argv[2]);
  bool const bDone = oBuilder.Run();
  for (auto const& oFile : VoxDemo::FilesUnder(argv[2])) {
    auto const oOld = oBefore.find(oFile.first);
    if (oOld == oBefore.end() || oOld->second != oFile.second) std::printf("%s\n", oFile.first.string().c_str());
  }
  return bDone ? 0 : 1;
}
