#pragma once
// A state of an AI model: the scripts of its enter, loop and leave procedures. The record holds one
// reference on each script; copies take their own.

#include "HighLevel/Scripting/Script.h"

namespace Veldra::EngineCore {

class AIState {
public:
  AIState() : aScripts{nullptr, nullptr, nullptr} {}
  AIState(AIState const& other) : aScripts{nullptr, nullptr, nullptr} { *this = other; }
  AIState& operator=(AIState const& other) {
    for (int i = 0; i < 3; ++i) Set(i, other.aScripts[i]);
    return *this;
  }
  ~AIState() {
    for (int i = 0; i < 3; ++i) Set(i, nullptr);
  }

  Script* GetOnEnterScript() const { return aScripts[0]; }
  Script* GetOnLoopScript() const { return aScripts[1]; }
  Script* GetOnLeaveScript() const { return aScripts[2]; }
  void SetOnEnterScript(Script* pScript) { Set(0, pScript); }
  void SetOnLoopScript(Script* pScript) { Set(1, pScript); }
  void SetOnLeaveScript(Script* pScript) { Set(2, pScript); }

private:
  void Set(int i, Script* pScript) {
    if (pScript) pScript->AddRef();
    if (aScripts[i]) aScripts[i]->Release();
    aScripts[i] = pScript;
  }

  Script* aScripts[3];  // enter, loop, leave; counted; null when none
};

}  // namespace Veldra::EngineCore
