// The AI models' variables: "variable MODEL NAME number|boolean VALUE". The models themselves come
// from the script files' names (<model>_Handler_<handler>.lua).

#include "VoxDemo.h"

namespace VoxDemo {
namespace {

bool VariableLine(Build& oBuild, Line const& oLine) {
  // The count test comes before the lookup below because operator[] would insert an empty entry
  // for an unknown model.
  if (oLine.Size() != 5 || !oBuild.oAIModels.count(oLine[1])) return oBuild.Bad(oLine, "variable MODEL NAME number|boolean VALUE");
  AIModel* pModel = oBuild.oAIModels[oLine[1]];
  unsigned int i = 0;
  // The setters below address a variable by index, so the name just added is looked up again to
  // get i.
  if (!pModel->AddVariable(oLine[2].c_str()) || !pModel->GetVariableIndex(oLine[2].c_str(), i)) {
    return oBuild.Bad(oLine, "the variable is refused");
  }
  float fValue = 0.0f;
  // A number that does not parse, as in "number abc", falls through to the last branch and is
  // reported there.
  if (oLine[3] == "number" && Numbers(oLine, 4, 1, &fValue)) {
    pModel->SetVariableType(i, AIVariable::kTypeNumber);
    pModel->SetVariableNumberInitValue(i, fValue);
  } else if (oLine[3] == "boolean" && (oLine[4] == "true" || oLine[4] == "false")) {
    pModel->SetVariableType(i, AIVariable::kTypeBoolean);
    pModel->SetVariableBooleanInitValue(i, oLine[4] == "true");
  } else {
    return oBuild.Bad(oLine, "a variable is a number or a boolean (true or false)");
  }
  return true;
}

LineKinds::Registration const oKinds({
    {"variable", Phase::kAIModels, &VariableLine},
});

}  // namespace
}  // namespace VoxDemo
