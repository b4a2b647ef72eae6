#pragma once
// The factory of scene objects, as far as the kernel drives it today: made at kernel start, dumped
// and destroyed at shut-down. It holds no objects yet; the scene subsystem gives it its object pool.

namespace Veldra::EngineCore {

class ObjectFactory {
public:
  // Writes "Object Factory created\n" to the debugger output.
  ObjectFactory();
  // Writes "Object Factory destroyed\n" to the debugger output.
  ~ObjectFactory();
  ObjectFactory(ObjectFactory const&) = delete;
  ObjectFactory& operator=(ObjectFactory const&) = delete;

  // The objects in use, as debug messages (category 1).
  void DumpContent() const;
  unsigned int GetObjectCount() const { return 0; }
};

}  // namespace Veldra::EngineCore
