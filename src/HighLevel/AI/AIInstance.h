#pragma once
// One AI model attached to an object or a user, as far as the AI stack uses it: the instance holds
// one reference on its model. Its variables, states and calls are not here yet.

namespace Veldra::EngineCore {

class AIModel;

class AIInstance {
public:
  AIInstance() : pModel(nullptr) {}
  ~AIInstance() { SetModel(nullptr); }
  AIInstance(AIInstance const&) = delete;
  AIInstance& operator=(AIInstance const&) = delete;

  // Takes a reference on the new model and gives back the one on the old model.
  void SetModel(AIModel* pNewModel);
  AIModel* GetModel() const { return pModel; }

private:
  AIModel* pModel;  // counted
};

}  // namespace Veldra::EngineCore
