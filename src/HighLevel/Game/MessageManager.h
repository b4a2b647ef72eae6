#pragma once
// The game's AI message queue, as far as the game uses it today: it is made and destroyed with the
// game, reset, and told when an object goes so that no queued message keeps referring to it. The
// queue, its records and their delivery come with the AI instances.

namespace Veldra::EngineCore {

class Object;

class MessageManager {
public:
  MessageManager() = default;
  MessageManager(MessageManager const&) = delete;
  MessageManager& operator=(MessageManager const&) = delete;

  // Drops every queued, pending and pushed message; none are queued yet.
  void Reset() {}
  // Removes the references to the object from the queues; nothing for null, and none are queued yet.
  void InvalidateObjectReferences(Object const* pObject) {}
};

}  // namespace Veldra::EngineCore
