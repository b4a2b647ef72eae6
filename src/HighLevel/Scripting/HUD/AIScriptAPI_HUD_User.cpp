// What belongs to a user's interface as a whole: its default font and text shadow colour, the sound
// bank it plays by index, and the mouse cursor.

#include <lua.h>

#include "HighLevel/Hud/HUDTree.h"
#include "HighLevel/Scripting/HUD/AIScriptAPI_HUD_Bindings.h"
#include "HighLevel/Scripting/HUD/AIScriptAPI_HUD_Operations.h"
#include "HighLevel/Scripting/ScriptBinding.h"
#include "LowLevel/Core/Vector2.h"
#include "LowLevel/Graphics/GFXFont.h"
#include "LowLevel/Resource/Resource.h"
#include "LowLevel/Sound/SoundBank.h"

namespace Veldra::EngineCore::HUDBindings {

namespace {

using B = ScriptBinding;

float ReadVolume(lua_State* L, int i) { return HUDOperations::VolumeFromBytes(B::ReadNumber(L, i)); }

// Scripts test these against 1: they answer numbers, not booleans.
int PushFlag(lua_State* L, bool b) {
  B::PushNumber(L, b ? 1.0f : 0.0f);
  return 1;
}

}  // namespace

// An empty name clears the font; a name that finds none keeps the one there.
int SetDefaultFont(lua_State* L) {
  HUDTree* pTree = GetCurrentTree();
  bool bEmpty = false;
  Resource* pFont = pTree ? ReadResource(L, 2, Resource::kTypeFont, bEmpty) : nullptr;
  bool const bDone = HUDOperations::SetDefaultFont(pTree, pFont, bEmpty);
  if (pFont) pFont->Release();
  B::PushBoolean(L, bDone);
  return 1;
}

int GetDefaultFontName(lua_State* L) {
  HUDTree const* pTree = GetCurrentTree();
  return PushResourceName(L, pTree ? pTree->GetDefaultFont() : nullptr);
}

int SetDefaultTextShadowColor(lua_State* L) {
  if (HUDTree* pTree = GetCurrentTree()) pTree->SetDefaultTextShadowColor(ReadByteColor(L, 2));
  return 0;
}

int GetDefaultTextShadowColor(lua_State* L) {
  HUDTree const* pTree = GetCurrentTree();
  if (!pTree) return B::PushZeros(L, 4);
  return PushByteColor(L, pTree->GetDefaultTextShadowColor());
}

// A new bank stops the sounds of the old one; the bank already set stops nothing.
int SetSoundBank(lua_State* L) {
  HUDTree* pTree = GetCurrentTree();
  bool bEmpty = false;
  Resource* pBank = pTree ? ReadResource(L, 2, Resource::kTypeSoundBank, bEmpty) : nullptr;
  bool const bDone = HUDOperations::SetSoundBank(pTree, pBank, bEmpty);
  if (pBank) pBank->Release();
  B::PushBoolean(L, bDone);
  return 1;
}

int GetSoundBankName(lua_State* L) {
  HUDTree const* pTree = GetCurrentTree();
  return PushResourceName(L, pTree ? pTree->GetSoundBank() : nullptr);
}

// A negative index becomes one past every bank's sounds.
int PlaySound(lua_State* L) {
  if (HUDTree* pTree = ReadUserTree(L, 1)) pTree->PlaySound(B::ReadUnsigned(L, 2), ReadVolume(L, 3), B::ReadBoolean(L, 4));
  return 0;
}

int PauseSound(lua_State* L) {
  if (HUDTree* pTree = ReadUserTree(L, 1)) pTree->PauseSound(B::ReadUnsigned(L, 2));
  return 0;
}

int ResumeSound(lua_State* L) {
  if (HUDTree* pTree = ReadUserTree(L, 1)) pTree->ResumeSound(B::ReadUnsigned(L, 2));
  return 0;
}

int StopSound(lua_State* L) {
  if (HUDTree* pTree = ReadUserTree(L, 1)) pTree->StopSound(B::ReadUnsigned(L, 2));
  return 0;
}

int StopAllSounds(lua_State* L) {
  if (HUDTree* pTree = ReadUserTree(L, 1)) pTree->StopAllSounds();
  return 0;
}

int SetSoundVolume(lua_State* L) {
  if (HUDTree* pTree = ReadUserTree(L, 1)) pTree->SetSoundVolume(B::ReadUnsigned(L, 2), ReadVolume(L, 3));
  return 0;
}

int GetSoundPlaybackProgress(lua_State* L) {
  B::PushNumber(L, HUDOperations::GetSoundPlaybackProgress(ReadUserTree(L, 1), B::ReadUnsigned(L, 2)));
  return 1;
}

int IsSoundPlaying(lua_State* L) {
  HUDTree const* pTree = ReadUserTree(L, 1);
  return PushFlag(L, pTree && pTree->IsSoundPlaying(B::ReadUnsigned(L, 2)));
}

int IsSoundPaused(lua_State* L) {
  HUDTree* pTree = ReadUserTree(L, 1);
  return PushFlag(L, pTree && pTree->IsSoundPaused(B::ReadUnsigned(L, 2)));
}

int SetCursorVisible(lua_State* L) {
  if (HUDTree* pTree = ReadUserTree(L, 1)) pTree->SetCursorVisible(B::ReadBoolean(L, 2));
  return 0;
}

// The mouse moves only while the input device runs; the tree then knows a script moved it.
int SetCursorPosition(lua_State* L) {
  HUDOperations::SetCursorPosition(ReadUserTree(L, 1), B::ReadNumber(L, 2), B::ReadNumber(L, 3));
  return 0;
}

int GetCursorPosition(lua_State* L) {
  Vector2 const v = HUDOperations::GetCursorPosition(ReadUserTree(L, 1));
  B::PushNumber(L, v.x);
  B::PushNumber(L, v.y);
  return 2;
}

// Any byte is kept, named shape or not.
int ForceCursorShape(lua_State* L) {
  if (HUDTree* pTree = ReadUserTree(L, 1)) pTree->ForceCursorShape(ReadByte(L, 2));
  return 0;
}

}  // namespace Veldra::EngineCore::HUDBindings
