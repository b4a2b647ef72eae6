#include "HighLevel/Scripting/Script.h"

#include "External/Lua50ChunkChecker.h"
#include "External/Lua50ChunkReader.h"
#include "LowLevel/Core/File.h"
#include "LowLevel/Core/KernelSettings.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Resource/ResourceFactory.h"

namespace Veldra::EngineCore {

Script::Script() : Resource(kTypeScript) { SetFlag(kFlagCanBeSaved, true); }

bool Script::Create(Script** ppScript) {
  if (!NewObject(*ppScript)) {
    Log::Error(kLogCategoryNone, "Not enougth memory to allocate script");
    return false;
  }
  return true;
}

bool Script::CreateResource(Resource*& pResource) {
  Script* pScript = nullptr;
  bool bCreated = Create(&pScript);
  pResource = pScript;
  return bCreated;
}

void Script::RegisterResourceKind(ResourceFactory& oFactory) {
  oFactory.RegisterResourceCreator(kTypeScript, &CreateResource);
}

void Script::Release() {
  if (DropReference()) {
    Script* pSelf = this;
    DeleteObject(pSelf);
  }
}

bool Script::Load() {
  String sTextPath, sByteCodePath;
  if (!BuildPathForLoad("lua", sTextPath) || !BuildPathForLoad("lub", sByteCodePath)) return true;
  bool bEditor = KernelSettings::GetMode() == KernelSettings::kModeEditor;
  if (bEditor) LoadText(sTextPath);
  LoadByteCode(sByteCodePath);
  // A chunk the engine cannot run (not a sound Lua 5.0 chunk) is dropped, so that the player
  // compiles the text instead, as it does when there is no chunk. The warning names the script.
  if (!bEditor && HasByteCode() && !IsLoadableChunk(oByteCode)) {
    Log::WarningF(kLogCategoryScripting, "LUA Error ! Unable to load buffer: %s", GetName().GetBuffer());
    oByteCode.Empty();
  }
  if (!bEditor && !HasByteCode()) LoadText(sTextPath);
  return true;
}

bool Script::IsLoadableChunk(Buffer const& oBytes) {
  auto const* pBytes = static_cast<unsigned char const*>(oBytes.GetDataAt(0));
  unsigned int iSize = oBytes.GetDataSize();
  if (!Lua50ChunkReader::IsLua50Chunk(pBytes, iSize)) return false;
  Lua50Function oMain;
  Lua50Fault eFault = Lua50Fault::kNone;
  return Lua50ChunkReader::Read(pBytes, iSize, oMain, eFault) && Lua50ChunkChecker::Check(oMain, eFault);
}

void Script::LoadText(String const& sPath) {
  sText.Empty();
  File oFile;
  // No separators and no skipping: one string read takes the whole file.
  if (!oFile.OpenForLoad(sPath, false, "", false)) return;
  oFile >> sText;
  oFile.Close();
}

bool Script::LoadByteCode(String const& sPath) {
  oByteCode.Empty();
  File oFile;
  if (!oFile.OpenForLoad(sPath, true)) return false;
  oByteCode = oFile.GetStream();
  oFile.Close();
  return true;
}

bool Script::Reload() {
  sText.Empty();
  oByteCode.Empty();
  return Load();
}

bool Script::Save() {
  File oFile;
  if (!OpenForSave(oFile, false)) {
    Log::WarningF(kLogCategoryLoadSave, "Could not save script '%s'", GetName().GetBuffer());
    return false;
  }
  oFile << sText;
  // The text reaches the disk only at Close: a write that fails there keeps the script marked
  // modified and is answered as such, so that the edit is not taken for saved.
  if (!oFile.Close()) return false;
  SetModified(false);
  return true;
}

void Script::SetText(String const& sNewText) {
  sText = sNewText;
  SetModified(true);
}

}  // namespace Veldra::EngineCore
