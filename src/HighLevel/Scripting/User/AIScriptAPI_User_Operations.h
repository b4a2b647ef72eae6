#pragma once
// What the `user` package does with a game user, once for both of its callers: the script bindings
// and the native plug-in callbacks read their arguments their own way and then call these.

#include "LowLevel/Core/String.h"

namespace Veldra::EngineCore {

class GamePlayer;
class MessageManager;
class Object;

namespace UserOperations {

// The name of the user's current scene among the running game's referenced scenes; "" for no user,
// no scene and an unnamed one.
String GetSceneName(GamePlayer const* pUser);

// One user event: its name first, then its values in order, then sent now or after a delay through
// the running game's messages. Nothing is pushed or sent when there is no user or no running game.
class Event {
public:
  Event(GamePlayer* pUser, char const* pName);

  bool IsOpen() const { return pManager != nullptr; }

  void PushNil();
  void PushBoolean(bool b);
  void PushNumber(float f);
  // A null text is the empty text.
  void PushText(char const* pText);
  // Only object handles carry an item into an event: null (another kind, no entry) is skipped with
  // a warning.
  void PushObject(Object* pObject);
  // A value of a type events cannot carry: skipped with a warning.
  void SkipUnsupported();

  void Send(char const* pModel);
  void Post(char const* pModel, float fDelay);

private:
  GamePlayer* pUser;
  MessageManager* pManager;
};

}  // namespace UserOperations
}  // namespace Veldra::EngineCore
