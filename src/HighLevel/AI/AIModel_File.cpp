// The ".aim" file: the resource header, then the model word (version 4 on), then each member table as
// a u32 count followed by one section per entry (u32 byte count, then the entry), so that fields added
// by later versions are skipped. Save writes version 9.
//
//   versions 5 to 9: variables, functions, states, the initial state name, handlers
//     variable: name, u32 type, description, value by type, then (7 on) u8 view type, u8 flags,
//               view parameters. Values: number f32; string; boolean u8; table (6 on) u32 n and n
//               sections of one AIVariable record each; hash table u32 0 (never its content); XML
//               (8 on) its text; nil and object nothing.
//     function: name.   state: name, then (9 on) u8 empty flags.   handler: name, u8 flags.
//   versions 1 to 4 (two lists, base and meta, read into the same tables, base first):
//     base variables, base functions, base states, the initial state name, meta variables, meta
//     functions, meta handlers; a variable carries an unused byte after its description and stores
//     values of numbers, strings and booleans only; functions, states and handlers carry unused texts
//     below version 2; handler flags start with version 3 (before: custom unless the name is reserved).
//
// Each member's script is found by name: "<model>_Function_<name>" and the others; files below
// version 5 name them "<model>_BaseFunction_<name>", "<model>_MetaFunction_<name>",
// "<model>_MetaHandler_<name>" and "<model>_BaseState_<name>_onEnter" (onLoop, onLeave).
//
// Counts come from the file: a count that the bytes left cannot hold, or a section that runs past the
// data, marks the file as damaged and the load is refused, so that no count drives a huge reservation
// and no entry is read from past the end (where the stream would hand back zeros).

#include "HighLevel/AI/AIModel.h"
#include "HighLevel/Scripting/Script.h"
#include "HighLevel/Xml/XMLObject.h"
#include "LowLevel/Core/File.h"
#include "LowLevel/Core/KernelSettings.h"
#include "LowLevel/Core/Log.h"

namespace Veldra::EngineCore {

namespace {

// The smallest entry section: its byte count and an empty name's count.
constexpr unsigned int kSmallestEntrySection = 8;
// The smallest table element: its byte count and a type byte.
constexpr unsigned int kSmallestElementSection = 5;

// False when the count is missing or more entries than the bytes left can hold.
bool ReadCount(File& oFile, unsigned int iSmallestEntry, unsigned int& iCount) {
  iCount = 0;
  if (oFile.GetBytesLeftInFile() < 4) return false;
  oFile >> iCount;
  return iCount <= oFile.GetBytesLeftInFile() / iSmallestEntry;
}

// Opens the next entry's section; false (nothing left open) when it is missing or runs past the data.
bool BeginEntry(File& oFile) {
  if (oFile.GetBytesLeftInFile() < 4) return false;
  oFile.BeginReadSection();
  if (oFile.GetCurrentSectionSize() <= oFile.GetBytesLeftInFile()) return true;
  oFile.EndReadSection();
  return false;
}

String ReadString(File& oFile) {
  String sValue;
  oFile >> sValue;
  return sValue;
}

AIVariable::Type ToVariableType(unsigned int iStoredType) {
  // A number that names no type is damage: the value is nil.
  return iStoredType <= AIVariable::kTypeXML ? static_cast<AIVariable::Type>(iStoredType) : AIVariable::kTypeNil;
}

}  // namespace

// Load and save ---------------------------------------------------------------------------------------------

bool AIModel::Load() {
  File oFile;
  unsigned char iVersion = 0;
  if (!OpenForLoadAndCheckHeader(oFile, iVersion, kCurrentVersion)) return false;

  bool bSound = true;
  if (iVersion >= 4) {
    bSound = oFile.GetBytesLeftInFile() >= 4;
    if (bSound) oFile >> iModelWord;
  }
  if (iVersion >= 5) {
    bSound = bSound && LoadVariables(oFile, iVersion) && LoadFunctions(oFile, iVersion) &&
             LoadStates(oFile, iVersion) && LoadHandlers(oFile, iVersion);
  } else {
    bSound = bSound && LoadBaseVariables(oFile, iVersion) && LoadBaseFunctions(oFile, iVersion) &&
             LoadBaseStates(oFile, iVersion) && LoadMetaVariables(oFile, iVersion) &&
             LoadMetaFunctions(oFile, iVersion) && LoadMetaHandlers(oFile, iVersion);
  }
  oFile.Close();
  if (!bSound) {
    EmptyMembers();
    SetModified(false);
    Log::WarningF(kLogCategoryLoadSave, "Trying to load corrupted resource file '%s'", GetName().GetBuffer());
    return false;
  }
  SetModified(false);

  // An editor writes a legacy model back at once in the current layout.
  if (iVersion < 5 && KernelSettings::GetMode() == KernelSettings::kModeEditor) {
    SetModified(true);
    Save();
  }
  return true;
}

bool AIModel::Save() {
  Optimize();
  File oFile;
  if (!OpenForSaveAndSaveHeader(oFile, kCurrentVersion)) return false;
  oFile << iModelWord;
  SaveVariables(oFile);
  SaveFunctions(oFile);
  SaveStates(oFile);
  SaveHandlers(oFile);
  // The file is written at Close: a failed write leaves the model modified and answers false, so
  // that the edits are not taken for saved.
  if (!oFile.Close()) return false;
  SetModified(false);
  return true;
}

// Variables -------------------------------------------------------------------------------------------------

bool AIModel::LoadVariables(File& oFile, unsigned char iVersion) { return LoadVariableTable(oFile, iVersion, false); }
bool AIModel::LoadBaseVariables(File& oFile, unsigned char iVersion) { return LoadVariableTable(oFile, iVersion, true); }
bool AIModel::LoadMetaVariables(File& oFile, unsigned char iVersion) { return LoadVariableTable(oFile, iVersion, true); }

// Adds to the table without emptying it: base and meta variables share it, and a name already there
// (a meta variable named as a base one) is skipped with the rest of its section.
bool AIModel::LoadVariableTable(File& oFile, unsigned char iVersion, bool bLegacy) {
  unsigned int iCount = 0;
  if (!ReadCount(oFile, kSmallestEntrySection, iCount)) return false;
  if (!bLegacy) oVariables.Reserve(iCount);
  for (unsigned int i = 0; i < iCount; ++i) {
    if (!BeginEntry(oFile)) return false;
    String sName = ReadString(oFile);
    bool bSound = true;
    if (oVariables.AddEmpty(sName)) {
      AIVariableTemplate& oTemplate = *oVariables.Get(sName);
      unsigned int iType = 0;
      oFile >> iType;
      String sDescription = ReadString(oFile);
      oTemplate.SetType(ToVariableType(iType));
      oTemplate.SetDescription(sDescription);
      if (bLegacy) {
        unsigned char iUnused = 0;
        oFile >> iUnused;
        LoadLegacyVariableValue(oFile, oTemplate);
      } else {
        bSound = LoadVariableValue(oFile, iVersion, oTemplate);
      }
    }
    oFile.EndReadSection();
    if (!bSound) return false;
  }
  return true;
}

bool AIModel::LoadVariableValue(File& oFile, unsigned char iVersion, AIVariableTemplate& oTemplate) const {
  switch (oTemplate.GetType()) {
    case AIVariable::kTypeNumber:
    case AIVariable::kTypeString:
    case AIVariable::kTypeBoolean: LoadLegacyVariableValue(oFile, oTemplate); break;
    case AIVariable::kTypeTable: {
      // Table contents are stored from version 6 on; before, a table starts empty.
      if (iVersion < 6) break;
      unsigned int iCount = 0;
      if (!ReadCount(oFile, kSmallestElementSection, iCount)) return false;
      Array<AIVariable>* pTable = oTemplate.GetTableValue();
      if (pTable) pTable->Reserve(iCount);
      for (unsigned int i = 0; i < iCount; ++i) {
        if (!BeginEntry(oFile)) return false;
        if (pTable) {
          unsigned int iIndex = pTable->AddEmpty(1, true);
          if (iIndex != Array<AIVariable>::kInvalidIndex) (*pTable)[iIndex].Load(oFile);
        }
        oFile.EndReadSection();
      }
      break;
    }
    case AIVariable::kTypeHashTable: {
      // Hash tables are not kept in files: the word is always 0 and the value starts empty.
      unsigned int iUnused = 0;
      oFile >> iUnused;
      break;
    }
    case AIVariable::kTypeXML: {
      if (iVersion < 8) break;
      String sText = ReadString(oFile);
      if (!sText.IsEmpty() && oTemplate.GetXMLValue()) oTemplate.GetXMLValue()->CreateFromStoredText(sText.GetBuffer());
      break;
    }
    default: break;  // nil; an object reference is not stored and reads as the null object
  }
  if (iVersion >= 7) {
    unsigned char iViewType = 0, iFlags = 0;
    oFile >> iViewType >> iFlags;
    oTemplate.SetDesignerViewType(iViewType);
    oTemplate.SetFlags(iFlags);
    oTemplate.SetDesignerViewParams(ReadString(oFile));
  }
  return true;
}

// Numbers, texts and booleans: the only values the legacy layout stores, stored the same way since.
void AIModel::LoadLegacyVariableValue(File& oFile, AIVariableTemplate& oTemplate) const {
  switch (oTemplate.GetType()) {
    case AIVariable::kTypeNumber: {
      float fValue = 0.0f;
      oFile >> fValue;
      oTemplate.Set(fValue);
      break;
    }
    case AIVariable::kTypeString: oTemplate.SetStringValue(ReadString(oFile)); break;
    case AIVariable::kTypeBoolean: {
      unsigned char iValue = 0;
      oFile >> iValue;
      oTemplate.Set(iValue != 0);
      break;
    }
    default: break;  // the legacy layout stores no other value
  }
}

bool AIModel::SaveVariables(File& oFile) const {
  oFile << oVariables.GetCount();
  for (unsigned int i = 0; i < oVariables.GetCount(); ++i) {
    AIVariableTemplate const& oTemplate = *oVariables.GetAt(i);
    oFile.BeginWriteSection();
    oFile << *oVariables.GetKeyAt(i);
    oFile << static_cast<unsigned int>(oTemplate.GetType());
    oFile << oTemplate.GetDescription();
    SaveVariableValue(oFile, oTemplate);
    oFile << oTemplate.GetDesignerViewType() << oTemplate.GetFlags();
    oFile << oTemplate.GetDesignerViewParams();
    oFile.EndWriteSection();
  }
  return true;
}

void AIModel::SaveVariableValue(File& oFile, AIVariableTemplate const& oTemplate) const {
  switch (oTemplate.GetType()) {
    case AIVariable::kTypeNumber: oFile << oTemplate.GetNumberValue(); break;
    case AIVariable::kTypeString: oFile << oTemplate.GetStringValue(); break;
    case AIVariable::kTypeBoolean: oFile << static_cast<unsigned char>(oTemplate.GetBooleanValue() ? 1 : 0); break;
    case AIVariable::kTypeTable: {
      Array<AIVariable> const* pTable = oTemplate.GetTableValue();
      unsigned int iCount = pTable ? pTable->GetCount() : 0;
      oFile << iCount;
      for (unsigned int i = 0; i < iCount; ++i) {
        oFile.BeginWriteSection();
        (*pTable)[i].Save(oFile);
        oFile.EndWriteSection();
      }
      break;
    }
    case AIVariable::kTypeHashTable: oFile << 0u; break;
    case AIVariable::kTypeXML: {
      String sText;
      if (XMLObject const* pXML = oTemplate.GetXMLValue()) pXML->DumpToStoredText(sText);
      oFile << sText;
      break;
    }
    default: break;
  }
}

// Functions -------------------------------------------------------------------------------------------------

bool AIModel::LoadFunctions(File& oFile, unsigned char iVersion) {
  unsigned int iCount = 0;
  if (!ReadCount(oFile, kSmallestEntrySection, iCount)) return false;
  RemoveAllFunctions();
  oFunctions.Reserve(iCount);
  for (unsigned int i = 0; i < iCount; ++i) {
    if (!BeginEntry(oFile)) return false;
    String sName = ReadString(oFile);
    if (!oFunctions.Contains(sName)) {
      Script* pScript = GetMemberScript(BuildScriptName("%s_Function_%s", sName));
      AdoptLoadedFunction(sName, pScript);
    }
    oFile.EndReadSection();
  }
  return true;
}

// Functions of the older layouts, whose scripts were named with another word ("BaseFunction",
// "MetaFunction"): each is kept under the current name. After the name, an unused byte and (below
// version 2) an unused text may follow; the section's end skips them.
bool AIModel::LoadLegacyFunctions(File& oFile, char const* pLegacyFormat) {
  unsigned int iCount = 0;
  if (!ReadCount(oFile, kSmallestEntrySection, iCount)) return false;
  for (unsigned int i = 0; i < iCount; ++i) {
    if (!BeginEntry(oFile)) return false;
    String sName = ReadString(oFile);
    if (!oFunctions.Contains(sName)) {
      Script* pScript =
          GetLegacyMemberScript(BuildScriptName(pLegacyFormat, sName), BuildScriptName("%s_Function_%s", sName));
      AdoptLoadedFunction(sName, pScript);
    }
    oFile.EndReadSection();
  }
  return true;
}

bool AIModel::LoadBaseFunctions(File& oFile, unsigned char iVersion) {
  return LoadLegacyFunctions(oFile, "%s_BaseFunction_%s");
}

bool AIModel::LoadMetaFunctions(File& oFile, unsigned char iVersion) {
  return LoadLegacyFunctions(oFile, "%s_MetaFunction_%s");
}

bool AIModel::SaveFunctions(File& oFile) const {
  oFile << oFunctions.GetCount();
  for (unsigned int i = 0; i < oFunctions.GetCount(); ++i) {
    oFile.BeginWriteSection();
    oFile << *oFunctions.GetKeyAt(i);
    oFile.EndWriteSection();
  }
  return true;
}

// States ----------------------------------------------------------------------------------------------------

void AIModel::LoadInitialStateName(File& oFile) {
  oFile >> sInitialStateName;
  if (!oStates.Contains(sInitialStateName)) sInitialStateName.Empty();
}

bool AIModel::LoadStates(File& oFile, unsigned char iVersion) {
  unsigned int iCount = 0;
  if (!ReadCount(oFile, kSmallestEntrySection, iCount)) return false;
  RemoveAllStates();
  oStates.Reserve(iCount);
  for (unsigned int i = 0; i < iCount; ++i) {
    if (!BeginEntry(oFile)) return false;
    String sName = ReadString(oFile);
    unsigned char iFlags = 0;
    if (iVersion >= 9) oFile >> iFlags;
    if (!oStates.Contains(sName)) {
      Script* aScripts[3] = {GetMemberScript(BuildScriptName("%s_State_%s_onEnter", sName)),
                             GetMemberScript(BuildScriptName("%s_State_%s_onLoop", sName)),
                             GetMemberScript(BuildScriptName("%s_State_%s_onLeave", sName))};
      if (oStates.AddEmpty(sName)) {
        AIState* pState = oStates.Get(sName);
        pState->SetOnEnterScript(aScripts[0]);
        pState->SetOnLoopScript(aScripts[1]);
        pState->SetOnLeaveScript(aScripts[2]);
        pState->SetFlags(iFlags);
      }
      for (Script* pScript : aScripts) {
        if (pScript) pScript->Release();
      }
    }
    oFile.EndReadSection();
  }
  LoadInitialStateName(oFile);
  return true;
}

bool AIModel::LoadBaseStates(File& oFile, unsigned char iVersion) {
  unsigned int iCount = 0;
  if (!ReadCount(oFile, kSmallestEntrySection, iCount)) return false;
  for (unsigned int i = 0; i < iCount; ++i) {
    if (!BeginEntry(oFile)) return false;
    String sName = ReadString(oFile);
    if (!oStates.Contains(sName)) {
      Script* aScripts[3] = {
          GetLegacyMemberScript(BuildScriptName("%s_BaseState_%s_onEnter", sName),
                                BuildScriptName("%s_State_%s_onEnter", sName)),
          GetLegacyMemberScript(BuildScriptName("%s_BaseState_%s_onLoop", sName),
                                BuildScriptName("%s_State_%s_onLoop", sName)),
          GetLegacyMemberScript(BuildScriptName("%s_BaseState_%s_onLeave", sName),
                                BuildScriptName("%s_State_%s_onLeave", sName)),
      };
      if (oStates.AddEmpty(sName)) {
        AIState* pState = oStates.Get(sName);
        pState->SetOnEnterScript(aScripts[0]);
        pState->SetOnLoopScript(aScripts[1]);
        pState->SetOnLeaveScript(aScripts[2]);
      }
      for (Script* pScript : aScripts) {
        if (pScript) pScript->Release();
      }
    }
    oFile.EndReadSection();  // below version 2 four unused texts follow the name
  }
  LoadInitialStateName(oFile);
  return true;
}

bool AIModel::SaveStates(File& oFile) const {
  oFile << oStates.GetCount();
  for (unsigned int i = 0; i < oStates.GetCount(); ++i) {
    oFile.BeginWriteSection();
    oFile << *oStates.GetKeyAt(i);
    oFile << oStates.GetAt(i)->GetFlags();
    oFile.EndWriteSection();
  }
  oFile << sInitialStateName;
  return true;
}

// Handlers --------------------------------------------------------------------------------------------------

// A member read from a file: the entry takes the script's reference (the one handed back by the
// look-up is released here, made or not).
void AIModel::AdoptLoadedHandler(String const& sName, Script* pScript, unsigned char iFlags) {
  if (oHandlers.AddEmpty(sName)) {
    AIHandler* pHandler = oHandlers.Get(sName);
    pHandler->SetScript(pScript);
    pHandler->SetFlags(iFlags);
  }
  if (pScript) pScript->Release();
}

void AIModel::AdoptLoadedFunction(String const& sName, Script* pScript) {
  if (oFunctions.AddEmpty(sName)) oFunctions.Get(sName)->SetScript(pScript);
  if (pScript) pScript->Release();
}

bool AIModel::LoadHandlers(File& oFile, unsigned char iVersion) {
  unsigned int iCount = 0;
  if (!ReadCount(oFile, kSmallestEntrySection, iCount)) return false;
  RemoveAllHandlers();
  oHandlers.Reserve(iCount);
  for (unsigned int i = 0; i < iCount; ++i) {
    if (!BeginEntry(oFile)) return false;
    String sName = ReadString(oFile);
    unsigned char iFlags = 0;
    oFile >> iFlags;
    if (!oHandlers.Contains(sName)) {
      Script* pScript = GetMemberScript(BuildScriptName("%s_Handler_%s", sName));
      AdoptLoadedHandler(sName, pScript, iFlags);
    }
    oFile.EndReadSection();
  }
  return true;
}

bool AIModel::LoadMetaHandlers(File& oFile, unsigned char iVersion) {
  unsigned int iCount = 0;
  if (!ReadCount(oFile, kSmallestEntrySection, iCount)) return false;
  for (unsigned int i = 0; i < iCount; ++i) {
    if (!BeginEntry(oFile)) return false;
    String sName = ReadString(oFile);
    unsigned char iFlags = 0;
    if (iVersion < 2) ReadString(oFile);
    if (iVersion >= 3) {
      oFile >> iFlags;
    } else if (IsValidCustomHandlerName(sName)) {
      // Before handler flags were stored, a handler was the game's own exactly when its name is not
      // one of the engine's events.
      iFlags = AIHandler::kFlagCustom;
    }
    if (!oHandlers.Contains(sName)) {
      Script* pScript = GetLegacyMemberScript(BuildScriptName("%s_MetaHandler_%s", sName),
                                              BuildScriptName("%s_Handler_%s", sName));
      AdoptLoadedHandler(sName, pScript, iFlags);
    }
    oFile.EndReadSection();
  }
  return true;
}

bool AIModel::SaveHandlers(File& oFile) const {
  oFile << oHandlers.GetCount();
  for (unsigned int i = 0; i < oHandlers.GetCount(); ++i) {
    oFile.BeginWriteSection();
    oFile << *oHandlers.GetKeyAt(i);
    oFile << oHandlers.GetAt(i)->GetFlags();
    oFile.EndWriteSection();
  }
  return true;
}

}  // namespace Veldra::EngineCore
