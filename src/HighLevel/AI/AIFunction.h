#pragma once
// A user function of an AI model: the script that defines it. The record holds one reference on its
// script; copies take their own.

#include "HighLevel/Scripting/Script.h"

namespace Veldra::EngineCore {

class AIFunction {
public:
  AIFunction() : pScript(nullptr) {}
  AIFunction(AIFunction const& other) : pScript(nullptr) { SetScript(other.pScript); }
  AIFunction& operator=(AIFunction const& other) {
    SetScript(other.pScript);
    return *this;
  }
  ~AIFunction() { SetScript(nullptr); }

  Script* GetScript() const { return pScript; }
  // The new script's reference is taken before the old one goes, so setting the held script is safe.
  void SetScript(Script* pNewScript) {
    if (pNewScript) pNewScript->AddRef();
    if (pScript) pScript->Release();
    pScript = pNewScript;
  }

private:
  Script* pScript;  // counted; null when none
};

}  // namespace Veldra::EngineCore
