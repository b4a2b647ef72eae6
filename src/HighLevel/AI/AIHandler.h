#pragma once
// An event handler of an AI model: the script that defines it. The record holds one reference on
// its script; copies take their own.

#include "HighLevel/Scripting/Script.h"

namespace Veldra::EngineCore {

class AIHandler {
public:
  AIHandler() : pScript(nullptr) {}
  AIHandler(AIHandler const& other) : pScript(nullptr) { SetScript(other.pScript); }
  AIHandler& operator=(AIHandler const& other) {
    SetScript(other.pScript);
    return *this;
  }
  ~AIHandler() { SetScript(nullptr); }

  Script* GetScript() const { return pScript; }
  void SetScript(Script* pNewScript) {
    if (pNewScript) pNewScript->AddRef();
    if (pScript) pScript->Release();
    pScript = pNewScript;
  }

private:
  Script* pScript;  // counted; null when none
};

}  // namespace Veldra::EngineCore
