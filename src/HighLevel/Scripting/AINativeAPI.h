#pragma once
// The table of engine functions handed to native plug-ins, made empty at kernel start (the AI stack
// fills it) and destroyed at shut-down. The native plug-in subsystem gives it its slots.

namespace Veldra::EngineCore {

class AINativeAPI {
public:
  AINativeAPI() = default;
  virtual ~AINativeAPI() = default;
  AINativeAPI(AINativeAPI const&) = delete;
  AINativeAPI& operator=(AINativeAPI const&) = delete;
};

}  // namespace Veldra::EngineCore
