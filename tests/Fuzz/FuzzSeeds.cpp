// Writes the fuzz targets' first inputs with the engine's own savers and builders, so that each target
// starts from a valid file of the current formats: a game file, a scene file and an AI model holding a value of
// every kind, an XML document, edition data, packs (scrambled, and the builder's unscrambled form)
// carrying them with a stored entry and a native plug-in's manifest, a client configuration file
// holding the options manager's keys, vertex buffer records each followed by an index buffer record,
// as mesh files keep them, and images: Targa, JPEG and BMP files from the image writers, and DDS,
// DDZ, PVRTC and ETC1 files laid out here around blocks of the formats; and texture clips, cubes,
// render maps and pixel maps; fonts; a generated mesh with levels of detail, joints and tangents, its
// skeleton, and a mesh instance record naming them; an animation clip, a bank and a controller
// record; object records of groups, one holding a camera,
// a light, a shape and effects, and a model file; movies made with libtheoraenc and
// libvorbisenc (the engine writes none): a clip with sound, a two-colour clip and a file of sound
// alone; a Wiimote's input reports; and ping replies.
//
//   FuzzSeeds CORPUS_ROOT   writes CORPUS_ROOT/<target>/seed-*; exit code 0 when every seed was made.

#include <arpa/inet.h>
#include <elf.h>
#include <link.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "EditionLevel/EditionData.h"
#include "EditionLevel/GameEditionData.h"
#include "EditionLevel/Object/ObjectEditionData.h"
#include "EditionLevel/Scene/SceneEditionManager.h"
#include "Cache/CacheManager.h"
#include "Game/GameManager.h"
#include "HighLevel/Animation/AnimBank.h"
#include "HighLevel/Animation/AnimClip.h"
#include "HighLevel/Animation/AnimController.h"
#include "HighLevel/Hud/HUDElement.h"
#include "HighLevel/Hud/HUDTemplate.h"
#include "HighLevel/Dynamics/DYNController.h"
#include "Engine/Config.h"
#include "HighLevel/AI/AIModel.h"
#include "HighLevel/AI/AIVariable.h"
#include "HighLevel/Scene/Scene.h"
#include "HighLevel/Scene/SceneFactory.h"
#include "HighLevel/Scene/SceneNavigationManager.h"
#include "HighLevel/Scene/SceneSectorManager.h"
#include "HighLevel/Scene/SceneSoundManager.h"
#include "HighLevel/Terrain/Terrain.h"
#include "HighLevel/Terrain/TerrainHeightMap.h"
#include "LowLevel/Sound/SNDMusic.h"
#include "HighLevel/Sound/SoundController.h"
#include "LowLevel/Sound/SNDSound.h"
#include "LowLevel/Sound/SNDStream.h"
#include "LowLevel/Sound/SoundBank.h"
#include "HighLevel/Game/Game.h"
#include "HighLevel/Xml/DisplayOptions.h"
#include "HighLevel/Xml/XMLNode.h"
#include "HighLevel/Xml/XMLObject.h"
#include "Kernel/Kernel.h"
#include "Platform/DynamicLibrary.h"
#include "LowLevel/Core/Buffer.h"
#include "HighLevel/Model/ObjectModel.h"
#include "HighLevel/Model/ObjectModelFactory.h"
#include "HighLevel/Object/Object.h"
#include "HighLevel/Object/ObjectFactory.h"
#include "HighLevel/Object/ObjectCameraAttributes.h"
#include "HighLevel/Object/ObjectGroupAttributes.h"
#include "HighLevel/Object/ObjectLightAttributes.h"
#include "HighLevel/Object/ObjectOccluderAttributes.h"
#include "HighLevel/Object/ObjectProjectorAttributes.h"
#include "HighLevel/Object/ObjectReflectorAttributes.h"
#include "HighLevel/Object/ObjectSensorAttributes.h"
#include "HighLevel/Object/ObjectSfxAttributes.h"
#include "HighLevel/Object/ObjectShapeAttributes.h"
#include "LowLevel/Graphics/GFXCurve.h"
#include "LowLevel/Core/File.h"
#include "LowLevel/Core/Compressor.h"
#include "LowLevel/Core/ImageUtils.h"
#include "LowLevel/Core/Memory.h"
#include "LowLevel/Core/PakFile.h"
#include "LowLevel/Core/String.h"
#include "LowLevel/Graphics/GFXFont.h"
#include "LowLevel/Graphics/GFXIndexBuffer.h"
#include "LowLevel/Graphics/GFXMesh.h"
#include "LowLevel/Graphics/GFXMeshGenerator.h"
#include "LowLevel/Graphics/GFXMeshInstance.h"
#include "LowLevel/Graphics/GFXMeshSubset.h"
#include "LowLevel/Graphics/GFXParticleSystem.h"
#include "LowLevel/Graphics/GFXParticleSystemInstance.h"
#include "LowLevel/Graphics/GFXPolygonTrail.h"
#include "LowLevel/Graphics/GFXPolygonTrailInstance.h"
#include "LowLevel/Graphics/GFXSkeleton.h"
#include "LowLevel/Graphics/GFXPixelMap.h"
#include "LowLevel/Graphics/GFXRenderMap.h"
#include "LowLevel/Graphics/GFXMaterial.h"
#include "LowLevel/Graphics/GFXPixelMap.h"
#include "LowLevel/Graphics/GFXTexture.h"
#include "LowLevel/Graphics/GFXTextureClip.h"
#include "LowLevel/Graphics/GFXTextureCube.h"
#include "LowLevel/Movie/MOVMovie.h"
#include "LowLevel/Graphics/GFXVertexBuffer.h"
#include "LowLevel/Resource/ResourceFactory.h"
#include "Network/ICMPEcho.h"
#include "Network/QBINMessageBuilder.h"
#include "Network/NetworkManager.h"
#include "ObjectRecordResources.h"
#include "Support/TheoraEncoder.h"
#include "Support/VorbisEncoder.h"

// The small readers' and the transfers' seeds.
#include "FuzzSeedsReaders.h"

using namespace Veldra::EngineCore;
using Veldra::ClientCore::Config;
using Veldra::ClientCore::ICMPEcho;
namespace fs = std::filesystem;

namespace {

char const kSampleXML[] =
    "<?xml version=\"1.0\"?>\n<!-- a hero -->\n<hero name=\"Ann &amp; Bo\" level=\"3\">\n"
    "  <hat colour='red'/>\n  <note><![CDATA[a < b]]></note>\n  text &lt;here&gt;\n</hero>\n";

bool Fail(char const* pWhat) {
  std::fprintf(stderr, "FuzzSeeds: %s\n", pWhat);
  return false;
}

bool Copy(fs::path const& oFrom, fs::path const& oTo) {
  std::error_code oError;
  fs::create_directories(oTo.parent_path(), oError);
  return fs::copy_file(oFrom, oTo, fs::copy_options::overwrite_existing, oError);
}

// A seed of a target that reads several kinds of input: the bytes that choose the kind, then a file.
bool WritePrefixed(std::string const& sPrefix, fs::path const& oFile, fs::path const& oSeed) {
  Buffer oFileBytes, oBytes;
  return oFileBytes.LoadFromFile(oFile.c_str(), 0, 0) &&
         oBytes.AddData(static_cast<unsigned int>(sPrefix.size()), sPrefix.data()) &&
         oBytes.AddData(oFileBytes.GetDataSize(), oFileBytes.GetDataAt(0)) && oBytes.DumpToFile(oSeed.c_str());
}

// Values of every kind that a file keeps: a number, a text, a boolean, a table holding a table, and
// an XML document.
void FillValue(AIVariable& oValue, unsigned int iKind, XMLObject const& oXML) {
  switch (iKind) {
    case 0: oValue.Set(2.5f); break;
    case 1: oValue.Set(String("text")); break;
    case 2: oValue.Set(true); break;
    case 3: {
      oValue.SetType(AIVariable::kTypeTable);
      AIVariable oInner;
      oInner.SetType(AIVariable::kTypeTable);
      AIVariable oNumber;
      oNumber.Set(1.0f);
      oInner.GetTableValue()->Add(oNumber);
      oValue.GetTableValue()->Add(oInner);
      oValue.GetTableValue()->Add(oNumber);
      break;
    }
    default: oValue.SetXMLValue(&oXML); break;
  }
}

bool WriteModel(ResourceFactory& oFactory, XMLObject const& oXML) {
  auto* pModel = static_cast<AIModel*>(oFactory.CreatePersistantResource(Resource::kTypeAIModel, String("Seed")));
  if (!pModel) return Fail("no AI model");
  static AIVariable::Type const kTypes[] = {AIVariable::kTypeNumber, AIVariable::kTypeString, AIVariable::kTypeBoolean,
                                            AIVariable::kTypeTable, AIVariable::kTypeXML, AIVariable::kTypeHashTable};
  for (unsigned int i = 0; i < 6; ++i) {
    pModel->AddVariable(String().Format("v%u", i));
    pModel->SetVariableType(i, kTypes[i]);
    pModel->SetVariableDescription(i, String("about it"));
    pModel->SetVariableDesignerViewParams(i, String("0 10"));
  }
  pModel->SetVariableNumberInitValue(0, 4.0f);
  pModel->SetVariableStringInitValue(1, String("hello"));
  pModel->SetVariableBooleanInitValue(2, true);
  AIVariable oTable;
  FillValue(oTable, 3, oXML);
  pModel->SetVariableTableInitValue(3, oTable.GetTableValue());
  pModel->SetVariableXMLObjectInitValue(4, &oXML);
  bool bMembers = pModel->AddFunction(String("jump"), String("seed"), String("  return 1\n")) &&
                  pModel->AddState(String("idle"), String("seed"), String(), String("  local a = 1\n"), String()) &&
                  pModel->AddHandler(String("onInit"), String(), false, String("seed"), String()) &&
                  pModel->AddHandler(String("onHit"), String("nDamage"), true, String("seed"), String());
  pModel->SetStateAsInitial(0);
  bool bSaved = bMembers && pModel->Save();
  pModel->Release();
  return bSaved || Fail("AI model not saved");
}

bool WriteGame(XMLObject const& oXML) {
  Game* pGame = nullptr;
  if (!NewObject(pGame)) return Fail("no game");
  pGame->SetName(String("Seed"));
  pGame->AddReferencedScene(String("Hall"), Game::kSceneRefExternal);
  pGame->AddReferencedScene(String("Yard"), 0);
  pGame->AddAdditionalResourceReference(Resource::kTypeTexture, String("Sky"));
  pGame->AddAdditionalObjectModelReference(String("Crate"));
  for (unsigned int i = 0; i < 5; ++i) {
    if (AIVariable* pValue = pGame->AddPlayerInitialEnvironmentVariable(String().Format("e%u", i))) {
      FillValue(*pValue, i, oXML);
    }
  }
  pGame->SetOption(Game::kOptionTexturesQuality, 2, false);
  pGame->SetNetworkID(77);
  pGame->SetProductID(String("product"));
  pGame->SetParentalLevel(3);
  pGame->AddNativePluginReference(String("Physics"));
  bool bSaved = pGame->Save();
  pGame->Release();
  return bSaved || Fail("game not saved");
}

// A scene with settings in every section, a group holding a shape, a tagged camera that is the
// active one, a playlist and an ocean, saved as the editor saves it.
bool WriteScene(ResourceFactory& oFactory) {
  Scene* pScene = Kernel::GetInstance()->GetSceneFactory()->GetScene(String("Seed"));
  if (!pScene) return Fail("no scene");
  Object* pGroup = pScene->CreateObject(Object::kTypeGroup);
  Object* pShape = Kernel::GetInstance()->GetObjectFactory()->CreateObject(Object::kTypeShape, 0);
  if (pGroup && pShape) pGroup->GetGroupAttributes()->AddSubObject(pShape);
  if (pShape) pShape->Release();
  Object* pCamera = pScene->CreateObject(Object::kTypeCamera | Object::kTypeLight);
  if (pCamera) {
    pCamera->SetDistanceAutoActivation(true);
    pScene->SetActiveCamera(pCamera);
    pScene->AddObjectTag(String("eye"), pCamera->GetID());
  }
  Resource* pMusic = oFactory.CreatePersistantResource(Resource::kTypeMusic, String("Rain"));
  SceneRenderSettings& r = pScene->GetRenderSettings();
  r.SetFogDensity(0.05f);
  r.SetUseHeightFog(true);
  r.SetBloomExposure(1.5f);
  r.SetContrastMaster(2.0f);
  r.SetSSAODistance(0.4f);
  r.SetBackgroundTextureUVScale(Vector2(2.0f, 2.0f));
  if (pMusic) pScene->GetSoundManager()->AddReferencedMusic(static_cast<SNDMusic*>(pMusic));
  // A small ocean, so that its settings section is read and the ocean made again.
  pScene->GetOcean().SetReflectorOffset(0.5f);
  bool const bSaved = pScene->CreateOcean(8, 1.0f, 4.0f) && pScene->Save();
  pScene->Release();
  if (pMusic) pMusic->Release();
  return bSaved || Fail("scene not saved");
}

// A scene over a terrain, whose sectors and visibility sets the file then stores: two shapes span
// 64 x 8 x 64.
bool WriteSectorScene() {
  Scene* pScene = Kernel::GetInstance()->GetSceneFactory()->GetScene(String("Sectors"));
  if (!pScene) return Fail("no scene");
  for (Vector3 const& v : {Vector3(0.0f, 0.0f, 0.0f), Vector3(63.0f, 7.0f, 63.0f)}) {
    if (Object* pShape = pScene->CreateObject(Object::kTypeShape)) {
      pShape->GetTransform().SetTranslation(v, Transform::kSpaceParent);
      pShape->Update(true);
    }
  }
  bool const bSaved = pScene->CreateTerrain() && pScene->GetSectorManager()->RebuildPVS() && pScene->Save();
  pScene->Release();
  return bSaved || Fail("sector scene not saved");
}

bool WritePacks(fs::path const& oWork, fs::path const& oCorpus) {
  Buffer oStored;
  for (unsigned int i = 0; i < 4200; ++i) {
    unsigned char c = static_cast<unsigned char>('a' + (i * 7) % 26);
    oStored.AddData(1, &c);
  }
  Buffer oManifest;
  char const kManifestXML[] = "<manifest><name>Physics</name></manifest>";
  oManifest.AddData(sizeof(kManifestXML) - 1, kManifestXML);
  unsigned char const aSigned[] = {0, 1, 0, 0, 0, 0x78, 0x56, 0x34, 0x12, 's', 'i', 'g'};
  oManifest.AddData(sizeof(aSigned), aSigned);
  Buffer oLibrary;
  oLibrary.AddData(8, "\x7f" "ELF....");

  for (bool bScramble : {true, false}) {
    PakFile oPak;
    oPak.SetPakFileName(String(bScramble ? "seed-scrambled" : "seed-plain"));
    bool bAdded = oPak.AddFile(String("Games/Seed.gam"), String((oWork / "Games/Seed.gam").c_str()), false) &&
                  oPak.AddFile(String("Resources/AIModels/Seed.aim"),
                               String((oWork / "Resources/AIModels/Seed.aim").c_str()), false) &&
                  oPak.AddFile(String("Textures/stored.tga"), oStored, true) &&
                  oPak.AddFile(String("Textures/copy.tga"), oStored, true) &&
                  oPak.AddFile(String("Plugins/Physics/Manifest.xml"), oManifest, false) &&
                  oPak.AddFile(String("Plugins/Physics/libPhysics.so"), oLibrary, true);
    if (!bAdded || !oPak.BuildPakFile(String(), String((oWork / "packs").c_str()), false, bScramble)) {
      return Fail("pack not built");
    }
    std::string sName = std::string(bScramble ? "seed-scrambled" : "seed-plain") + ".zpa";
    if (!Copy(oWork / "packs" / sName, oCorpus / "PakFileFuzz" / sName)) return Fail("pack not copied");
  }
  return true;
}

// One record pair per layout family (skinned, colour-only, tangent-only, three texture sets), the
// indices 2 bytes wide below format 8 and 4 bytes from there on.
bool WriteBufferRecords(fs::path const& oCorpus) {
  fs::path const oFolder = oCorpus / "BufferRecordFuzz";
  std::error_code oError;
  fs::create_directories(oFolder, oError);
  for (unsigned char iFormat : {1, 2, 3, 4, 8, 14, 17}) {
    GFXVertexBuffer* pVertices = nullptr;
    GFXIndexBuffer* pIndices = nullptr;
    bool bMade = GFXVertexBuffer::Create(static_cast<GFXVertexBuffer::VertexFormat>(iFormat),
                                         GFXVertexBuffer::kUsageStatic, 4, pVertices) &&
                 GFXIndexBuffer::Create(iFormat < 8 ? 2 : 4, GFXIndexBuffer::kUsageStatic, 6, pIndices) &&
                 pVertices->Lock(GFXVertexBuffer::kLockModeWrite, 0, 0) &&
                 pIndices->Lock(GFXIndexBuffer::kLockModeWrite, 0, 0);
    if (bMade) {
      for (unsigned int i = 0; i < pVertices->GetBufferSize(); ++i) {
        pVertices->GetLockedData(0)[i] = static_cast<unsigned char>(i * 13);
      }
      for (unsigned int i = 0; i < 6; ++i) pIndices->SetIndex(i, (i * 3) % 4);
      pVertices->Unlock();
      pIndices->Unlock();
      File oFile;
      std::string sPath = (oFolder / ("seed-" + std::to_string(iFormat) + ".bin")).string();
      oFile.OpenForSave(String(sPath.c_str()));
      bMade = pVertices->Save(oFile) && pIndices->Save(oFile);
      oFile.Close();
    }
    if (pVertices) pVertices->Release();
    if (pIndices) pIndices->Release();
    if (!bMade) return Fail("buffer records not written");
  }
  return true;
}

// A picture with runs and noise both, so that a Targa gets run and raw packets.
std::vector<unsigned char> Picture(unsigned int w, unsigned int h, unsigned int n) {
  std::vector<unsigned char> a(std::size_t(w) * h * n);
  for (std::size_t i = 0; i < a.size(); ++i) a[i] = (i / n) % w < w / 2 ? 200 : static_cast<unsigned char>(i * 37 + i / 7);
  return a;
}

void Put32(std::vector<unsigned char>& a, std::size_t i, unsigned int v) {
  for (int k = 0; k < 4; ++k) a[i + k] = static_cast<unsigned char>(v >> (8 * k));
}

bool WriteBytes(fs::path const& oPath, std::vector<unsigned char> const& a) {
  Buffer oFile;
  return oFile.AddData(static_cast<unsigned int>(a.size()), a.data()) && oFile.DumpToFile(oPath.c_str());
}

// Navigation records: a version-3 record of bare positions (a 4 x 4 grid less one node, and a second
// floor over one cell), and the version-6 record the graph rebuilt from it saves.
bool WriteNavigationRecords(fs::path const& oFolder) {
  std::error_code oError;
  fs::create_directories(oFolder, oError);
  File oOld;
  oOld << static_cast<unsigned char>(3) << 1.0f << 16u;
  for (unsigned int i = 0; i < 16; ++i) {
    float const y = i == 15 ? 3.0f : 0.0f;
    oOld << static_cast<unsigned short>(0) << static_cast<float>(i == 15 ? 1 : i / 4) << y
         << static_cast<float>(i == 15 ? 1 : i % 4);
    for (int d = 0; d < 4; ++d) oOld << 0xFFFFFFFFu;
  }
  oOld << 0u;
  oOld.Goto(0);
  SceneNavigationManager oGraph;
  oGraph.Load(oOld);
  File oNew;
  oGraph.Save(oNew);
  Buffer const& aOld = oOld.GetStream();
  Buffer const& aNew = oNew.GetStream();
  return WriteBytes(oFolder / "seed-v3", std::vector<unsigned char>(aOld.GetDataAt(0), aOld.GetDataAt(0) + aOld.GetDataSize())) &&
         WriteBytes(oFolder / "seed-v6", std::vector<unsigned char>(aNew.GetDataAt(0), aNew.GetDataAt(0) + aNew.GetDataSize()));
}

// A DDS (or DDZ) header in front of the levels: pixel format flags, four-character code, bit count.
std::vector<unsigned char> DDS(char const* pMagic, unsigned int w, unsigned int h, unsigned int iMips, unsigned int iFlags,
                               char const* pCode, unsigned int iBits, std::vector<unsigned char> const& aData) {
  std::vector<unsigned char> a(128, 0);
  std::memcpy(a.data(), pMagic, 4);
  Put32(a, 4, 124);
  Put32(a, 12, h);
  Put32(a, 16, w);
  Put32(a, 28, iMips);
  Put32(a, 80, iFlags);
  std::memcpy(&a[84], pCode, 4);
  Put32(a, 88, iBits);
  a.insert(a.end(), aData.begin(), aData.end());
  return a;
}

std::vector<unsigned char> PVR(unsigned int w, unsigned int h, unsigned int iType, unsigned int iAlpha,
                               std::vector<unsigned char> const& aData) {
  std::vector<unsigned char> a(52, 0);
  Put32(a, 0, 52);
  Put32(a, 4, h);
  Put32(a, 8, w);
  Put32(a, 16, iType);
  Put32(a, 20, static_cast<unsigned int>(aData.size()));
  Put32(a, 40, iAlpha);
  std::memcpy(&a[44], "PVR!", 4);
  a.insert(a.end(), aData.begin(), aData.end());
  return a;
}

// The editor's data, each behind the byte that picks its reader: an edition file holding a value of
// each kind of type, a game's test script and an object's edition section with its shape's LODs.
bool WriteEditionSeeds(fs::path const& oWork, fs::path const& oFolder) {
  std::error_code oError;
  fs::create_directories(oFolder, oError);
  EditionData oEdition;
  Array<String> aNames;
  aNames.Add(String("one"));
  aNames.Add(String("two"));
  Array<float> aNumbers;
  aNumbers.Add(0.5f);
  for (char const* pName : {"name", "count", "scale", "tags", "weights", "odd"}) oEdition.AddEntry(pName);
  oEdition.SetEntryValueAsString("name", "seed");
  oEdition.SetEntryValueAsInt16("count", -3);
  oEdition.SetEntryValueAsFloat32("scale", 2.0f);
  oEdition.SetEntryValueAsArrayOfString("tags", aNames);
  oEdition.SetEntryValueAsArrayOfFloat32("weights", aNumbers);
  if (!oEdition.Save(String((oWork / "typed.edf").c_str()))) return false;
  Buffer oTyped;
  if (!oTyped.LoadFromFile((oWork / "typed.edf").c_str(), 0, 0)) return false;
  std::vector<unsigned char> aFile(1, 0);
  aFile.insert(aFile.end(), oTyped.GetDataAt(0), oTyped.GetDataAt(0) + oTyped.GetDataSize());

  GameEditionData oScript;
  oScript.AddTestScriptCommand("camera.reset");
  oScript.AddTestScriptCommand("wait 2");
  File oGame;
  oGame << static_cast<unsigned char>(1);
  oGame.BeginWriteSection();
  oScript.Save(oGame);
  oGame.EndWriteSection();

  ObjectEditionData oObject;
  oObject.SetName("Crate");
  oObject.SetSelected(true, true);
  oObject.GetShapeEditionData()->SetLODCount(2);
  oObject.GetShapeEditionData()->SetCustomLightmapWidth(256);
  File oRecord;
  oRecord << static_cast<unsigned char>(2);
  oRecord.BeginWriteSection();
  oObject.Save(oRecord);
  oRecord.EndWriteSection();

  // A scene's edition section with a second, named and frozen layer (no scene: no objects in it).
  SceneEditionManager oManager;
  unsigned short iLayer = 0;
  oManager.AddLayer(iLayer);
  oManager.SetLayerName(iLayer, "Walls");
  oManager.SetLayerFreeze(iLayer, true);
  oManager.SetDefaultLayer(iLayer);
  File oScene;
  oScene << static_cast<unsigned char>(3);
  oScene.BeginWriteSection();
  oManager.Save(oScene);
  oScene.EndWriteSection();

  auto Bytes = [](File const& oFile) {
    unsigned char const* p = oFile.GetStream().GetDataAt(0);
    return std::vector<unsigned char>(p, p + oFile.GetLength());
  };
  return WriteBytes(oFolder / "seed-edf", aFile) && WriteBytes(oFolder / "seed-game", Bytes(oGame)) &&
         WriteBytes(oFolder / "seed-object", Bytes(oRecord)) && WriteBytes(oFolder / "seed-scene", Bytes(oScene));
}

bool WriteImages(fs::path const& oFolder) {
  std::error_code oError;
  fs::create_directories(oFolder, oError);
  auto Path = [&](char const* pName) { return String((oFolder / pName).c_str()); };
  std::vector<unsigned char> const aRGBA = Picture(48, 20, 4), aRGB = Picture(40, 24, 3);
  bool bWritten = ImageUtils::WriteTGA(Path("seed-rle.tga"), 48, 20, 4, aRGBA.data(), true, false) &&
                  ImageUtils::WriteTGA(Path("seed-raw.tga"), 40, 24, 3, aRGB.data(), false, false) &&
                  ImageUtils::WriteJPG(Path("seed.jpg"), 40, 24, 3, aRGB.data(), 80, false) &&
                  ImageUtils::WriteBMP(Path("seed.bmp"), 40, 24, 3, aRGB.data());
  if (!bWritten) return Fail("images not written");

  // Blocks of every kind: a 16 x 16 DXT5 picture with its 5 levels (16 bytes a block), then the
  // 24-bit layout, a DXT1 file and its compressed form, and PVRTC and ETC1 files of 8 x 8.
  std::vector<unsigned char> const aDXT1 = Picture(8, 8, 1);
  unsigned int iPacked = static_cast<unsigned int>(aDXT1.size() + 64);
  std::vector<unsigned char> aStream(iPacked);
  if (!Compressor::CompressZLIB(aDXT1.data(), static_cast<unsigned int>(aDXT1.size()), aStream.data(), iPacked)) {
    return Fail("DDZ not compressed");
  }
  aStream.resize(iPacked);
  std::vector<unsigned char> const aWords = Picture(8, 4, 1);
  bWritten = WriteBytes(oFolder / "seed-dxt5.dds", DDS("DDS ", 16, 16, 5, 0x4, "DXT5", 0, Picture(16, 23, 1))) &&
             WriteBytes(oFolder / "seed-rgb.dds", DDS("DDS ", 8, 4, 1, 0x40, "\0\0\0\0", 24, aRGB)) &&
             WriteBytes(oFolder / "seed-dxt1.ddz", DDS("DDZ ", 16, 8, 1, 0x4, "DXT1", 0, aStream)) &&
             WriteBytes(oFolder / "seed.pvr", PVR(8, 8, 13, 0xFF, aWords)) &&
             WriteBytes(oFolder / "seed.etc", PVR(8, 8, 0x36, 0, aWords));
  return bWritten || Fail("image files not written");
}

// The texture resources' files as their savers write them, each behind the byte that picks its kind:
// a clip of three entries (one texture twice) with its loop time, a cube, a render map of a size of
// its own and a pixel map (its size read from a file, which no device makes here, then saved).
bool WriteTextureResources(ResourceFactory& oFactory, fs::path const& oWork, fs::path const& oFolder) {
  std::error_code oError;
  fs::create_directories(oFolder, oError);
  for (char const* pFolder : {"TextureClips", "TextureCubes", "RenderMaps", "PixelMaps"}) {
    fs::create_directories(oWork / "Resources" / pFolder, oError);
  }
  auto Seed = [&](char iKind, fs::path const& oFile, char const* pSeed) {
    return WritePrefixed(std::string(1, iKind), oFile, oFolder / pSeed);
  };
  auto* pClip = static_cast<GFXTextureClip*>(oFactory.CreatePersistantResource(Resource::kTypeTextureClip, String("Seed")));
  Resource* pWall = oFactory.CreatePersistantResource(Resource::kTypeTexture, String("Wall"));
  Resource* pSky = oFactory.CreatePersistantResource(Resource::kTypeTexture, String("Sky"));
  auto* pCube = static_cast<GFXTextureCube*>(oFactory.CreatePersistantResource(Resource::kTypeTextureCube, String("Seed")));
  auto* pMap = static_cast<GFXRenderMap*>(oFactory.CreatePersistantResource(Resource::kTypeRenderMap, String("Seed")));
  bool bSaved = pClip && pWall && pSky && pCube && pMap;
  if (bSaved) {
    pClip->AddTexture(static_cast<GFXTexture*>(pWall));
    pClip->AddTexture(static_cast<GFXTexture*>(pSky));
    pClip->AddTexture(static_cast<GFXTexture*>(pWall));
    pClip->SetLoopTime(2.5f);
    pMap->SetDesiredWidth(512);
    pMap->SetDesiredHeight(128);
    bSaved = pClip->Save() && pCube->Save() && pMap->Save();
  }
  for (Resource* pResource : {static_cast<Resource*>(pClip), pWall, pSky, static_cast<Resource*>(pCube),
                              static_cast<Resource*>(pMap)}) {
    if (pResource) pResource->Release();
  }
  static unsigned char const kPixelMap[] = {3, 0, 0, 0, 'P', 'M', 'P', 1, 0, 0, 0, 0, 48, 0, 20, 0};
  Buffer oPixelMap;
  bSaved = bSaved && oPixelMap.AddData(sizeof(kPixelMap), kPixelMap) &&
           oPixelMap.DumpToFile((oWork / "Resources/PixelMaps/Seed.pmp").c_str());
  Resource* pPixelMap = bSaved ? oFactory.GetResource(Resource::kTypePixelMap, String("Seed")) : nullptr;
  bSaved = pPixelMap && pPixelMap->Save();
  if (pPixelMap) pPixelMap->Release();
  bSaved = bSaved && Seed(0, oWork / "Resources/TextureClips/Seed.txc", "seed-clip") &&
           Seed(1, oWork / "Resources/TextureCubes/Seed.tcm", "seed-cube") &&
           Seed(2, oWork / "Resources/RenderMaps/Seed.rmp", "seed-rendermap") &&
           Seed(3, oWork / "Resources/PixelMaps/Seed.pmp", "seed-pixelmap");
  return bSaved || Fail("texture resources not saved");
}

// The mesh target's seeds: the kind byte, then a mesh file, a skeleton file, or the owner's version
// and a mesh instance record.
bool WriteMeshResources(ResourceFactory& oFactory, fs::path const& oWork, fs::path const& oFolder) {
  std::error_code oError;
  fs::create_directories(oFolder, oError);
  for (char const* pFolder : {"Meshes", "Skeletons"}) fs::create_directories(oWork / "Resources" / pFolder, oError);
  auto* pSkeleton = static_cast<GFXSkeleton*>(oFactory.CreatePersistantResource(Resource::kTypeSkeleton, String("Seed")));
  auto* pMesh = static_cast<GFXMesh*>(oFactory.CreatePersistantResource(Resource::kTypeMesh, String("Seed")));
  bool bSaved = pSkeleton && pMesh && pSkeleton->AddEmptyJoint(String("root")) && pSkeleton->AddEmptyJoint(String("arm"));
  if (bSaved) {
    unsigned char iRoot = 0;
    pSkeleton->GetJointIndex(String("root"), iRoot);
    pSkeleton->SetJointParent(iRoot, GFXSkeleton::kNoParent);
    pSkeleton->SetJointParent(static_cast<unsigned char>(1 - iRoot), String("root"));
    GFXMeshSubset* pSubset = pMesh->CreateSubset();
    bSaved = pSubset && GFXMeshGenerator::GetInstance()->GenerateSphere(pSubset, Vector3(0.0f), 1.0f, 6) &&
             pSubset->BuildTangentSpace() && pSubset->AddInfluencingJoint(String("arm"));
    if (bSaved) pSubset->GenerateLOD(0.5f, 0.5f);
    bSaved = bSaved && GFXMeshGenerator::GetInstance()->GenerateBox(pMesh->CreateSubset(), Vector3(1.0f), Vector3(0.0f));
    pMesh->SetSkeleton(pSkeleton);
    bSaved = bSaved && pSkeleton->Save() && pMesh->Save();
  }
  auto Seed = [&](std::string const& sPrefix, fs::path const& oFile, char const* pSeed) {
    return WritePrefixed(sPrefix, oFile, oFolder / pSeed);
  };
  bSaved = bSaved && Seed(std::string(1, '\0'), oWork / "Resources/Meshes/Seed.msh", "seed-mesh") &&
           Seed(std::string(1, '\1'), oWork / "Resources/Skeletons/Seed.ske", "seed-skeleton");
  if (bSaved) {
    GFXMeshInstance oInstance;
    oInstance.SetMesh(pMesh);
    oInstance.SetOpacity(0.5f);
    GFXVertexBuffer* pColors = nullptr;
    bSaved = GFXVertexBuffer::Create(GFXVertexBuffer::kVertexFormatColor, GFXVertexBuffer::kUsageStatic,
                                     pMesh->GetSubsetAt(1)->GetVB()->GetVertexCount(), pColors);
    if (bSaved) oInstance.SetColorVB(1, pColors);
    if (pColors) pColors->Release();
    File oRecord;
    std::string const sPath = (oWork / "record.bin").string();
    bSaved = bSaved && oRecord.OpenForSave(String(sPath.c_str())) && oInstance.Save(oRecord);
    oRecord.Close();
    bSaved = bSaved && Seed(std::string{'\2', char(33)}, oWork / "record.bin", "seed-instance");
  }
  for (Resource* pResource : {static_cast<Resource*>(pSkeleton), static_cast<Resource*>(pMesh)}) {
    if (pResource) pResource->Release();
  }
  return bSaved || Fail("mesh resources not saved");
}

// The animation target's seeds: the kind byte, then a clip file (channels "root" and "arm" with
// translation, rotation and scale tracks), a bank file naming the clip "Walk" twice, or the object
// version and a controller record naming the bank "Moves"; the target registers both names.
bool WriteAnimationFiles(ResourceFactory& oFactory, fs::path const& oWork, fs::path const& oFolder) {
  std::error_code oError;
  fs::create_directories(oFolder, oError);
  for (char const* pFolder : {"AnimClips", "AnimBanks"}) fs::create_directories(oWork / "Resources" / pFolder, oError);
  auto* pClip = static_cast<AnimClip*>(oFactory.CreatePersistantResource(Resource::kTypeAnimClip, String("SeedClip")));
  auto* pWalk = static_cast<AnimClip*>(oFactory.CreatePersistantResource(Resource::kTypeAnimClip, String("Walk")));
  auto* pBank = static_cast<AnimBank*>(oFactory.CreatePersistantResource(Resource::kTypeAnimBank, String("SeedBank")));
  auto* pMoves = static_cast<AnimBank*>(oFactory.CreatePersistantResource(Resource::kTypeAnimBank, String("Moves")));
  bool bSaved = pClip && pWalk && pBank && pMoves && pClip->AddChannel(String("root")) && pClip->AddChannel(String("arm"));
  for (unsigned int c = 0; bSaved && c < 2; ++c) {
    AnimChannel* pChannel = pClip->GetChannelAt(c);
    bSaved = pChannel->AddTrack(AnimTrack::kTypeTranslation) && pChannel->AddTrack(AnimTrack::kTypeRotation) &&
             pChannel->AddTrack(AnimTrack::kTypeScale);
    if (!bSaved) break;
    AnimCurve& oMove = pChannel->GetTrack(AnimTrack::kTypeTranslation)->GetCurve();
    AnimCurve& oTurn = pChannel->GetTrack(AnimTrack::kTypeRotation)->GetCurve();
    AnimCurve& oSize = pChannel->GetTrack(AnimTrack::kTypeScale)->GetCurve();
    oMove.SetKeyType(AnimCurve::kKeyTypeVector3);
    oTurn.SetKeyType(AnimCurve::kKeyTypeQuaternion);
    oSize.SetKeyType(AnimCurve::kKeyTypeVector3);
    Quaternion qTurn;
    qTurn.SetAngles(0.0f, 1.5f, 0.0f);
    bSaved = oMove.AddKey(0, Vector3(0.0f)) && oMove.AddKey(10, Vector3(1, 2, 3)) && oMove.AddKey(30, Vector3(-1.0f)) &&
             oTurn.AddKey(0, Quaternion(0, 0, 0, 1)) && oTurn.AddKey(20, qTurn) && oSize.AddKey(5, Vector3(2.0f));
  }
  bSaved = bSaved && pClip->ComputeKeyFrameRange() && pClip->Save() && pBank->SetClip(0, pWalk) &&
           pBank->SetClip(3, pWalk) && pBank->Save() && pMoves->SetClip(0, pWalk);
  auto Seed = [&](std::string const& sPrefix, fs::path const& oFile, char const* pSeed) {
    return WritePrefixed(sPrefix, oFile, oFolder / pSeed);
  };
  bSaved = bSaved && Seed(std::string(1, '\0'), oWork / "Resources/AnimClips/SeedClip.ani", "seed-clip") &&
           Seed(std::string(1, '\1'), oWork / "Resources/AnimBanks/SeedBank.anb", "seed-bank");
  if (bSaved) {
    AnimController oController;
    oController.SetAnimBank(pMoves);
    oController.SetObjectChannel(String("root"));
    oController.SetUpdateJointsEvenIfNotVisible(true);
    oController.SetMaxUpdateInterval(0.5f);
    File oRecord;
    std::string const sPath = (oWork / "controller.bin").string();
    bSaved = oRecord.OpenForSave(String(sPath.c_str())) && oController.Save(oRecord);
    oRecord.Close();
    bSaved = bSaved && Seed(std::string{'\2', char(42)}, oWork / "controller.bin", "seed-controller") &&
             Seed(std::string{'\2', char(36)}, oWork / "controller.bin", "seed-controller-36");
  }
  for (Resource* pResource : {static_cast<Resource*>(pClip), static_cast<Resource*>(pWalk), static_cast<Resource*>(pBank),
                              static_cast<Resource*>(pMoves)}) {
    if (pResource) pResource->Release();
  }
  return bSaved || Fail("animation files not saved");
}

// The HUD template target's seed: a panel holding a label, a list, a slider and a button, an action
// of command texts naming them, a timer calling it, and the action as the initial one.
bool WriteHUDTemplate(ResourceFactory& oFactory, fs::path const& oWork, fs::path const& oFolder) {
  std::error_code oError;
  fs::create_directories(oWork / "Resources/HUD", oError);
  auto* pTemplate = static_cast<HUDTemplate*>(oFactory.CreatePersistantResource(Resource::kTypeHUDTemplate, String("Seed")));
  if (!pTemplate) return Fail("HUD template not made");
  HUDTemplate::ElementDesc* pPanel = pTemplate->CreateElement(String("panel"), HUDElement::kTypeContainer);
  HUDTemplate::ElementDesc* pLabel = pTemplate->CreateElement(String("title"), HUDElement::kTypeLabel);
  HUDTemplate::ElementDesc* pList = pTemplate->CreateElement(String("rows"), HUDElement::kTypeList);
  HUDTemplate::ElementDesc* pSlider = pTemplate->CreateElement(String("level"), HUDElement::kTypeSlider);
  HUDTemplate::ElementDesc* pButton = pTemplate->CreateElement(String("ok"), HUDElement::kTypeButton);
  HUDTemplate::ActionDesc* pAction = pTemplate->CreateAction(String("move"));
  HUDTemplate::TimerDesc* pTimer = pTemplate->CreateTimer(String("beat"));
  bool bMade = pPanel && pLabel && pList && pSlider && pButton && pAction && pTimer;
  if (bMade) {
    pPanel->vSize = Vector2(1.5f, 1.0f);
    pPanel->iOpacity = 255;
    for (HUDTemplate::ElementDesc* p : {pLabel, pList, pSlider, pButton}) p->sParent = String("panel");
    pLabel->oLabel.sText = String("Title");
    pList->fItemsHeight = 0.125f;
    pSlider->iSliderMax = 100;
    pSlider->sSliderOnChanged = String("move");
    pButton->sButtonOnClick = String("move");
    pAction->aCommands.Add(String("<10><4,5>panel<1,2>50<1,2>50<1,1>1<1,3>500"));
    pAction->aCommands.Add(String("<15><5,4>beat<6,4>move<3,1>1<8,1>7<2,3>abc"));
    pTimer->iTickTime = 250;
    pTimer->sOnTick = String("move");
    pTemplate->SetInitialAction(String("move"));
    bMade = pTemplate->Save() && Copy(oWork / "Resources/HUD/Seed.hud", oFolder / "seed-template");
  }
  pTemplate->Release();
  return bMade || Fail("HUD template not saved");
}

// A terrain section as the terrain writes it (2 x 2 chunks of 5 samples, a modifier with a mask map,
// an anchor) and a height map file, behind the byte that picks their reader.
bool WriteTerrainFiles(ResourceFactory& oFactory, fs::path const& oWork, fs::path const& oFolder) {
  std::error_code oError;
  fs::create_directories(oFolder, oError);
  fs::create_directories(oWork / "Resources/HeightMaps", oError);
  bool bSaved = true;
  {
    Terrain oTerrain;
    for (unsigned int k = 0; bSaved && k < 4; ++k) {
      unsigned int iIndex = 0;
      bSaved = oTerrain.AddChunk(iIndex) && oTerrain.GetChunkGeometryMapAt(iIndex).SetSize(5);
      if (!bSaved) break;
      for (unsigned char j = 0; j < 5; ++j) {
        for (unsigned char i = 0; i < 5; ++i) oTerrain.GetChunkGeometryMapAt(iIndex).SetHeight(i, j, float(k + i * j) * 0.5f);
      }
      float const x = float(k % 2) * 32.0f, z = float(k / 2) * 32.0f;
      oTerrain.SetChunkBoundingBoxAt(iIndex, Box(Vector3(x, 0.0f, z), Vector3(x + 32.0f, 10.0f, z + 32.0f)));
      oTerrain.SetChunkPositionAt(iIndex, Vector3(x + 16.0f, 0.0f, z + 16.0f));
    }
    unsigned int iModifier = 0;
    bSaved = bSaved && oTerrain.AddGeometryModifier(iModifier);
    if (bSaved) {
      oTerrain.AddGeometryModifierAffectedChunkAt(iModifier, 2);
      bSaved = oTerrain.GetGeometryModifierAffectedChunkMaskMap(iModifier, 2)->SetSize(2);
    }
    TerrainChunk::VegetationInfos oInfos{};
    oInfos.aAnchors.Add(TerrainChunk::EntityAnchor{Vector3(1, 2, 3), {127, 0, 0, 0, 127, 0, 0, 0, 127}, {255, 1, 2, 3}, 0.0f});
    bSaved = bSaved && oTerrain.GetChunkAt(1).GetVegetation().Add(4, oInfos);
    // A layer of each kind, over chunks with mask maps, and a road curve.
    unsigned int iLayer = 0, iCurve = 0;
    bSaved = bSaved && oTerrain.AddMaterialLayer(iLayer) && oTerrain.AddChunkMaterialLayerInfluence(3, iLayer) &&
             oTerrain.GetMaterialLayerAt(iLayer).oInfluence.oMaskMaps.Get(3)->SetSize(2);
    bSaved = bSaved && oTerrain.AddVegetationLayer(iLayer) && oTerrain.AddChunkVegetationLayerInfluence(0, iLayer) &&
             oTerrain.AddChunkVegetationAnchor(0, iLayer, Vector3(1, 0, 1), Vector3(1, 0, 0), Vector3(0, 1, 0),
                                               Vector3(0, 0, 1), 0.5f, GFXColor(0x80FF80FFu));
    bSaved = bSaved && oTerrain.AddRoadLayer(iLayer) && oTerrain.AddRoadLayerCurveAt(iLayer, iCurve) &&
             oTerrain.AddRoadLayerCurvePointAt(iLayer, iCurve, Vector3(0, 0, 0)) &&
             oTerrain.AddRoadLayerCurvePointAt(iLayer, iCurve, Vector3(10, 0, 10));
    oTerrain.SetComputeNormalsAtLoadingTime(true);
    bSaved = bSaved && oTerrain.RebuildChunkTree();
    File oRecord;
    std::string const sPath = (oWork / "terrain.bin").string();
    bSaved = bSaved && oRecord.OpenForSave(String(sPath.c_str())) && oTerrain.Save(oRecord);
    oRecord.Close();
  }
  auto* pMap = static_cast<TerrainHeightMap*>(oFactory.CreatePersistantResource(Resource::kTypeHeightMap, String("Seed")));
  bSaved = bSaved && pMap && pMap->SetSize(3, 2);
  if (bSaved) {
    for (unsigned short x = 0; x < 3; ++x) pMap->SetValue(x, 1, float(x));
    bSaved = pMap->Save();
  }
  if (pMap) pMap->Release();
  return (bSaved && WritePrefixed(std::string(1, '\0'), oWork / "terrain.bin", oFolder / "seed-section") &&
          WritePrefixed(std::string(1, '\1'), oWork / "Resources/HeightMaps/Seed.hmp", oFolder / "seed-heightmap")) ||
         Fail("terrain files not saved");
}

// Materials as their saver writes them: one with a base texture, an effect clip, normal and specular
// maps and both modifiers with waves; one with a base pixel map and an effect movie. They name the
// maps the fuzz target registers.
bool WriteMaterials(ResourceFactory& oFactory, fs::path const& oWork, fs::path const& oFolder) {
  std::error_code oError;
  fs::create_directories(oFolder, oError);
  fs::create_directories(oWork / "Resources/Materials", oError);
  Resource* apMaps[4] = {oFactory.CreatePersistantResource(Resource::kTypeTexture, String("Wall")),
                         oFactory.CreatePersistantResource(Resource::kTypeTextureClip, String("Flip")),
                         oFactory.CreatePersistantResource(Resource::kTypePixelMap, String("Pix")),
                         oFactory.CreatePersistantResource(Resource::kTypeMovie, String("Mov"))};
  auto* pFull = static_cast<GFXMaterial*>(oFactory.CreatePersistantResource(Resource::kTypeMaterial, String("Full")));
  auto* pOther = static_cast<GFXMaterial*>(oFactory.CreatePersistantResource(Resource::kTypeMaterial, String("Other")));
  bool bSaved = pFull && pOther && apMaps[0] && apMaps[1] && apMaps[2] && apMaps[3];
  if (bSaved) {
    pFull->SetTextureEffectType(GFXMaterial::kTextureEffectTypeModulate);
    pFull->SetBaseMap(static_cast<GFXTexture*>(apMaps[0]));
    pFull->SetEffectMapClip(static_cast<GFXTextureClip*>(apMaps[1]));
    pFull->SetNormalMap(static_cast<GFXTexture*>(apMaps[0]));
    pFull->SetSpecularMapClip(static_cast<GFXTextureClip*>(apMaps[1]));
    pFull->SetOpacity(0.5f);
    pFull->SetFresnel(GFXColor(0x10203040u));
    bSaved = pFull->CreateBaseMapModifier() && pFull->CreateEffectMapModifier();
    if (bSaved) {
      GFXMaterial::TextureMappingModifier* pModifier = pFull->GetBaseMapModifier();
      pModifier->iMappingType = 2;
      pModifier->iWaveFlags = 0xF;
      pModifier->oOffsetU.SetShapeType(Wave::kWaveTypeSinus);
      pModifier->oOffsetU.SetAmplitude(0.5f);
      pModifier->oOffsetU.SetFrequency(2.0f);
      pFull->GetEffectMapModifier()->iMappingType = 5;
    }
    pOther->SetBasePixelMap(static_cast<GFXPixelMap*>(apMaps[2]));
    pOther->SetEffectMapMovie(static_cast<MOVMovie*>(apMaps[3]));
    bSaved = bSaved && pFull->Save() && pOther->Save();
  }
  for (Resource* pResource : {static_cast<Resource*>(pFull), static_cast<Resource*>(pOther), apMaps[0], apMaps[1],
                              apMaps[2], apMaps[3]}) {
    if (pResource) pResource->Release();
  }
  bSaved = bSaved && Copy(oWork / "Resources/Materials/Full.mat", oFolder / "seed-full.mat") &&
           Copy(oWork / "Resources/Materials/Other.mat", oFolder / "seed-pixelmap-movie.mat");
  return bSaved || Fail("materials not saved");
}

// Fonts as their saver writes them: a static Greek font naming a texture, with widths of every
// value; a numeric font without a texture; a dynamic font carrying a few bytes of font data.
// The object record of a group holding a placed dummy with a dynamics controller and a group with
// one sub-object, behind the byte that picks the record reader; and a model file of that group behind
// the byte that picks the model reader.
bool WriteObjectRecords(Kernel& oKernel, fs::path const& oWork, fs::path const& oFolder) {
  std::error_code oError;
  fs::create_directories(oFolder, oError);
  fs::create_directories(oWork / "Models", oError);
  ObjectFactory* pFactory = oKernel.GetObjectFactory();
  Object* pTop = pFactory->CreateObject(Object::kTypeGroup, 1);
  Object* pDummy = pFactory->CreateObject(0u, 2);
  Object* pInner = pFactory->CreateObject(Object::kTypeGroup, 3);
  Object* pLeaf = pFactory->CreateObject(0u, 4);
  bool bMade = pTop && pDummy && pInner && pLeaf;
  if (bMade) {
    pDummy->GetTransform().SetTranslation(Vector3(1.0f, 2.0f, 3.0f), Transform::kSpaceParent);
    pDummy->SetUseDistanceClipping(true);
    bMade = pDummy->CreateDYNController() && pInner->GetGroupAttributes()->AddSubObject(pLeaf, false) &&
            pTop->GetGroupAttributes()->AddSubObject(pDummy, false) &&
            pTop->GetGroupAttributes()->AddSubObject(pInner, false);
  }
  File oRecord;
  if (bMade) {
    oRecord << static_cast<unsigned char>(0);
    bMade = pTop->Save(oRecord);
  }
  std::vector<unsigned char> aRecord;
  if (bMade) {
    unsigned char const* p = oRecord.GetStream().GetDataAt(0);
    aRecord.assign(p, p + oRecord.GetLength());
  }
  ObjectModel* pModel = bMade ? oKernel.GetObjectModelFactory()->CreateObjectModel(0) : nullptr;
  bMade = bMade && pModel;
  if (bMade) {
    pModel->SetName(String("Seed"));
    bMade = pModel->UpdateDefaultObject(pTop) && pModel->SaveToDisk();
  }
  if (pModel) pModel->Release();
  for (Object* p : {pLeaf, pInner, pDummy, pTop}) {
    if (p) p->Release();
  }
  bMade = bMade && WriteBytes(oFolder / "seed-record", aRecord);
  if (bMade) {
    Buffer oModel;
    bMade = oModel.LoadFromFile((oWork / "Models/Seed.mdo").c_str(), 0, 0);
    std::vector<unsigned char> aModel(1, 1);
    if (bMade) aModel.insert(aModel.end(), oModel.GetDataAt(0), oModel.GetDataAt(0) + oModel.GetDataSize());
    bMade = bMade && WriteBytes(oFolder / "seed-model", aModel);
  }
  return bMade || Fail("object records not written");
}

// The object record of a group holding a camera with a render map and effect amounts, a static point
// light with complex attenuation, a shape whose mesh instance has a material and that carries a curve,
// and an effects object with an emitter and a trail, behind the byte that picks the record reader. It
// names the resources the fuzz target offers.
bool WriteAttributeRecord(Kernel& oKernel, fs::path const& oFolder) {
  Veldra::Fuzzing::ObjectRecordResources oResources(*oKernel.GetResourceFactory());
  ObjectFactory* pFactory = oKernel.GetObjectFactory();
  Object* pTop = pFactory->CreateObject(Object::kTypeGroup, 1);
  Object* pCamera = pFactory->CreateObject(Object::kTypeCamera, 2);
  Object* pLight = pFactory->CreateObject(Object::kTypeLight, 3);
  Object* pShape = pFactory->CreateObject(Object::kTypeShape, 4);
  Object* pSfx = pFactory->CreateObject(Object::kTypeSfx, 5);
  bool bMade = oResources.bMade && pTop && pCamera && pLight && pShape && pSfx;
  if (bMade) {
    ObjectCameraAttributes* pLens = pCamera->GetCameraAttributes();
    pLens->SetFov(0.5f);
    pLens->SetRenderMap(static_cast<GFXRenderMap*>(oResources.pRenderMap));
    pLens->SetMotionBlurAmount(0.25f);
    pLens->SetVelocityBlurAmount(0.75f);
    ObjectLightAttributes* pLamp = pLight->GetLightAttributes();
    pLamp->SetType(GFXLight::kKindPoint);
    pLamp->SetColor(GFXColor(0x11223344u));
    pLamp->SetActive(true);
    pLamp->SetUseComplexAttenuation(true);
    pLamp->SetComplexLinearAttenuation(0.5f);
    ObjectShapeAttributes* pForm = pShape->GetShapeAttributes();
    bMade = pForm->CreateMeshInstance(static_cast<GFXMesh*>(oResources.pMesh));
    if (bMade) pForm->GetMeshInstance()->SetMaterial(1, static_cast<GFXMaterial*>(oResources.pMaterial));
    // The shape carries a coloured curve too.
    GFXCurve* pCurve = pForm->AddCurve();
    bMade = bMade && pCurve && pCurve->AddPoint(Vector3(0.0f, 1.0f, 2.0f)) && pCurve->AddPoint(Vector3(3.0f, 4.0f, 5.0f));
    if (bMade) pCurve->SetEndColor(GFXColor(0x0000FF80u));
    ObjectSfxAttributes* pEffects = pSfx->GetSfxAttributes();
    GFXParticleSystemInstance* pEmitter =
        pEffects->CreateParticleEmitter(static_cast<GFXParticleSystem*>(oResources.pParticles));
    GFXPolygonTrailInstance* pTrail = pEffects->CreatePolygonTrail(static_cast<GFXPolygonTrail*>(oResources.pTrail));
    bMade = bMade && pEmitter && pTrail;
    if (bMade) {
      pEmitter->SetEmitterPosition(Vector3(1.0f, 2.0f, 3.0f));
      pTrail->SetAnchorPosition1(Vector3(0.0f, 5.0f, 0.0f));
      // The effects object carries a box sensor too.
      unsigned int iSensor = 0;
      bMade = pSfx->CreateSensorAttributes() && pSfx->GetSensorAttributes()->CreateSensor(iSensor);
      if (bMade) {
        ObjectSensorAttributes* pSensors = pSfx->GetSensorAttributes();
        pSensors->SetSensorIDAt(iSensor, 3);
        pSensors->SetSensorShapeTypeAt(iSensor, ObjectSensorAttributes::kShapeBox);
        pSensors->SetSensorLocalBoxAt(iSensor, Box(Vector3(-1.0f), Vector3(2.0f)));
      }
    }
    // The light is a mirror and a projector of the render map too, the shape an occluder.
    pLight->CreateReflectorAttributes();
    pLight->CreateProjectorAttributes();
    pShape->CreateOccluderAttributes();
    bMade = bMade && pLight->GetReflectorAttributes() && pLight->GetProjectorAttributes() &&
            pShape->GetOccluderAttributes();
    if (bMade) {
      pLight->GetReflectorAttributes()->SetRefractionRenderMap(static_cast<GFXRenderMap*>(oResources.pRenderMap));
      pLight->GetReflectorAttributes()->SetReflectionUseHeightFog(true);
      pLight->GetProjectorAttributes()->SetMapAsRenderMap(static_cast<GFXRenderMap*>(oResources.pRenderMap));
      pLight->GetProjectorAttributes()->SetOrthographic(true);
      pShape->GetOccluderAttributes()->AddTriangle(Vector3(-1.0f), Vector3(1.0f, 0.0f, 0.0f), Vector3(0.0f, 2.0f, 0.0f));
    }
    for (Object* p : {pCamera, pLight, pShape, pSfx}) bMade = bMade && pTop->GetGroupAttributes()->AddSubObject(p, false);
  }
  File oRecord;
  if (bMade) {
    oRecord << static_cast<unsigned char>(0);
    bMade = pTop->Save(oRecord);
  }
  std::vector<unsigned char> aRecord;
  if (bMade) {
    unsigned char const* p = oRecord.GetStream().GetDataAt(0);
    aRecord.assign(p, p + oRecord.GetLength());
  }
  for (Object* p : {pSfx, pShape, pLight, pCamera, pTop}) {
    if (p) p->Release();
  }
  bMade = bMade && WriteBytes(oFolder / "seed-record-attributes", aRecord);
  return bMade || Fail("object record with attributes not written");
}

bool WriteFonts(ResourceFactory& oFactory, fs::path const& oWork, fs::path const& oFolder) {
  std::error_code oError;
  fs::create_directories(oFolder, oError);
  fs::create_directories(oWork / "Resources/Fonts", oError);
  Resource* pGlyphs = oFactory.CreatePersistantResource(Resource::kTypeTexture, String("Glyphs"));
  bool bSaved = pGlyphs != nullptr;
  struct Seed {
    char const* pName;
    GFXFont::FontType eType;
  };
  for (Seed oSeed : {Seed{"static", GFXFont::kFontTypeStatic}, Seed{"numeric", GFXFont::kFontTypeStaticNumeric},
                     Seed{"dynamic", GFXFont::kFontTypeDynamic}}) {
    auto* pFont = static_cast<GFXFont*>(oFactory.CreatePersistantResource(Resource::kTypeFont, String(oSeed.pName)));
    if (!pFont || !bSaved) {
      if (pFont) pFont->Release();
      bSaved = false;
      break;
    }
    pFont->SetFontType(oSeed.eType);
    if (oSeed.eType == GFXFont::kFontTypeStatic) {
      pFont->StaticFontSetCodePage(GFXFont::kCodePageGreek);
      pFont->StaticFontSetTexture(static_cast<GFXTexture*>(pGlyphs));
      for (unsigned int i = 0; i < 256; ++i) pFont->StaticFontSetGlyphWidth(static_cast<unsigned char>(i), i / 255.0f);
    }
    if (oSeed.eType == GFXFont::kFontTypeDynamic) {
      Buffer oData;
      bSaved = oData.AddData(9, "font data") && oData.DumpToFile((oWork / "face.ttf").c_str()) &&
               pFont->DynamicFontImportData((oWork / "face.ttf").c_str());
    }
    std::string const sFile = std::string("Resources/Fonts/") + oSeed.pName + ".fnt";
    bSaved = bSaved && pFont->Save() && Copy(oWork / sFile, oFolder / (std::string("seed-") + oSeed.pName));
    pFont->Release();
  }
  if (pGlyphs) pGlyphs->Release();
  return bSaved || Fail("fonts not saved");
}

}  // namespace

bool WriteMovies(fs::path const& oFolder) {
  using namespace Veldra::Testing;
  MovieClip oSound = SolidClip({128, 128, 128}, 32, 32, 6);
  oSound.iSoundChannels = 2;
  MovieClip oTwoColours = TwoColourClip({235, 128, 128}, {16, 90, 240}, 48, 32);
  oTwoColours.iFrames = 4;
  std::string const aFiles[3] = {EncodeMovie(oSound), EncodeMovie(oTwoColours),
                                 EncodeVorbis(SineSamples(2205, 1, 22050, 440.0, 8000.0), 1, 22050)};
  fs::create_directories(oFolder);
  for (int i = 0; i < 3; ++i) {
    if (aFiles[i].empty()) return Fail("movie not encoded");
    std::vector<unsigned char> a(aFiles[i].begin(), aFiles[i].end());
    if (!WriteBytes(oFolder / ("seed-" + std::to_string(i) + ".ogg"), a)) return false;
  }
  return true;
}

// A file the cache fetched (its header, then the body) and a file the engine made, as the download
// cache writes them; the cache's data home is the work folder.
bool WriteCacheFiles(Kernel& oKernel, fs::path const& oWork, fs::path const& oFolder) {
  setenv("XDG_DATA_HOME", oWork.c_str(), 1);
  Veldra::ClientCore::CacheManager* pCache = nullptr;
  if (!NewObject(pCache)) return Fail("no cache manager");
  pCache->SetCachePath(String((oWork / "cache").c_str()));
  pCache->SetGameKey(String());
  Buffer oData;
  oData.AddData(5, "hello");
  bool bMade = pCache->CreateCacheFile(String("seed.dat"), oData);
  std::string const sBody = "cached body";
  pCache->SendFileRequest(String("page.txt"), String("http://127.0.0.1/page.txt"), String(), String(), nullptr,
                          nullptr, nullptr, false);
  Veldra::ClientCore::CacheEntry* pEntry = pCache->GetCurrentCacheGameEntry()->GetCacheFile(String("page.txt"));
  bMade = bMade && pEntry &&
          Veldra::ClientCore::CacheManager::ReceiveNamedFileCallback(
              sBody.data(), int(sBody.size()), unsigned(sBody.size()), true,
              String("Last-Modified: Tue, 01 Dec 2026 10:00:00 GMT\r\nETag: \"seed\"\r\nContent-Length: 11\r\n"),
              pEntry, pCache) == 0;
  String const sFetched = pCache->GetCacheFileLocalPath(String("page.txt"));
  for (int i = 0; i < 5000; ++i) {
    oKernel.GetFileManager()->Update();
    if (!oKernel.GetFileManager()->IsFilePrewriting(sFetched)) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  bMade = bMade && Copy(pCache->GetCacheFileLocalPath(String("seed.dat")).GetBuffer(), oFolder / "engine.bin") &&
          Copy(sFetched.GetBuffer(), oFolder / "fetched.bin");
  DeleteObject(pCache);
  return bMade || Fail("cache files not written");
}

// The sound files target's inputs: a bank the engine saved (its first byte 0), a controller's record
// section at version 42 (1), and a second of a tone coded by the engine's ADPCM encoder (2).
bool WriteSoundFiles(Kernel& oKernel, fs::path const& oWork, fs::path const& oFolder) {
  fs::create_directories(oFolder);
  fs::create_directories(oWork / "Resources/SoundBanks");
  ResourceFactory& oFactory = *oKernel.GetResourceFactory();
  auto* pSound = static_cast<SNDSound*>(oFactory.CreatePersistantResource(Resource::kTypeSound, String("a")));
  auto* pBank = static_cast<SoundBank*>(oFactory.CreatePersistantResource(Resource::kTypeSoundBank, String("Seed")));
  bool bMade = pSound && pBank && pBank->SetSound(3, pSound) && pBank->SetSound(9, pSound) && pBank->Save();
  std::vector<unsigned char> aBank(1, 0);
  File oBankFile;
  bMade = bMade && oBankFile.OpenForLoad(String((oWork / "Resources/SoundBanks/Seed.snb").c_str()));
  if (bMade) {
    unsigned char const* p = oBankFile.GetStream().GetDataAt(0);
    aBank.insert(aBank.end(), p, p + oBankFile.GetLength());
  }
  std::vector<unsigned char> aRecord = {1, 42};
  if (bMade) {
    SoundController oController;
    oController.SetSoundBank(pBank);
    oController.EnableDistanceAttenuation(true);
    File oSection;
    oController.Save(oSection);
    unsigned char const* p = oSection.GetStream().GetDataAt(0);
    aRecord.insert(aRecord.end(), p + 4, p + oSection.GetLength());
  }
  if (pBank) pBank->Release();
  if (pSound) pSound->Release();
  std::vector<unsigned char> aVoice = {2, 0x11, 0x2B, 3, 40};  // 11025 Hz less one, clock steps
  SNDStream oEncoder;
  oEncoder.SetAudioChannelCount(1);
  oEncoder.SetAudioFrequency(11025);
  oEncoder.SetAudioEncodeQuality(0.5f);
  oEncoder.SetTask(SNDStream::kTaskEncode);
  bMade = bMade && oEncoder.OpenStreamForEncode(nullptr, true);
  std::vector<short> aTone(11025);
  for (unsigned int i = 0; i < aTone.size(); ++i) aTone[i] = static_cast<short>((i * 37 % 200) * 40 - 4000);
  bMade = bMade && oEncoder.AppendInput(aTone.data(), static_cast<unsigned int>(aTone.size() * 2));
  for (int i = 0; bMade && i < 16; ++i) {
    oEncoder.BufferAndEncodeAudio();
    Buffer& oOut = oEncoder.GetOutputAudioBuffer().oBuffer;
    unsigned char const* p = oOut.GetDataAt(0);
    aVoice.insert(aVoice.end(), p, p + oOut.GetDataSize());
    oEncoder.ClearOutputAudioBuffer(oOut.GetDataSize());
  }
  return (bMade || Fail("sound files not made")) && WriteBytes(oFolder / "bank", aBank) &&
         WriteBytes(oFolder / "controller", aRecord) && WriteBytes(oFolder / "voice", aVoice);
}

// The dynamics controller's record behind the object record's version byte: a box body with its
// settings, and a composite of the three part kinds.
bool WriteDynamicsRecords(fs::path const& oFolder) {
  std::error_code oError;
  fs::create_directories(oFolder, oError);
  DYNController oBox, oComposite;
  oBox.CreateBoxBody(Vector3(1.0f, 2.0f, 3.0f));
  oBox.SetMass(12.0f);
  oBox.SetLinearDamping(0.1f, 0.2f, 0.3f);
  oBox.EnableGuardBox(true);
  oComposite.CreateCompositeBody();
  oComposite.AddCompositeBodySphereGeom(Vector3(0.0f, 1.0f, 0.0f), 0.5f);
  oComposite.AddCompositeBodyBoxGeom(Vector3(1.0f, 0.0f, 0.0f), Vector3(1.0f));
  oComposite.AddCompositeBodyCapsuleGeom(Vector3(0.0f, -1.0f, 0.0f), 0.25f, 1.0f, DYNController::kAxisX);
  oComposite.FinalizeCompositeBody();
  bool bSaved = true;
  for (auto [pController, pName] : {std::pair{&oBox, "seed-box.bin"}, {&oComposite, "seed-composite.bin"}}) {
    File oFile;
    oFile.OpenForSave(String((oFolder / pName).string().c_str()));
    oFile << Object::kFileVersion;
    bSaved = pController->Save(oFile) && bSaved;
    oFile.Close();
  }
  return bSaved || Fail("dynamics records not saved");
}

// The particle effect target's seeds: a particle system and a trail saved by the engine (kind bytes 0
// and 1), and an emitter's record followed by a trail's (kind byte 2), naming what the target offers.
bool WriteEffectFiles(ResourceFactory& oFactory, fs::path const& oWork, fs::path const& oFolder) {
  std::error_code oError;
  fs::create_directories(oFolder, oError);
  fs::create_directories(oWork / "Resources/Particles", oError);
  fs::create_directories(oWork / "Resources/Trails", oError);
  auto* pSystem = static_cast<GFXParticleSystem*>(oFactory.CreatePersistantResource(Resource::kTypeParticleSystem, String("Sparks")));
  auto* pTrail = static_cast<GFXPolygonTrail*>(oFactory.CreatePersistantResource(Resource::kTypeTrail, String("Ribbon")));
  bool bSaved = pSystem && pTrail;
  if (bSaved) {
    pSystem->SetEmitterType(GFXParticleSystem::kEmitterTypeCone);
    pSystem->SetEmitterParam(0, 0.3f);
    pSystem->SetParticleGravity(-0.5f);
    pSystem->SetSystemGenerateIsosurface(true);
    pTrail->SetSegmentMaxCount(64);
    pTrail->SetSegmentMiddleTime(0.25f);
    bSaved = pSystem->Save() && pTrail->Save();
    File oRecords;
    GFXParticleSystemInstance oEmitter;
    oEmitter.SetParticleSystem(pSystem);
    oEmitter.SetEmitterPosition(Vector3(1.0f, 2.0f, 3.0f));
    GFXPolygonTrailInstance oRibbon;
    oRibbon.SetPolygonTrail(pTrail);
    oRibbon.SetAnchorPosition1(Vector3(0.0f, 2.0f, 0.0f));
    bSaved = bSaved && oEmitter.Save(oRecords) && oRibbon.Save(oRecords);
    std::string const sRecords = std::string(1, char(2)) +
                                 std::string(reinterpret_cast<char const*>(oRecords.GetStream().GetDataAt(0)),
                                             oRecords.GetStream().GetDataSize());
    Buffer oSeed;
    bSaved = bSaved && oSeed.AddData(static_cast<unsigned int>(sRecords.size()), sRecords.data()) &&
             oSeed.DumpToFile((oFolder / "seed-records").c_str());
  }
  bSaved = bSaved && WritePrefixed(std::string(1, char(0)), oWork / "Resources/Particles/Sparks.par", oFolder / "seed-par") &&
           WritePrefixed(std::string(1, char(1)), oWork / "Resources/Trails/Ribbon.tra", oFolder / "seed-tra");
  if (pSystem) pSystem->Release();
  if (pTrail) pTrail->Release();
  return bSaved || Fail("effect files not saved");
}

// Responses as an HTTP server sends them, each behind the byte that tells the target where to cut
// it: a complete one with a cookie, a length and a tag, and one whose header ends in bare line feeds.
bool WriteHTTPResponses(fs::path const& oFolder) {
  std::error_code oError;
  fs::create_directories(oFolder, oError);
  auto Response = [](char iCut, std::string const& sText) {
    std::vector<unsigned char> a(1, static_cast<unsigned char>(iCut));
    a.insert(a.end(), sText.begin(), sText.end());
    return a;
  };
  return WriteBytes(oFolder / "ok", Response(16, "HTTP/1.0 200 OK\r\nSet-Cookie: id=42; path=/\r\n"
                                                 "Content-Length: 4\r\nETag: \"x\"\r\n\r\nbody")) &&
         WriteBytes(oFolder / "line-feeds", Response(5, "HTTP/1.0 404 Not Found\ntransfer-coding: chunked\n"
                                                        "Last-Modified: x\n\n"));
}

// The network-environment document of a login answer, and ".zps" saves as the game manager writes
// them: a binary table of a number, a text and a boolean, and an environment XML of the first kind.
bool WriteEnvironmentSeeds(fs::path const& oCorpus) {
  std::error_code oError;
  fs::create_directories(oCorpus / "NetworkEnvironmentFuzz", oError);
  fs::create_directories(oCorpus / "PlayerEnvironmentFuzz", oError);
  std::string const sNetwork =
      "<NE><N><SS n=\"lobby\" u=\"10.0.0.2:5354\" s=\"main\"/><ES u=\"http://h/env.php\" m=\"POST\"/>"
      "<AS u=\"http://h/auth\"/><DS u=\"LOCAL\"/></N><U><L idu=\"17\"/><A idu=\"18\"/></U></NE>";
  StringHashTable<AIVariable> oVariables;
  AIVariable oValue;
  oValue.Set(1.5f);
  oVariables.Add("a", oValue);
  oValue.Set(String("x"));
  oVariables.Add("b", oValue);
  oValue.Set(true);
  oVariables.Add("c", oValue);
  Buffer oTable;
  Veldra::ClientCore::GameManager::BuildEnvironmentTable(oVariables, oTable);
  std::string const sXML =
      "<Environnement userId=\"7\" name=\"old\"><Var type=\"NUMBER\" name=\"n\">3.5</Var>"
      "<V t=\"4\" n=\"t\"><V t=\"2\">a&amp;b</V><V t=\"3\">1</V></V></Environnement>";
  auto Zps = [](unsigned char iFormat, unsigned char const* pData, unsigned int iSize) {
    std::vector<unsigned char> a(5 + iSize + iSize / 1000 + 64);
    unsigned int iPacked = static_cast<unsigned int>(a.size() - 5);
    Compressor::CompressZLIB(pData, iSize, a.data() + 5, iPacked);
    a.resize(5 + iPacked);
    a[0] = iFormat;
    std::memcpy(a.data() + 1, &iSize, 4);
    return a;
  };
  return WriteBytes(oCorpus / "NetworkEnvironmentFuzz" / "login",
                    std::vector<unsigned char>(sNetwork.begin(), sNetwork.end())) &&
         WriteBytes(oCorpus / "PlayerEnvironmentFuzz" / "table.zps", Zps(2, oTable.GetDataAt(0), oTable.GetDataSize())) &&
         WriteBytes(oCorpus / "PlayerEnvironmentFuzz" / "legacy.zps",
                    Zps(1, reinterpret_cast<unsigned char const*>(sXML.data()), static_cast<unsigned int>(sXML.size())));
}

// HUD action command lists as HUDActionFuzz takes them (a pointer is the tag 10 and a byte choosing
// one of the target's items): an interpolation of element 1, a sleep, a call of the second action
// with arguments and waiting, copies into registers, an event with no game, a colour and a text.
bool WriteHUDActionLists(fs::path const& oFolder) {
  std::error_code oError;
  fs::create_directories(oFolder, oError);
  std::vector<unsigned char> a;
  auto number = [&](float f) {
    a.push_back(8);
    unsigned char b[4];
    std::memcpy(b, &f, 4);
    a.insert(a.end(), b, b + 4);
  };
  auto text = [&](char const* p) {
    a.push_back(9);
    unsigned int const n = unsigned(std::strlen(p) + 1);
    for (int i = 0; i < 4; ++i) a.push_back(static_cast<unsigned char>(n >> (8 * i)));
    a.insert(a.end(), p, p + n);
  };
  auto item = [&](unsigned char i) { a.insert(a.end(), {10, i}); };
  a.push_back(10), item(1), number(50), number(25), number(1), number(300), a.push_back(255);
  a.push_back(13), number(100), a.push_back(255);
  a.push_back(2), item(11), a.insert(a.end(), {1, 1}), number(3), text("x"), item(2), a.insert(a.end(), {11, 7}), a.push_back(255);
  a.push_back(55), item(2), number(1), a.push_back(255);
  a.push_back(54), item(2), number(1), number(0), number(2), a.push_back(255);
  a.push_back(3), item(14), text("Model"), text("onHello"), number(1), a.push_back(255);
  a.push_back(31), item(3), number(255), number(0), number(0), number(255), number(8), number(200), a.push_back(255);
  a.push_back(35), item(4), a.insert(a.end(), {11, 16}), a.push_back(255);
  return WriteBytes(oFolder / "commands", a);
}

// What a QBIN peer sends, behind QBINInputFuzz's role-and-cut byte: a server's session list with the
// client's id, a ping, a message and a broadcast for user 3, cut inside the second frame; and a host's
// user asking for an id, joining scene 5, naming the host's user and user 7 to hear its voice, and
// sending a message, a scene broadcast and a voice frame.
bool WriteQBINInputs(fs::path const& oFolder) {
  std::error_code oError;
  fs::create_directories(oFolder, oError);
  auto U32 = [](std::vector<unsigned char>& a, unsigned int i) {
    for (int k = 0; k < 4; ++k) a.push_back(static_cast<unsigned char>(i >> (8 * k)));
  };
  auto Frame = [&](std::vector<unsigned char>& a, char iKind, unsigned int iSender, unsigned int iTarget,
                   std::vector<unsigned char> const& aPayload) {
    for (char c : {'V', 'M', 'N', '3', iKind}) a.push_back(static_cast<unsigned char>(c));
    U32(a, static_cast<unsigned int>(aPayload.size()));
    U32(a, iSender);
    U32(a, iTarget);
    a.insert(a.end(), aPayload.begin(), aPayload.end());
  };
  // An event record: kind, user or scene, model "M", one argument: the handler name "h" (tag 9).
  auto Record = [&](unsigned char iKind, unsigned int iUser) {
    std::vector<unsigned char> a = {0, 0, iKind};
    U32(a, iUser);
    U32(a, 2);
    a.push_back('M'), a.push_back(0), a.push_back(1), a.push_back(9);
    U32(a, 2);
    a.push_back('h'), a.push_back(0);
    a[0] = static_cast<unsigned char>(a.size() - 2);
    return a;
  };
  std::vector<unsigned char> aList;
  U32(aList, 1);
  U32(aList, 8);
  for (char c : std::string("Default")) aList.push_back(static_cast<unsigned char>(c));
  aList.push_back(0);
  U32(aList, 2);
  aList.push_back('U');
  U32(aList, 3);
  std::vector<unsigned char> aClient = {40};
  Frame(aClient, 'S', 0, 4, aList);
  Frame(aClient, 'S', 0, 256, {});
  Frame(aClient, 'M', 9, 3, Record(17, 3));
  Frame(aClient, 'C', 9, 3, Record(34, 12));
  std::vector<unsigned char> aHost = {1};
  std::vector<unsigned char> aScene, aApplication, aVoice, aDiffusion;
  U32(aApplication, 0);
  U32(aScene, 5);
  for (unsigned int i : {0u, 2u, 0u, 7u}) U32(aDiffusion, i);
  Frame(aHost, 'S', 0, 4, aApplication);
  Frame(aHost, 'S', 6, 16, aScene);
  Frame(aHost, 'S', 6, 64, aDiffusion);
  Frame(aHost, 'M', 6, 7, Record(17, 7));
  Frame(aHost, 'B', 6, 5, Record(34, 5));
  U32(aVoice, 8);
  U32(aVoice, 8000 | (1u << 16));
  for (unsigned char c : {0x55, 0, 0, 0, 0x12, 0x34, 0x56, 0x78}) aVoice.push_back(c);
  Frame(aHost, 'N', 6, 0, aVoice);
  // The first piece ends just after the request for an id: the frames the user sends under its id are
  // taken once it has one.
  aHost[0] = static_cast<unsigned char>(1 | (((21u * 127u + aHost.size() - 2) / (aHost.size() - 1)) << 1));
  return WriteBytes(oFolder / "client", aClient) && WriteBytes(oFolder / "host", aHost);
}

// QBIN frames as the engine's own builders write them, behind QBINInputFuzz's role-and-cut byte: a
// user's requests to its host (the session list, a join, a ping) with a message record for user 7 and
// a voice frame; and what a client hears, a message and a scene broadcast for its user 3.
bool WriteBuiltQBINInputs(fs::path const& oFolder) {
  using Veldra::ClientCore::GameManager;
  using Veldra::ClientCore::QBINMessageBuilder;
  using Veldra::ClientCore::NetworkManager;
  std::error_code oError;
  fs::create_directories(oFolder, oError);
  GameManager oGame;
  NetworkManager oNetwork;
  oNetwork.Init(nullptr, &oGame);
  auto Record = [](unsigned char iKind, unsigned int iUser) {
    Veldra::EngineCore::CommandBuffer oQueue;
    unsigned char aRecord[] = {0, 0, iKind, 0, 0, 0, 0, 2, 0, 0, 0, 'M', 0, 1, 9, 2, 0, 0, 0, 'h', 0};
    aRecord[0] = sizeof(aRecord) - 2;
    std::memcpy(aRecord + 3, &iUser, 4);
    oQueue.AddData(sizeof(aRecord), aRecord);
    return oQueue;
  };
  Buffer oHost;
  oHost.AddData(1, "\x01");
  for (auto eCode : {QBINMessageBuilder::kCommandSessionGetList, QBINMessageBuilder::kCommandSessionJoin,
                     QBINMessageBuilder::kCommandServerPing}) {
    QBINMessageBuilder::BuildServerMessage_BIN(&oGame, 6, eCode, &oHost);
  }
  Veldra::EngineCore::CommandBuffer oMessage = Record(17, 7);
  QBINMessageBuilder::BuildAIMessage_BIN(&oMessage, 6, 7, &oHost);
  Buffer oVoice, oVoiceFrame;
  oVoice.AddData(8, "\x55\0\0\0\x12\x34\x56\x78");
  QBINMessageBuilder::BuildAudioStream_BIN(&oVoice, 6, 0, 8000 | (1u << 16), &oVoiceFrame);
  oHost.AddData(oVoiceFrame.GetDataSize(), oVoiceFrame.GetDataAt(0));
  Buffer oClient;
  oClient.AddData(1, "\x50");
  Veldra::EngineCore::CommandBuffer oToUser = Record(17, 3), oToScene = Record(34, 12);
  QBINMessageBuilder::BuildAIMessage_BIN(&oToUser, 9, 3, &oClient);
  QBINMessageBuilder::BuildAIMessage_BIN(&oToScene, 9, 12, &oClient);
  QBINMessageBuilder::WriteFrameHeader(&oClient, QBINMessageBuilder::kFrameSystem, 0, 0, QBINMessageBuilder::kCommandServerPong);
  auto Bytes = [](Buffer const& o) { return std::vector<unsigned char>(o.GetDataAt(0), o.GetDataAt(0) + o.GetDataSize()); };
  return (oHost.GetDataSize() > 40 || Fail("QBIN requests not built")) && WriteBytes(oFolder / "built-host", Bytes(oHost)) &&
         WriteBytes(oFolder / "built-client", Bytes(oClient));
}

// Responses as HTTPTransferFuzz's server sends them, each behind the byte that chooses the header
// bound (its low three bits: 32 bytes shifted by them) and the server's write size: a download with a
// cookie and a length, sent in small writes; one ended by the server's close; a refusal; a header longer
// than a 32-byte bound; and a body shorter than its length.
bool WriteHTTPTransferResponses(fs::path const& oFolder) {
  std::error_code oError;
  fs::create_directories(oFolder, oError);
  auto Response = [](unsigned char iChoice, std::string const& sText) {
    std::vector<unsigned char> a(1, iChoice);
    a.insert(a.end(), sText.begin(), sText.end());
    return a;
  };
  return WriteBytes(oFolder / "download", Response(7 | (1 << 3), "HTTP/1.0 200 OK\r\nSet-Cookie: id=42; path=/\r\n"
                                                                 "Content-Length: 12\r\n\r\nhello, world")) &&
         WriteBytes(oFolder / "closed", Response(7, "HTTP/1.0 200 OK\nContent-Type: text/plain\n\nuntil the end")) &&
         WriteBytes(oFolder / "refused", Response(4, "HTTP/1.0 404 Not Found\r\nContent-Length: 4\r\n\r\nnope")) &&
         WriteBytes(oFolder / "long-header", Response(0, "HTTP/1.0 200 OK\r\nX-Filler: " + std::string(64, 'f') +
                                                             "\r\n\r\n")) &&
         WriteBytes(oFolder / "short-body", Response(7, "HTTP/1.0 206 Partial Content\r\nContent-Length: 99\r\n\r\n"
                                                        "half"));
}

// Proxy replies as SocksReplyFuzz takes them (the destination and close choice, then the reply): a
// grant followed by the tunnel's first bytes, a refusal, and a reply cut short by the proxy's close.
bool WriteSocksReplies(fs::path const& oFolder) {
  std::error_code oError;
  fs::create_directories(oFolder, oError);
  std::vector<unsigned char> const aGranted = {0, 0, 0x5A, 0x1F, 0x90, 127, 0, 0, 1, 'H', 'T'};
  std::vector<unsigned char> const aDenied = {3, 0, 0x5B, 0, 0, 0, 0, 0, 0};
  std::vector<unsigned char> const aCut = {2, 0, 0x5A, 0x1F};
  return WriteBytes(oFolder / "granted", aGranted) && WriteBytes(oFolder / "denied", aDenied) &&
         WriteBytes(oFolder / "cut", aCut);
}

// Controller reports as WiimoteReportsFuzz takes them (flags, the read's size and address, then
// length-prefixed reports): a 20-byte read at 0x0020 answered in two chunks among a status report
// plugging a Nunchuk in, data reports of every mode and a short report; and a read that fails.
bool WriteWiimoteReports(fs::path const& oFolder) {
  std::error_code oError;
  fs::create_directories(oFolder, oError);
  auto Report = [](std::vector<unsigned char>& a, std::vector<unsigned char> aBytes) {
    a.push_back(static_cast<unsigned char>(aBytes.size()));
    a.insert(a.end(), aBytes.begin(), aBytes.end());
  };
  std::vector<unsigned char> a = {1, 0x00, 0x14, 0x00, 0x20};
  Report(a, {0x30, 0x08, 0x00});
  Report(a, {0x20, 0x00, 0x00, 0x12, 0x00, 0x00, 0x64});
  std::vector<unsigned char> aChunk(22, 0x55);
  aChunk[0] = 0x21, aChunk[1] = 0, aChunk[2] = 0, aChunk[3] = 0xF0, aChunk[4] = 0x00, aChunk[5] = 0x20;
  Report(a, aChunk);
  aChunk[3] = 0x30, aChunk[5] = 0x30;
  Report(a, aChunk);
  for (unsigned char iId : {0x31, 0x33, 0x35, 0x37, 0x3D, 0x3E, 0x3F}) {
    std::vector<unsigned char> aData(22, 0xA5);
    aData[0] = iId;
    Report(a, aData);
  }
  Report(a, {0x37, 0x00});
  std::vector<unsigned char> b = {0, 0x00, 0x07, 0x00, 0x16};
  Report(b, {0x21, 0x00, 0x00, 0x67, 0x00, 0x16});
  return WriteBytes(oFolder / "seed-reports", a) && WriteBytes(oFolder / "seed-failed-read", b);
}

// Packets as ICMPReplyFuzz takes them (destination, send time, packet): the echo reply from
// 192.168.1.20 to our request, and our own request seen on its way out.
bool WriteICMPReplies(fs::path const& oFolder) {
  std::error_code oError;
  fs::create_directories(oFolder, oError);
  std::uint32_t const iOwn = htonl(0xC0A8010Au), iDestination = htonl(0xC0A80114u);
  float const fSendTime = 12.5f;
  std::uint8_t aRequest[ICMPEcho::kRequestSize];
  ICMPEcho::BuildRequest(aRequest, iOwn, iDestination, fSendTime);
  auto Input = [&](std::uint8_t const (&aPacket)[ICMPEcho::kRequestSize]) {
    std::vector<unsigned char> a(8);
    std::memcpy(a.data(), &iDestination, 4);
    std::memcpy(a.data() + 4, &fSendTime, 4);
    a.insert(a.end(), aPacket, aPacket + ICMPEcho::kRequestSize);
    return a;
  };
  std::uint8_t aReply[ICMPEcho::kRequestSize];
  std::memcpy(aReply, aRequest, sizeof aReply);
  std::memcpy(aReply + 12, &iDestination, 4);
  std::memcpy(aReply + 16, &iOwn, 4);
  aReply[ICMPEcho::kIPHeaderSize] = 0;  // echo reply
  return WriteBytes(oFolder / "seed-reply", Input(aReply)) && WriteBytes(oFolder / "seed-own-request", Input(aRequest));
}

// A library's bytes as LibraryNeedsFuzz takes them: the least ELF file that lists two needed
// libraries, its names table reached through the loaded segment that holds it.
bool WriteLibraryNeeds(fs::path const& oFolder) {
  std::error_code oError;
  fs::create_directories(oFolder, oError);
  char const kNames[] = "\0libbeside.so.1\0libc.so.6\0";
  constexpr std::size_t kPhOff = sizeof(ElfW(Ehdr)), kDynOff = kPhOff + 2 * sizeof(ElfW(Phdr));
  constexpr std::size_t kStrOff = kDynOff + 5 * sizeof(ElfW(Dyn)), kSize = kStrOff + sizeof kNames;
  std::vector<unsigned char> a(kSize);
  ElfW(Ehdr) oHeader{};
  std::memcpy(oHeader.e_ident, ELFMAG, SELFMAG);
  oHeader.e_ident[EI_CLASS] = __ELF_NATIVE_CLASS == 64 ? ELFCLASS64 : ELFCLASS32;
  oHeader.e_ident[EI_DATA] = __BYTE_ORDER == __LITTLE_ENDIAN ? ELFDATA2LSB : ELFDATA2MSB;
  oHeader.e_ident[EI_VERSION] = EV_CURRENT;
  oHeader.e_type = ET_DYN;
  oHeader.e_version = EV_CURRENT;
  oHeader.e_phoff = kPhOff;
  oHeader.e_ehsize = sizeof oHeader;
  oHeader.e_phentsize = sizeof(ElfW(Phdr));
  oHeader.e_phnum = 2;
  std::memcpy(a.data(), &oHeader, sizeof oHeader);
  ElfW(Phdr) aSegments[2]{};
  aSegments[0].p_type = PT_LOAD;
  aSegments[0].p_vaddr = 0x1000;
  aSegments[0].p_filesz = aSegments[0].p_memsz = kSize;
  aSegments[1].p_type = PT_DYNAMIC;
  aSegments[1].p_offset = kDynOff;
  aSegments[1].p_vaddr = 0x1000 + kDynOff;
  aSegments[1].p_filesz = aSegments[1].p_memsz = 5 * sizeof(ElfW(Dyn));
  std::memcpy(a.data() + kPhOff, aSegments, sizeof aSegments);
  ElfW(Dyn) aEntries[5]{};
  aEntries[0].d_tag = DT_NEEDED;
  aEntries[0].d_un.d_val = 1;
  aEntries[1].d_tag = DT_NEEDED;
  aEntries[1].d_un.d_val = 16;
  aEntries[2].d_tag = DT_STRTAB;
  aEntries[2].d_un.d_ptr = 0x1000 + kStrOff;
  aEntries[3].d_tag = DT_STRSZ;
  aEntries[3].d_un.d_val = sizeof kNames;
  aEntries[4].d_tag = DT_NULL;
  std::memcpy(a.data() + kDynOff, aEntries, sizeof aEntries);
  std::memcpy(a.data() + kStrOff, kNames, sizeof kNames);
  // The seed is worth its place only while it reaches the names.
  if (Veldra::Platform::DynamicLibrary::ListNeededLibraries(a.data(), a.size()).size() != 2) {
    return Fail("library seed not read");
  }
  return WriteBytes(oFolder / "seed-two-needed", a);
}

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: FuzzSeeds CORPUS_ROOT\n");
    return 2;
  }
  fs::path const oCorpus = fs::absolute(argv[1]);
  std::string sWork = (fs::temp_directory_path() / "vox-seeds-XXXXXX").string();
  if (!mkdtemp(sWork.data())) return Fail("no work folder"), 1;
  fs::path const oWork(sWork);
  for (char const* pFolder : {"Games", "Scenes", "Resources/AIModels", "Resources/Scripts", "packs"}) {
    fs::create_directories(oWork / pFolder);
  }

  bool bMade = true;
  {
    XMLObject oXML;
    bMade = oXML.CreateFromString(kSampleXML) || Fail("sample XML refused");
    Buffer oText;
    bMade = bMade && oXML.DumpToBuffer(oText) && oText.DumpToFile((oWork / "seed.xml").c_str()) &&
            Copy(oWork / "seed.xml", oCorpus / "XMLParserFuzz" / "seed.xml") &&
            Copy(oWork / "seed.xml", oCorpus / "XMLReaderFuzz" / "seed.xml");
    // A document as deep as a tree may be, from which a few mutations reach past the bound; written
    // compact, so that it stays among the short inputs the fuzzer mutates quickly.
    XMLObject oDeep;
    XMLNode* pNode = oDeep.GetDocument().AppendChild("a");
    while (pNode && pNode->GetDepth() < XMLNode::kMaxDepth) pNode = pNode->AppendChild("a");
    DisplayOptions oCompact;
    oCompact.bPretty = false;
    String const sDeep = oDeep.GetDocument().GetXML(&oCompact);
    Buffer oDeepText;
    bMade = bMade && (pNode || Fail("deep XML refused")) && oDeepText.AddData(sDeep.GetLength(), sDeep.GetBuffer()) &&
            oDeepText.DumpToFile((oWork / "deep.xml").c_str()) &&
            Copy(oWork / "deep.xml", oCorpus / "XMLParserFuzz" / "deep.xml");

    Config oConfig(false, String((oWork / "VoxClient.cfg").c_str()));
    for (char const* pKey : {"ResWidth", "ResHeight", "RenderLevel", "AALevel", "SoundLevel", "ShowLog"}) {
      oConfig.SetIntValue(String(pKey), -1);
    }
    oConfig.SetStringValue(String("CurrentVersion"), String("2.1.7.6"));
    bMade = bMade && (oConfig.Save() == 7 || Fail("configuration not saved")) &&
            Copy(oWork / "VoxClient.cfg", oCorpus / "ConfigFuzz" / "VoxClient.cfg") && WriteBufferRecords(oCorpus) &&
            WriteNavigationRecords(oCorpus / "NavigationRecordFuzz") &&
            WriteDynamicsRecords(oCorpus / "DynamicsRecordFuzz");
    bMade = bMade && WriteHTTPResponses(oCorpus / "HTTPResponseFuzz");
    bMade = bMade && WriteEnvironmentSeeds(oCorpus);
    bMade = bMade && WriteHUDActionLists(oCorpus / "HUDActionFuzz");
    bMade = bMade && WriteWiimoteReports(oCorpus / "WiimoteReportsFuzz");
    bMade = bMade && WriteQBINInputs(oCorpus / "QBINInputFuzz");
    bMade = bMade && WriteBuiltQBINInputs(oCorpus / "QBINInputFuzz");
    bMade = bMade && WriteHTTPTransferResponses(oCorpus / "HTTPTransferFuzz");
    bMade = bMade && WriteSocksReplies(oCorpus / "SocksReplyFuzz");
    bMade = bMade && WriteICMPReplies(oCorpus / "ICMPReplyFuzz");
    bMade = bMade && WriteLibraryNeeds(oCorpus / "LibraryNeedsFuzz");

    EditionData oEdition;
    oEdition.AddEntry("author");
    oEdition.SetEntryValueAsString("author", "seed");
    oEdition.AddEntry("notes");
    oEdition.SetEntryValueAsString("notes", "two\nlines");
    bMade = bMade && oEdition.Save(String((oWork / "seed.edf").c_str())) &&
            Copy(oWork / "seed.edf", oCorpus / "ResourceHeaderFuzz" / "seed.edf") &&
            WriteEditionSeeds(oWork, oCorpus / "EditionFilesFuzz");

    // The game and the model are made by a started kernel, as the editor makes them.
    Kernel* pKernel = Kernel::GetInstance();
    bMade = bMade && (pKernel->Init(Kernel::kModeEditor) || Fail("kernel not started"));
    if (bMade) {
      pKernel->SetWorkPath(String((sWork + "/").c_str()));
      bMade = WriteModel(*pKernel->GetResourceFactory(), oXML) && WriteGame(oXML) &&
              Copy(oWork / "Games/Seed.gam", oCorpus / "GameFileFuzz" / "seed.gam") &&
              Copy(oWork / "Resources/AIModels/Seed.aim", oCorpus / "AIModelFileFuzz" / "seed.aim") &&
              WriteScene(*pKernel->GetResourceFactory()) &&
              Copy(oWork / "Scenes/Seed.scn", oCorpus / "SceneFileFuzz" / "seed.scn") &&
              WriteSectorScene() && Copy(oWork / "Scenes/Sectors.scn", oCorpus / "SceneFileFuzz" / "seed-sectors.scn") &&
              WritePacks(oWork, oCorpus) && WriteImages(oCorpus / "ImageDecodersFuzz") &&
              WriteTextureResources(*pKernel->GetResourceFactory(), oWork, oCorpus / "TextureResourceFilesFuzz") &&
              WriteMeshResources(*pKernel->GetResourceFactory(), oWork, oCorpus / "MeshResourceFilesFuzz") &&
              WriteAnimationFiles(*pKernel->GetResourceFactory(), oWork, oCorpus / "AnimationFilesFuzz") &&
              WriteMaterials(*pKernel->GetResourceFactory(), oWork, oCorpus / "MaterialFileFuzz") &&
              WriteMovies(oCorpus / "MovieStreamFuzz") &&
              WriteFonts(*pKernel->GetResourceFactory(), oWork, oCorpus / "FontFileFuzz") &&
              WriteObjectRecords(*pKernel, oWork, oCorpus / "ObjectRecordFuzz") &&
              WriteAttributeRecord(*pKernel, oCorpus / "ObjectRecordFuzz") &&
              WriteCacheFiles(*pKernel, oWork, oCorpus / "CacheFileFuzz") &&
              WriteSoundFiles(*pKernel, oWork, oCorpus / "SoundFilesFuzz") &&
              WriteHUDTemplate(*pKernel->GetResourceFactory(), oWork, oCorpus / "HUDTemplateFuzz") &&
              WriteEffectFiles(*pKernel->GetResourceFactory(), oWork, oCorpus / "ParticleFilesFuzz") &&
              WriteTerrainFiles(*pKernel->GetResourceFactory(), oWork, oCorpus / "TerrainFilesFuzz");
      bMade = bMade && (Veldra::Fuzzing::ReaderSeeds::WriteAll(oCorpus) || Fail("reader seeds not written"));
      pKernel->SetWillShutdown();
      pKernel->Shutdown();
    }
  }
  std::error_code oError;
  fs::remove_all(oWork, oError);
  return bMade ? 0 : 1;
}
