#pragma once
// A variable declared by an AI model: its type and the value every instance starts with (the template
// is that value: an AIVariable), with the designer's description and display hints, which the engine
// only stores and copies. The variable's name is its key in the model's table.

#include "HighLevel/AI/AIVariable.h"
#include "LowLevel/Core/String.h"

namespace Veldra::EngineCore {

class AIModel;

class AIVariableTemplate : public AIVariable {
public:
  enum Flags : unsigned char {
    kFlagHiddenFromDesigners = 0x01,
  };

  // The number 0, exposed to designers, view type 0, no description nor parameters.
  AIVariableTemplate();
  // Deep copies of the value (as AIVariable copies) and the designer fields.
  AIVariableTemplate(AIVariableTemplate const& other);
  AIVariableTemplate& operator=(AIVariableTemplate const& other);
  // The value back to nil (its payload freed), then both strings.
  ~AIVariableTemplate();

  String const& GetDescription() const { return sDescription; }
  unsigned char GetDesignerViewType() const { return iDesignerViewType; }
  String const& GetDesignerViewParams() const { return sDesignerViewParams; }
  bool IsExposedToDesigners() const { return (iFlags & kFlagHiddenFromDesigners) == 0; }

protected:
  friend class AIModel;

  void SetDescription(String const& sText) { sDescription = sText; }
  void SetDesignerViewType(unsigned char iType) { iDesignerViewType = iType; }
  void SetDesignerViewParams(String const& sParams) { sDesignerViewParams = sParams; }
  void SetExposedToDesigners(bool bExposed) {
    iFlags = bExposed ? (iFlags & ~kFlagHiddenFromDesigners) : (iFlags | kFlagHiddenFromDesigners);
  }
  // The whole flag byte, as a file stores it.
  unsigned char GetFlags() const { return iFlags; }
  void SetFlags(unsigned char iNewFlags) { iFlags = iNewFlags; }

private:
  String sDescription;
  unsigned char iDesignerViewType;  // a display hint for authoring tools
  unsigned char iFlags;
  String sDesignerViewParams;
};

}  // namespace Veldra::EngineCore
