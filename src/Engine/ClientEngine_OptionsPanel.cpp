// The options and about panels talk to the engine through "VoxOption.*" variables of the panel's
// current player: the engine fills them once the panel's pack has loaded, and reads them back when
// the panel raises one of its two message variables.
//
// The panel's scripts may have put anything into a variable before confirming: a variable of another
// type than the engine wrote is left out as a missing one is, and numbers are cut toward zero and
// kept within what the option can hold, as reading the configuration file would keep them.

#include <cmath>

#include "Cache/CacheManager.h"
#include "Engine/ClientEngine.h"
#include "Engine/OptionsManager.h"
#include "Engine/SystemInfo.h"
#include "HighLevel/AI/AIVariable.h"
#include "HighLevel/Game/Game.h"
#include "HighLevel/Game/GamePlayer.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Graphics/GFXDevice.h"

namespace Veldra::ClientCore {

using EngineCore::AIVariable;
using EngineCore::GamePlayer;
using EngineCore::String;

namespace {

// The panels' texts are written in one language whatever the player's.
char const kPanelLanguage[] = "US";

void SetText(GamePlayer& oPlayer, char const* pName, String const& sValue) {
  if (AIVariable* pVariable = oPlayer.AddEnvironmentVariable(String(pName))) pVariable->Set(sValue);
}

void SetNumber(GamePlayer& oPlayer, char const* pName, int iValue) {
  if (AIVariable* pVariable = oPlayer.AddEnvironmentVariable(String(pName))) pVariable->Set(static_cast<float>(iValue));
}

void SetBoolean(GamePlayer& oPlayer, char const* pName, bool bValue) {
  if (AIVariable* pVariable = oPlayer.AddEnvironmentVariable(String(pName))) pVariable->Set(bValue);
}

// A panel's number cut toward zero; false for a missing variable, one of another type, or a number
// that is no number (NaN). Numbers past the int range become its ends rather than undefined ones.
bool ReadWhole(GamePlayer& oPlayer, char const* pName, int& iValue) {
  AIVariable const* pVariable = oPlayer.GetEnvironmentVariable(String(pName));
  if (!pVariable || pVariable->GetType() != AIVariable::kTypeNumber) return false;
  float const fValue = std::trunc(pVariable->GetNumberValue());
  if (std::isnan(fValue)) return false;
  if (fValue <= -2147483648.0f) iValue = -2147483647 - 1;
  else if (fValue >= 2147483648.0f) iValue = 2147483647;
  else iValue = static_cast<int>(fValue);
  return true;
}

bool ReadBoolean(GamePlayer& oPlayer, char const* pName, bool& bValue) {
  AIVariable const* pVariable = oPlayer.GetEnvironmentVariable(String(pName));
  if (!pVariable || pVariable->GetType() != AIVariable::kTypeBoolean) return false;
  bValue = pVariable->GetBooleanValue();
  return true;
}

// A raised message variable: true once, put down as it is read.
bool TakeMessage(GamePlayer& oPlayer, char const* pName) {
  AIVariable* pVariable = oPlayer.GetEnvironmentVariable(String(pName));
  if (!pVariable || pVariable->GetType() != AIVariable::kTypeBoolean || !pVariable->GetBooleanValue()) return false;
  pVariable->Set(false);
  return true;
}

// A level of 0..iMax, else what the configuration reader replaces it with.
int Level(int iValue, int iMax, int iReplacement) { return (iValue < 0 || iValue > iMax) ? iReplacement : iValue; }

// A sound or music level keeps its sign (muted) within -100..100, else 100 as the reader makes it.
int SoundLevel(int iValue) { return (iValue < -100 || iValue > 100) ? 100 : iValue; }

// A full-screen size within what the option holds; 0 stands for the desktop's.
unsigned short Size(int iValue) {
  return static_cast<unsigned short>(iValue < 0 ? 0 : (iValue > 0xFFFF ? 0xFFFF : iValue));
}

}  // namespace

bool ClientEngine::IsPanel() const { return iClientType == kClientTypeOptions || iClientType == kClientTypeAbout; }

void ClientEngine::WriteOptionsPanelVariables(GamePlayer& oPlayer) {
  SetText(oPlayer, "VoxOption.OS", SystemInfo::GetOSVersion());
  SetText(oPlayer, "VoxOption.Language", String(kPanelLanguage));
  SetText(oPlayer, "VoxOption.Mode", String(iClientType == kClientTypeAbout ? "about" : "options"));
  EngineCore::GFXDevice* pDevice = pKernel ? pKernel->GetGraphicsDevice() : nullptr;
  if (pDevice) SetText(oPlayer, "VoxOption.Video", String(EngineCore::GFXDevice::DetectPrimaryDisplayAdapter()));
  SetText(oPlayer, "VoxOption.Engine", String(kEngineVersion));
  SetText(oPlayer, "VoxOption.Memory", SystemInfo::GetTotalRAM());
  String sProcessor = SystemInfo::GetProcessorType(0);
  sProcessor.TrimLeft(" \t");
  sProcessor.TrimRight(" \t");
  SetText(oPlayer, "VoxOption.Processor", sProcessor);
  if (pOptionsManager) WriteOptionsPanelSettings(oPlayer, pDevice);
  SetBoolean(oPlayer, "VoxOption.Message_QuitOnOK", false);
  SetBoolean(oPlayer, "VoxOption.Message_ClearCacheNow", false);
}

void ClientEngine::WriteOptionsPanelSettings(GamePlayer& oPlayer, EngineCore::GFXDevice const* pDevice) {
  GraphicOptions const& oGraphics = pOptionsManager->GetGraphicOptions();
  bool const bDirect3D = pDevice && pDevice->GetDriver() == EngineCore::GFXDevice::kDriverDirect3D9;
  SetBoolean(oPlayer, "VoxOption.FailSafeForced", bDirect3D || oGraphics.GetForceSoftRender());
  SetNumber(oPlayer, "VoxOption.AALevel", oGraphics.GetAALevel());
  SetNumber(oPlayer, "VoxOption.PostRELevel", oGraphics.GetPostRELevel());
  SetNumber(oPlayer, "VoxOption.ShadowLevel", oGraphics.GetShadowLevel());
  SetNumber(oPlayer, "VoxOption.ReflectLevel", oGraphics.GetReflectLevel());
  SetNumber(oPlayer, "VoxOption.RenderType", pOptionsManager->GetRenderLevel());
  SetNumber(oPlayer, "VoxOption.FullWidth", oGraphics.GetFullWidth());
  SetNumber(oPlayer, "VoxOption.FullHeight", oGraphics.GetFullHeight());
  auto const& aModes = oGraphics.GetDisplayModes();
  for (unsigned int i = 0; i < aModes.GetCount(); ++i) {
    String sName, sMode;
    sName.Format("VoxOption.Res%i", static_cast<int>(i));
    sMode.Format("%ix%i", static_cast<int>(aModes[i].iWidth), static_cast<int>(aModes[i].iHeight));
    SetText(oPlayer, sName.GetBuffer(), sMode);
  }
  SetNumber(oPlayer, "VoxOption.SoundLevel", pOptionsManager->GetSoundOptions().GetSoundLevel());
  SetNumber(oPlayer, "VoxOption.MusicLevel", pOptionsManager->GetSoundOptions().GetMusicLevel());
  SetBoolean(oPlayer, "VoxOption.EmptyCacheOnQuit", pOptionsManager->GetCacheOptions().GetEmptyCacheOnQuit());
}

void ClientEngine::ReadOptionsPanelAnswers() {
  GamePlayer* pPlayer = pGame ? pGame->GetCurrentPlayer() : nullptr;
  if (!IsPanel() || !pCacheManager || !pPlayer) return;
  if (TakeMessage(*pPlayer, "VoxOption.Message_ClearCacheNow")) pCacheManager->CleanCache(true);
  if (!TakeMessage(*pPlayer, "VoxOption.Message_QuitOnOK") || !pOptionsManager) return;

  // Ending the panel is the panel's own affair: the engine only keeps what it confirmed.
  GraphicOptions& oGraphics = pOptionsManager->GetGraphicOptions();
  using G = GraphicOptions;
  int iValue = 0;
  if (ReadWhole(*pPlayer, "VoxOption.FullWidth", iValue)) oGraphics.SetFullWidth(Size(iValue));
  if (ReadWhole(*pPlayer, "VoxOption.FullHeight", iValue)) oGraphics.SetFullHeight(Size(iValue));
  if (ReadWhole(*pPlayer, "VoxOption.RenderType", iValue)) {
    oGraphics.SetRenderLevel(static_cast<G::eRender>(Level(iValue, G::kRenderFull, G::kRenderFull)));
  }
  if (ReadWhole(*pPlayer, "VoxOption.AALevel", iValue)) {
    oGraphics.SetAALevel(static_cast<G::eAA>(Level(iValue, G::kAALevel3, G::kAALevel0)));
  }
  if (ReadWhole(*pPlayer, "VoxOption.ShadowLevel", iValue)) {
    oGraphics.SetShadowLevel(static_cast<G::eShadow>(Level(iValue, G::kShadowOn, G::kShadowOff)));
  }
  if (ReadWhole(*pPlayer, "VoxOption.PostRELevel", iValue)) {
    oGraphics.SetPostRELevel(static_cast<G::ePostRE>(Level(iValue, G::kPostREOn, G::kPostREOff)));
  }
  if (ReadWhole(*pPlayer, "VoxOption.ReflectLevel", iValue)) {
    oGraphics.SetReflectLevel(static_cast<G::eReflection>(Level(iValue, G::kReflectionOn, G::kReflectionOff)));
  }
  SoundOptions& oSound = pOptionsManager->GetSoundOptions();
  if (ReadWhole(*pPlayer, "VoxOption.MusicLevel", iValue)) oSound.SetMusicLevel(SoundLevel(iValue));
  if (ReadWhole(*pPlayer, "VoxOption.SoundLevel", iValue)) oSound.SetSoundLevel(SoundLevel(iValue));
  bool bValue = false;
  if (ReadBoolean(*pPlayer, "VoxOption.EmptyCacheOnQuit", bValue)) {
    pOptionsManager->GetCacheOptions().SetEmptyCacheOnQuit(bValue);
  }
  pOptionsManager->SaveRegistryState(String(), true);
}

}  // namespace Veldra::ClientCore
