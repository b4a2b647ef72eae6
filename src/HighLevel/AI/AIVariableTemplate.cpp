/*
 * Adds the designer fields to a value: copying and assigning let AIVariable handle the value first
 * and then copy the descriptive members.
 */
#include "HighLevel/AI/AIVariableTemplate.h"

namespace Veldra::EngineCore {

AIVariableTemplate::AIVariableTemplate() : iDesignerViewType(0), iFlags(0) { Set(0.0f); }

AIVariableTemplate::AIVariableTemplate(AIVariableTemplate const& other)
    : AIVariable(other),
      sDescription(other.sDescription),
      iDesignerViewType(other.iDesignerViewType),
      iFlags(other.iFlags),
      sDesignerViewParams(other.sDesignerViewParams) {}

AIVariableTemplate& AIVariableTemplate::operator=(AIVariableTemplate const& other) {
  AIVariable::operator=(other);
  sDescription = other.sDescription;
  iDesignerViewType = other.iDesignerViewType;
  iFlags = other.iFlags;
  sDesignerViewParams = other.sDesignerViewParams;
  return *this;
}

// Frees the payload before the string members go; the base destructor's own SetType then finds nil
// and returns at once.
AIVariableTemplate::~AIVariableTemplate() { SetType(kTypeNil); }

}  // namespace Veldra::EngineCore
