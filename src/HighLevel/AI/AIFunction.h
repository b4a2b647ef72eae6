#pragma once
// A user function of an AI model: the script resource that holds its body. The function's name is its
// key in the model's table.
//
// The record holds one reference on its script, and so does every copy: assignment takes its own, so
// a table that copies or drops records releases each reference exactly once.

namespace Veldra::EngineCore {

class AIModel;
class Script;

class AIFunction {
public:
  AIFunction() : pScript(nullptr) {}
  AIFunction(AIFunction const& other);
  AIFunction& operator=(AIFunction const& other);
  ~AIFunction();

  Script* GetScript() const { return pScript; }

private:
  friend class AIModel;

  // The record's reference moves to the new script (null: none); the script already held stays.
  void SetScript(Script* pNewScript);

  Script* pScript;  // one reference held; null when none
};

}  // namespace Veldra::EngineCore
