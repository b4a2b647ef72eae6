#pragma once
// One user of a multiplayer session as the client keeps it: the game it plays, the player the game
// made for it when it is remote, the scene it is in, whether it has left, and its incoming voice.
//
// The voice: each voice frame of the user goes into the user's own sound stream, which the sound
// device's converter thread decodes and mixes with the other voices. The frame's format opens the
// stream; a frame of another frequency or channel count opens it afresh. Each later frame also pans
// the voice by where the user's sound source is from the current player's listener. Frame thread.

#include "LowLevel/Core/Buffer.h"

namespace Veldra::EngineCore {
class Game;
class GamePlayer;
class SNDStream;
}  // namespace Veldra::EngineCore

namespace Veldra::ClientCore {

class GameUser {
public:
  GameUser() = default;
  // Destroys the voice stream.
  ~GameUser();
  GameUser(GameUser const&) = delete;
  GameUser& operator=(GameUser const&) = delete;

  EngineCore::Game* pGame = nullptr;
  EngineCore::GamePlayer* pPlayer = nullptr;  // the game's; null for the local user
  unsigned int iUserID = 0;
  unsigned int iSceneID = 0;
  unsigned char iRemoved = 0;  // set by the session code when the user has left
  EngineCore::Buffer oStreamBuffer;
  EngineCore::SNDStream* pStream = nullptr;  // owned
};

// Plays iSize bytes of the user's voice (the sound device's voice ADPCM) at the frequency and channel
// count of their frame. Nothing for empty data, a format of 0 Hz or no channel, or without a sound
// device. Panning: both gains are 1 unless the sender's player has a sound source object and the
// current player a listener (its sound source object, else its active or main camera); then the voice
// fades with distance by the current player's reference distance and rolloff factor and turns towards
// the side of the listener's x axis the sender is on, neither gain below 0.2.
void PlayUserAudioStream(GameUser* pUser, void const* pData, unsigned int iSize, unsigned int iFrequency,
                         unsigned int iChannelCount);
// Destroys the user's voice stream and lets go of the buffer kept beside it.
void ReleaseUserAudioStream(GameUser* pUser);

}  // namespace Veldra::ClientCore
