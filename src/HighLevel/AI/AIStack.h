#pragma once
// The script engine of one game, as far as the AI instances call into it today: which models are
// registered, which instance a call is made for, and the call of a model's script function. The
// script state itself is not here yet: until it is, a call runs whatever function the host or a
// test installed with SetCallFunction, and answers false (nothing ran) when none is installed.
//
// Main thread only.

#include "LowLevel/Core/Array.h"
#include "LowLevel/Core/PointerHashTable.h"
#include "LowLevel/Core/String.h"

namespace Veldra::EngineCore {

class AIInstance;
class AIModel;
class AIVariable;

class AIStack {
public:
  // What a call into a script function runs while there is no script state: the namespaces, the
  // model's table, the function, the arguments. True when the function ran without error.
  using CallFunctionCallback = bool (*)(Array<String> const& aNamespaces, char const* pTable, char const* pFunction,
                                        unsigned int iArgumentCount, AIVariable const* pArguments);

  AIStack() : pCurrentInstance(nullptr) {}
  // Gives back the reference held on every registered model.
  ~AIStack() { UnregisterAllAIModels(); }
  AIStack(AIStack const&) = delete;
  AIStack& operator=(AIStack const&) = delete;

  // Keeps the instance as the one the calls are made for.
  void SetupAIInstance(AIInstance* pInstance) { pCurrentInstance = pInstance; }
  AIInstance* GetAIInstance() const { return pCurrentInstance; }

  bool CallFunction(Array<String> const& aNamespaces, char const* pTable, char const* pFunction,
                    unsigned int iArgumentCount, AIVariable const* pArguments) {
    return CallFunction_Lua(aNamespaces, pTable, pFunction, iArgumentCount, pArguments);
  }

  bool RegisterAIModel(AIModel* pModel) { return RegisterAIModel_Lua(pModel); }
  void UnregisterAIModel(AIModel* pModel);
  void UnregisterAllAIModels();
  bool IsAIModelRegistered(AIModel const* pModel) const { return oRegisteredModels.Contains(pModel); }

  // Process-wide; null removes it.
  static void SetCallFunction(CallFunctionCallback pCallback) { pCallFunction = pCallback; }

private:
  friend class AIInstance;

  // Keeps one reference on the model; false for null or a model registered already.
  bool RegisterAIModel_Lua(AIModel* pModel);
  bool CallFunction_Lua(Array<String> const& aNamespaces, char const* pTable, char const* pFunction,
                        unsigned int iArgumentCount, AIVariable const* pArguments);

  static CallFunctionCallback pCallFunction;

  AIInstance* pCurrentInstance;  // the instance prepared last; not owned
  PointerHashTable<AIModel*, kMemoryCategoryAI> oRegisteredModels;  // one reference each
};

}  // namespace Veldra::EngineCore
