#pragma once
// What the AI model tests share: a fixture with a kernel factory that makes scripts and AI models over a
// fresh work folder (warnings recorded, every block given back), a writer of hand-made ".aim" files and
// script files, and a model class that opens the protected members to the tests.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "HighLevel/AI/AIModel.h"
#include "HighLevel/Scripting/Script.h"
#include "LowLevel/Resource/TestKinds.h"

namespace Veldra::EngineCore::AIModelTesting {

// Little-endian file bytes in the stream's forms: strings as a u32 count and the characters,
// sections as a u32 byte count and their content.
class Bytes {
public:
  Bytes& U8(unsigned char iValue) {
    sData += static_cast<char>(iValue);
    return *this;
  }
  Bytes& U32(unsigned int iValue) {
    for (int i = 0; i < 4; ++i) sData += static_cast<char>((iValue >> (8 * i)) & 0xFF);
    return *this;
  }
  Bytes& F32(float fValue) {
    unsigned int iBits;
    std::memcpy(&iBits, &fValue, 4);
    return U32(iBits);
  }
  Bytes& Str(std::string const& sText) {
    U32(static_cast<unsigned int>(sText.size()));
    sData += sText;
    return *this;
  }
  Bytes& Section(Bytes const& oContent) {
    U32(static_cast<unsigned int>(oContent.sData.size()));
    sData += oContent.sData;
    return *this;
  }
  Bytes& Raw(std::string const& sBytes) {
    sData += sBytes;
    return *this;
  }
  // The resource header of an AI model file.
  static Bytes Header(unsigned char iVersion) { return Bytes().Str("AIM").U8(iVersion); }

  std::string sData;
};

using NamedFlags = std::vector<std::pair<std::string, unsigned char>>;

// A current-version file without variables: functions, states (name and empty flags), the initial
// state name, handlers (name and flags).
inline Bytes ModelFile(std::vector<std::string> const& aFunctions, NamedFlags const& aStates,
                       std::string const& sInitialState, NamedFlags const& aHandlers, unsigned int iWord = 0) {
  Bytes oBytes = Bytes::Header(9);
  oBytes.U32(iWord).U32(0).U32(static_cast<unsigned int>(aFunctions.size()));
  for (std::string const& sName : aFunctions) oBytes.Section(Bytes().Str(sName));
  oBytes.U32(static_cast<unsigned int>(aStates.size()));
  for (auto const& [sName, iFlags] : aStates) oBytes.Section(Bytes().Str(sName).U8(iFlags));
  oBytes.Str(sInitialState).U32(static_cast<unsigned int>(aHandlers.size()));
  for (auto const& [sName, iFlags] : aHandlers) oBytes.Section(Bytes().Str(sName).U8(iFlags));
  return oBytes;
}

// A model whose protected members the tests reach; made on the stack or by NewObject.
class OpenModel : public AIModel {
public:
  using AIModel::Duplicate;
  using AIModel::SearchReferencedScripts;
  using AIModel::SetName;
};

class AIModelTestBase : public ResourceTesting::ResourceTestBase {
protected:
  void SetUp() override {
    ResourceTestBase::SetUp();
    Script::RegisterResourceKind(*oFactory);
    AIModel::RegisterResourceKind(*oFactory);
    // Saving writes into the folders; it does not make them.
    oTemp.MakeFolder("Resources/AIModels");
    oTemp.MakeFolder("Resources/Scripts");
  }

  void WriteModel(std::string const& sName, Bytes const& oBytes) const {
    oTemp.Write("Resources/AIModels/" + sName + ".aim", oBytes.sData);
  }
  std::string ReadModel(std::string const& sName) const { return oTemp.Read("Resources/AIModels/" + sName + ".aim"); }
  void WriteScript(std::string const& sName, std::string const& sText) const {
    oTemp.Write("Resources/Scripts/" + sName + ".lua", sText);
  }
  std::string ReadScript(std::string const& sName) const { return oTemp.Read("Resources/Scripts/" + sName + ".lua"); }

  AIModel* GetModel(char const* pName) {
    return static_cast<AIModel*>(oFactory->GetResource(Resource::kTypeAIModel, pName));
  }
  Script* FindScript(char const* pName) const {
    return static_cast<Script*>(oFactory->SearchResource(Resource::kTypeScript, pName));
  }
};

inline std::vector<std::string> StateNames(AIModel const& oModel) {
  std::vector<std::string> aNames;
  for (unsigned int i = 0; i < oModel.GetStatesCount(); ++i) aNames.push_back(oModel.GetStateNameAt(i).GetBuffer());
  return aNames;
}

inline std::vector<std::string> FunctionNames(AIModel const& oModel) {
  std::vector<std::string> aNames;
  for (unsigned int i = 0; i < oModel.GetFunctionsCount(); ++i) aNames.push_back(oModel.GetFunctionNameAt(i).GetBuffer());
  return aNames;
}

inline std::vector<std::string> HandlerNames(AIModel const& oModel) {
  std::vector<std::string> aNames;
  for (unsigned int i = 0; i < oModel.GetHandlersCount(); ++i) aNames.push_back(oModel.GetHandlerNameAt(i).GetBuffer());
  return aNames;
}

inline std::vector<std::string> VariableNames(AIModel const& oModel) {
  std::vector<std::string> aNames;
  for (unsigned int i = 0; i < oModel.GetVariablesCount(); ++i) aNames.push_back(oModel.GetVariableNameAt(i).GetBuffer());
  return aNames;
}

}  // namespace Veldra::EngineCore::AIModelTesting
