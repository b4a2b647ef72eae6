// vox-demo: writes the project's demo game with the engine's own savers, from its sources in demo/
// (the description DemoGame.txt and the Lua texts of Scripts/), into a folder that vox-pack then packs
// as the game would ship:
//
//   vox-demo DEMO_FOLDER OUT_FOLDER
//
// The resources come from the builder the renderer's tests share (tests/Support/DemoSceneBuilder.h):
// the ground's mesh and checker, the box and its orange paint; the description adds its own checker
// textures and materials, places shapes, an object model whose AI turns it, the camera and two
// lights, and names the user's AI model. Materials hold their textures, which need an open graphics
// device, hence a display (the build runs the builder on a private Xvfb display when it has none).
//
// Errors go to stderr; the exit status is 0 when everything was written, 1 otherwise, 2 for a
// command line it does not know.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "HighLevel/AI/AIController.h"
#include "HighLevel/AI/AIModel.h"
#include "HighLevel/Game/Game.h"
#include "HighLevel/Game/GameFactory.h"
#include "HighLevel/Model/ObjectModel.h"
#include "HighLevel/Model/ObjectModelFactory.h"
#include "HighLevel/Object/Object.h"
#include "HighLevel/Object/ObjectFactory.h"
#include "HighLevel/Object/ObjectLightAttributes.h"
#include "HighLevel/Object/ObjectShapeAttributes.h"
#include "HighLevel/Scene/Scene.h"
#include "HighLevel/Scene/SceneFactory.h"
#include "HighLevel/Scene/SceneRenderSettings.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/Quaternion.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXMeshInstance.h"
#include "Support/DemoSceneBuilder.h"
#include "Support/GameFileBytes.h"

using namespace Veldra::EngineCore;
namespace Demo = Veldra::Testing::DemoScene;
namespace fs = std::filesystem;

namespace {

constexpr float kDegrees = 3.14159265358979f / 180.0f;

void PrintReport(int, char const* pText) { std::fprintf(stderr, "%s\n", pText); }

bool Fail(std::string const& sWhat) {
  std::fprintf(stderr, "vox-demo: %s\n", sWhat.c_str());
  return false;
}

// One line of the description: its words, and where it stands for the error texts.
struct Line {
  std::vector<std::string> aWords;
  int iNumber = 0;
  std::string const& operator[](std::size_t i) const { return aWords[i]; }
  std::size_t Size() const { return aWords.size(); }
};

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

// Reads the numbers of a line from word iFirst on; false when one is not a number.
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

class Builder {
public:
  Builder(fs::path const& oSources, fs::path const& oOut) : oSources(oSources), oOut(oOut) {}

  bool Run() {
    aLines = ReadDescription(oSources / "DemoGame.txt");
    if (aLines.empty()) return Fail("no description in " + (oSources / "DemoGame.txt").string());
    std::error_code oError;
    for (char const* p : {"Games", "Scenes", "Models", "Resources/Meshes", "Resources/Materials", "Resources/Textures",
                          "Resources/AIModels", "Resources/Scripts"}) {
      fs::create_directories(oOut / p, oError);
    }
    if (!oKernel.Init(Kernel::kModeEditor)) return Fail("the kernel does not start");
    oKernel.SetWorkPath((oOut.string() + "/").c_str());
    pDevice = oKernel.GetGraphicsDevice();
    bool bDone = pDevice && pDevice->Init(0, 0, 64, 64, false, false, 0, false, nullptr, false, false);
    if (!bDone) Fail("no graphics device (the materials need one for their textures)");
    pFactory = oKernel.GetResourceFactory();
    bDone = bDone && (Demo::WriteResources(pFactory, oOut.string()) || Fail("the shared resources are not written"));
    bDone = bDone && WriteAIModels() && WriteOwnResources() && WriteScene() && WriteGame();
    for (auto& oModel : oAIModels) oModel.second->Release();
    oAIModels.clear();
    if (pDevice) pDevice->Shutdown();
    oKernel.Shutdown();
    // The member scripts are the demo's Lua texts, in place of the texts the savers wrote.
    bDone = bDone && CopyScripts();
    return bDone;
  }

private:
  bool Bad(Line const& oLine, char const* pWhat) {
    return Fail("DemoGame.txt:" + std::to_string(oLine.iNumber) + ": " + pWhat);
  }

  // The AI models: "user" and "variable" lines name them, the script files give their handlers.
  bool WriteAIModels() {
    std::map<std::string, std::vector<std::string>> oHandlers;
    for (fs::directory_entry const& oEntry : fs::directory_iterator(oSources / "Scripts")) {
      std::string const sName = oEntry.path().stem().string();
      std::size_t const iAt = sName.find("_Handler_");
      if (oEntry.path().extension() != ".lua" || iAt == std::string::npos) {
        return Fail("Scripts/" + oEntry.path().filename().string() + " is not named <model>_Handler_<handler>.lua");
      }
      oHandlers[sName.substr(0, iAt)].push_back(sName.substr(iAt + 9));
    }
    for (auto const& oModel : oHandlers) {
      auto* pModel = static_cast<AIModel*>(pFactory->CreatePersistantResource(Resource::kTypeAIModel, oModel.first.c_str()));
      if (!pModel) return Fail("no AI model " + oModel.first);
      oAIModels[oModel.first] = pModel;
      for (std::string const& sHandler : oModel.second) {
        String const sName(sHandler.c_str());
        // A body that is not empty: the engine raises its own events only for handlers with one.
        if (!pModel->AddHandler(sName, "", AIModel::IsValidCustomHandlerName(sName), "", "local x = 1")) {
          return Fail("the handler " + oModel.first + "." + sHandler + " is refused");
        }
      }
    }
    for (Line const& oLine : aLines) {
      if (oLine[0] != "variable") continue;
      if (oLine.Size() != 5 || !oAIModels.count(oLine[1])) return Bad(oLine, "variable MODEL NAME number|boolean VALUE");
      AIModel* pModel = oAIModels[oLine[1]];
      unsigned int i = 0;
      if (!pModel->AddVariable(oLine[2].c_str()) || !pModel->GetVariableIndex(oLine[2].c_str(), i)) {
        return Bad(oLine, "the variable is refused");
      }
      float fValue = 0.0f;
      if (oLine[3] == "number" && Numbers(oLine, 4, 1, &fValue)) {
        pModel->SetVariableType(i, AIVariable::kTypeNumber);
        pModel->SetVariableNumberInitValue(i, fValue);
      } else if (oLine[3] == "boolean" && (oLine[4] == "true" || oLine[4] == "false")) {
        pModel->SetVariableType(i, AIVariable::kTypeBoolean);
        pModel->SetVariableBooleanInitValue(i, oLine[4] == "true");
      } else {
        return Bad(oLine, "a variable is a number or a boolean (true or false)");
      }
    }
    for (auto const& oModel : oAIModels) {
      if (!oModel.second->Save()) return Fail("the AI model " + oModel.first + " is not saved");
    }
    return true;
  }

  bool WriteOwnResources() {
    for (Line const& oLine : aLines) {
      if (oLine[0] == "texture") {
        float a[2];
        unsigned int iLight = 0, iDark = 0;
        if (oLine.Size() != 6 || !Numbers(oLine, 2, 2, a) || !Colour(oLine[4], iLight) || !Colour(oLine[5], iDark) ||
            a[0] < 1.0f || a[0] > 1024.0f || a[1] < 1.0f) {
          return Bad(oLine, "texture NAME SIDE CELL RRGGBB RRGGBB");
        }
        if (!Demo::WriteCheckerTexture(oOut.string(), oLine[1].c_str(), unsigned(a[0]), unsigned(a[1]), iLight, iDark)) {
          return Bad(oLine, "the texture is not written");
        }
      } else if (oLine[0] == "material") {
        if (oLine.Size() != 3) return Bad(oLine, "material NAME TEXTURE");
        if (!Demo::WriteMaterial(pFactory, oLine[1].c_str(), oLine[2].c_str())) return Bad(oLine, "the material is not written");
      }
    }
    return true;
  }

  // A shape object of the mesh and material, at the place, not yet in a scene.
  Object* MakeShape(Line const& oLine, std::string const& sMesh, std::string const& sMaterial, Vector3 const& oAt) {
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

  bool Add(Scene* pScene, Object* pObject) {
    bool const bAdded = pObject && pScene->AddObject(pObject);
    if (pObject) pObject->Release();
    return bAdded;
  }

  // Turns the light so that it shines along the direction (lights shine along their -Z).
  static void Aim(Object* pLight, Vector3 const& oTravel) {
    Transform& oTransform = pLight->GetTransform();
    Vector3 const oFrom = oTransform.GetTranslation(Transform::kSpaceGlobal);
    oTransform.Target(oFrom + oTravel, Vector3(0.0f, 1.0f, 0.0f), 1.0f, Transform::kSpaceGlobal);
    pLight->Update(true);
    if ((-oTransform.GetZAxis(Transform::kSpaceGlobal)).DotProduct(oTravel) < 0.0f) {
      oTransform.Target(oFrom - oTravel, Vector3(0.0f, 1.0f, 0.0f), 1.0f, Transform::kSpaceGlobal);
      pLight->Update(true);
    }
  }

  Object* MakeLight(GFXLight::Kind eKind, unsigned int iColour, Vector3 const& oAt) {
    Object* pObject = oKernel.GetObjectFactory()->CreateObject(Object::kTypeLight, 0);
    if (!pObject) return nullptr;
    pObject->SetVisible(true);
    pObject->GetTransform().SetTranslation(oAt, Transform::kSpaceParent);
    ObjectLightAttributes* pLight = pObject->GetLightAttributes();
    pLight->SetType(eKind);
    pLight->SetColor(GFXColor((iColour << 8) | 0xFFu));
    pLight->SetDynamic(true);
    pLight->SetActive(true);
    pObject->Update(true);
    return pObject;
  }

  bool WriteScene() {
    std::string sName;
    for (Line const& oLine : aLines) {
      if (oLine[0] == "scene" && oLine.Size() == 2) sName = oLine[1];
    }
    if (sName.empty()) return Fail("DemoGame.txt names no scene");
    sScene = sName;
    Scene* pScene = oKernel.GetSceneFactory()->GetScene(sName.c_str());
    if (!pScene) return Fail("no scene " + sName);
    bool bDone = true;
    std::map<std::string, ObjectModel*> oModels;
    for (Line const& oLine : aLines) {
      std::string const& sWord = oLine[0];
      float a[7];
      unsigned int iColour = 0;
      if (sWord == "background" || sWord == "ambient") {
        bDone = oLine.Size() == 2 && Colour(oLine[1], iColour);
        GFXColor const oColour((iColour << 8) | 0xFFu);
        if (!bDone) Bad(oLine, "background|ambient RRGGBB");
        else if (sWord == "background") pScene->GetRenderSettings().SetBackgroundColor(oColour);
        else pScene->GetRenderSettings().SetAmbientColor(oColour);
      } else if (sWord == "shape") {
        bDone = (oLine.Size() == 6 && Numbers(oLine, 3, 3, a)) || Bad(oLine, "shape MESH MATERIAL X Y Z");
        bDone = bDone && Add(pScene, MakeShape(oLine, oLine[1], oLine[2], Vector3(a[0], a[1], a[2])));
      } else if (sWord == "model") {
        bDone = (oLine.Size() == 5 && oAIModels.count(oLine[4])) || Bad(oLine, "model NAME MESH MATERIAL AIMODEL");
        Object* pObject = bDone ? MakeShape(oLine, oLine[2], oLine[3], Vector3(0.0f)) : nullptr;
        bDone = pObject && pObject->CreateAIController() && pObject->GetAIController()->AddAIInstance(oAIModels[oLine[4]]);
        ObjectModel* pModel = bDone ? oKernel.GetObjectModelFactory()->CreateObjectModel(0) : nullptr;
        if (pModel) {
          pModel->SetName(String(oLine[1].c_str()));
          bDone = pModel->UpdateDefaultObject(pObject) && pModel->SaveToDisk();
          oModels[oLine[1]] = pModel;
        }
        if (pObject) pObject->Release();
        if (!bDone) Bad(oLine, "the object model is not written");
      } else if (sWord == "object") {
        bDone = (oLine.Size() == 5 && oModels.count(oLine[1]) && Numbers(oLine, 2, 3, a)) || Bad(oLine, "object MODEL X Y Z");
        Object* pObject = bDone ? oKernel.GetObjectFactory()->CreateObject(oModels[oLine[1]], 0) : nullptr;
        if (pObject) {
          pObject->GetTransform().SetTranslation(Vector3(a[0], a[1], a[2]), Transform::kSpaceParent);
          pObject->Update(true);
        }
        bDone = Add(pScene, pObject) || Bad(oLine, "no object of the model");
      } else if (sWord == "camera") {
        bDone = (oLine.Size() == 6 && Numbers(oLine, 2, 4, a)) || Bad(oLine, "camera TAG X Y Z PITCH");
        Object* pCamera = bDone ? oKernel.GetObjectFactory()->CreateObject(Object::kTypeCamera, 0) : nullptr;
        if (pCamera) {
          pCamera->SetVisible(true);
          pCamera->GetTransform().SetTranslation(Vector3(a[0], a[1], a[2]), Transform::kSpaceParent);
          pCamera->GetTransform().SetRotation(Quaternion().SetAngles(a[3] * kDegrees, 0.0f, 0.0f), Transform::kSpaceParent);
          pCamera->Update(true);
          bDone = pScene->AddObject(pCamera) && pScene->AddObjectTag(oLine[1].c_str(), pCamera->GetID());
          if (bDone) pScene->SetActiveCamera(pCamera);
          pCamera->Release();
        }
        if (!bDone) Bad(oLine, "the camera is not placed");
      } else if (sWord == "sun") {
        bDone = (oLine.Size() == 8 && Colour(oLine[1], iColour) && Numbers(oLine, 2, 6, a)) ||
                Bad(oLine, "sun RRGGBB X Y Z TOWARD-X TOWARD-Y TOWARD-Z");
        Object* pSun = bDone ? MakeLight(GFXLight::kKindDirectional, iColour, Vector3(a[0], a[1], a[2])) : nullptr;
        if (pSun) Aim(pSun, Vector3(a[3], a[4], a[5]).Normalize());
        bDone = bDone && Add(pScene, pSun);
      } else if (sWord == "lamp") {
        bDone = (oLine.Size() == 6 && Colour(oLine[1], iColour) && Numbers(oLine, 2, 4, a)) ||
                Bad(oLine, "lamp RRGGBB X Y Z RANGE");
        Object* pLamp = bDone ? MakeLight(GFXLight::kKindPoint, iColour, Vector3(a[0], a[1], a[2])) : nullptr;
        if (pLamp) {
          // A point light reaches as far as its object's scale.
          pLamp->GetTransform().SetScale(Vector3(a[3]));
          pLamp->Update(true);
        }
        bDone = bDone && Add(pScene, pLamp);
      }
      if (!bDone) break;
    }
    bDone = bDone && (pScene->Save() || Fail("the scene is not saved"));
    for (auto& oModel : oModels) oModel.second->Release();
    pScene->Release();
    return bDone;
  }

  bool WriteGame() {
    std::string sGame, sUser;
    for (Line const& oLine : aLines) {
      if (oLine[0] == "game" && oLine.Size() == 2) sGame = oLine[1];
      if (oLine[0] == "user" && oLine.Size() == 2) sUser = oLine[1];
    }
    if (sGame.empty() || !oAIModels.count(sUser)) return Fail("DemoGame.txt names no game, or no user model with scripts");
    // The factory makes only games it can load: an empty one first, which the engine then rewrites.
    std::ofstream(oOut / "Games" / (sGame + ".gam"), std::ios::binary) << GameFiles::EmptyGame();
    Game* pGame = oKernel.GetGameFactory()->GetGame(sGame.c_str());
    if (!pGame) return Fail("no game " + sGame);
    bool const bDone = pGame->AddPlayerMainAIModel(oAIModels[sUser]);
    pGame->AddReferencedScene(sScene.c_str(), 0);
    bool const bSaved = bDone && pGame->Save();
    pGame->Release();
    return bSaved || Fail("the game is not saved");
  }

  bool CopyScripts() {
    std::error_code oError;
    for (fs::directory_entry const& oEntry : fs::directory_iterator(oSources / "Scripts")) {
      fs::path const oTarget = oOut / "Resources/Scripts" / oEntry.path().filename();
      if (!fs::copy_file(oEntry.path(), oTarget, fs::copy_options::overwrite_existing, oError)) {
        return Fail("cannot copy " + oEntry.path().string());
      }
    }
    return true;
  }

  fs::path const oSources;
  fs::path const oOut;
  std::vector<Line> aLines;
  Kernel& oKernel = *Kernel::GetInstance();
  GFXDevice* pDevice = nullptr;
  ResourceFactory* pFactory = nullptr;
  std::map<std::string, AIModel*> oAIModels;
  std::string sScene;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: vox-demo DEMO_FOLDER OUT_FOLDER\n");
    return 2;
  }
  Log::SetWarningCallback(&PrintReport);
  Log::SetErrorCallback(&PrintReport);
  Builder oBuilder(argv[1], argv[2]);
  return oBuilder.Run() ? 0 : 1;
}
