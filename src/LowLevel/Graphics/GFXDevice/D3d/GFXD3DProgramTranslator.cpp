// The ARB-to-Direct3D rewriter. The text is read as statements (split at ';' and line ends) in four
// passes: the names of temporaries and outputs, then the input declarations, then the constants
// and sampler declarations, then the instructions. Registers are numbered by declaration order:
// the i-th TEMP is ri, the k-th PARAM ck, inputs and outputs by their binding.
//
// Fragment SGE and SLT have no ps_2_0 instruction: each becomes a subtraction into the first
// temporary the program does not declare and a cmp choosing between the constants 1 and 0 of a
// def written for the first constant register the program does not use.

#include "LowLevel/Graphics/GFXDevice/D3d/GFXD3DProgramTranslator.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "LowLevel/Core/Buffer.h"
#include "LowLevel/Core/FileUtils.h"
#include "LowLevel/Core/StdString.h"
#include "LowLevel/Core/String.h"
#include "Platform/UserFolders.h"

namespace Veldra::EngineCore {

namespace {

using Translator = GFXD3DProgramTranslator;
using Name = char[Translator::kNameSize];

constexpr unsigned int kOperands = 4;
constexpr unsigned int kTexCoordSets = 8;
constexpr unsigned int kOutputRegisters = 13;

// The translated text: appends that do not fit mark the translation failed instead of cutting it.
class OutputText {
public:
  void Begin() {
    iLength = 0;
    bOverflow = false;
    aText[0] = '\0';
  }
  void Add(char const* pText) { AddN(pText, static_cast<unsigned int>(std::strlen(pText))); }
  void AddN(char const* pText, unsigned int iCount) {
    if (bOverflow || iCount > Translator::kOutputSize - 1 - iLength) {
      bOverflow = true;
      return;
    }
    std::memcpy(aText + iLength, pText, iCount);
    iLength += iCount;
    aText[iLength] = '\0';
  }
  void AddF(char const* pFormat, ...) __attribute__((format(printf, 2, 3))) {
    char aLine[Translator::kStatementSize + 32];
    va_list oArguments;
    va_start(oArguments, pFormat);
    int iCount = std::vsnprintf(aLine, sizeof(aLine), pFormat, oArguments);
    va_end(oArguments);
    if (iCount < 0 || static_cast<unsigned int>(iCount) >= sizeof(aLine)) bOverflow = true;
    else AddN(aLine, static_cast<unsigned int>(iCount));
  }
  bool HasOverflowed() const { return bOverflow; }
  char const* GetText() const { return aText; }
  void Fail() { aText[0] = '\0'; }

private:
  char aText[Translator::kOutputSize];
  unsigned int iLength = 0;
  bool bOverflow = false;
};

// The name tables of one translation. The temporaries and parameters fill in order; inputs and
// outputs sit at the entry of their binding, with empty entries between.
struct NameTables {
  Name aTemporaries[Translator::kTableSize];
  Name aInputs[Translator::kTableSize];
  Name aOutputs[Translator::kTableSize];
  Name aParameters[Translator::kParameterCount];
  unsigned int iTemporaries;
  unsigned int iParameters;
};

// Process-wide like the output: translations never overlap (main thread).
OutputText oOutput;
NameTables oTables;
char aRegister[Translator::kRegisterSize];

bool StartsWith(char const* pText, char const* pPrefix) {
  return std::strncmp(pText, pPrefix, std::strlen(pPrefix)) == 0;
}

char const* SkipSpaces(char const* p) {
  while (*p == ' ') ++p;
  return p;
}

// Calls f(statement) for each statement in order; false when one is longer than 255 characters or
// f answers false.
template <typename F>
bool ForEachStatement(char const* pText, F&& f) {
  char aStatement[Translator::kStatementSize];
  char const* p = pText;
  for (;;) {
    while (*p == ' ' || *p == '\n' || *p == ';') ++p;
    if (*p == '\0') return true;
    unsigned int n = 0;
    while (*p != '\0' && *p != ';' && *p != '\n') {
      if (n == Translator::kStatementSize - 1) return false;
      aStatement[n++] = *p++;
    }
    aStatement[n] = '\0';
    if (!f(static_cast<char const*>(aStatement))) return false;
  }
}

// Whether the first statement holds "!!ARBfp1.0". Its length is checked by the passes.
bool IsFragmentProgram(char const* p) {
  while (*p == ' ' || *p == '\n' || *p == ';') ++p;
  char const* pEnd = p;
  while (*pEnd != '\0' && *pEnd != ';' && *pEnd != '\n') ++pEnd;
  char const* pHeader = std::strstr(p, "!!ARBfp1.0");
  return pHeader && pHeader + std::strlen("!!ARBfp1.0") <= pEnd;
}

// Copies the characters up to one of the stops (or the end) into the name; false when they are
// more than 31. Answers where the copy stopped through pEnd.
bool ReadName(char const* p, char const* pStops, Name& oName, char const** pEnd = nullptr) {
  unsigned int n = 0;
  while (*p != '\0' && !std::strchr(pStops, *p)) {
    if (n == Translator::kNameSize - 1) return false;
    oName[n++] = *p++;
  }
  oName[n] = '\0';
  if (pEnd) *pEnd = p;
  return true;
}

// The text after "name =" in a declaration, spaces skipped; empty when there is no '='.
char const* Binding(char const* pAfterName) {
  char const* p = std::strchr(pAfterName, '=');
  return p ? SkipSpaces(p + 1) : "";
}

// Entry of an output binding; -1 for bindings without a register.
int OutputEntry(char const* pBinding) {
  if (StartsWith(pBinding, "result.position")) return 0;
  if (StartsWith(pBinding, "result.fogcoord")) return 1;
  if (StartsWith(pBinding, "result.color")) return 3;
  char aBinding[] = "result.texcoord[0]";
  for (unsigned int k = 0; k < kTexCoordSets; ++k) {
    aBinding[16] = static_cast<char>('0' + k);
    if (StartsWith(pBinding, aBinding)) return 5 + static_cast<int>(k);
  }
  return -1;
}

// Entry and declaration of a vertex input binding; -1 for bindings without a register.
int VertexInputEntry(char const* pBinding, char const*& pDeclaration) {
  static struct {
    char const* pBinding;
    char const* pDeclaration;
  } const aInputs[] = {
      {"vertex.position", "dcl_position v0\n"},       {"vertex.normal", "dcl_normal v1\n"},
      {"vertex.color", "dcl_color v2\n"},             {"vertex.texcoord[0]", "dcl_texcoord0 v3\n"},
      {"vertex.texcoord[1]", "dcl_texcoord1 v4\n"},   {"vertex.texcoord[2]", "dcl_texcoord2 v5\n"},
  };
  for (unsigned int i = 0; i < sizeof(aInputs) / sizeof(aInputs[0]); ++i) {
    if (StartsWith(pBinding, aInputs[i].pBinding)) {
      pDeclaration = aInputs[i].pDeclaration;
      return static_cast<int>(i);
    }
  }
  return -1;
}

// Entry of a fragment input binding: the colour 0, texture coordinate set k at k + 1; -1 otherwise.
int FragmentInputEntry(char const* pBinding) {
  if (StartsWith(pBinding, "fragment.color")) return 0;
  char aBinding[] = "fragment.texcoord[0]";
  for (unsigned int k = 0; k < kTexCoordSets; ++k) {
    aBinding[18] = static_cast<char>('0' + k);
    if (StartsWith(pBinding, aBinding)) return 1 + static_cast<int>(k);
  }
  return -1;
}

// "dcl tk" once per program for every texture coordinate set the statement names.
void DeclareTexCoords(char const* pStatement, OutputText& o, unsigned int& iDeclared) {
  char aName[] = "fragment.texcoord[0]";
  for (unsigned int k = 0; k < kTexCoordSets; ++k) {
    aName[18] = static_cast<char>('0' + k);
    if ((iDeclared & (1u << k)) || !std::strstr(pStatement, aName)) continue;
    iDeclared |= 1u << k;
    o.AddF("dcl t%u\n", k);
  }
}

struct Mnemonic {
  char const* pARB;  // with its trailing space
  char const* pD3D;
  unsigned int iOperands;  // written from operand 0 on
};

Mnemonic const kMnemonics[] = {
    {"MOV ", "mov ", 2},         {"MOV_SAT ", "mov_sat ", 2},       {"ADD ", "add ", 3},
    {"ADD_SAT ", "add_sat ", 3}, {"MAD ", "mad ", 4},               {"MAD_SAT ", "mad_sat ", 4},
    {"DP3 ", "dp3 ", 3},         {"DP3_SAT ", "dp3_sat ", 3},       {"DP4 ", "dp4 ", 3},
    {"DP4_SAT ", "dp4_sat ", 3}, {"ABS ", "abs ", 2},               {"ABS_SAT ", "abs_sat ", 2},
    {"MAX ", "max ", 3},         {"MAX_SAT ", "max_sat ", 3},       {"MIN ", "min ", 3},
    {"MIN_SAT ", "min_sat ", 3}, {"FRC ", "frc ", 2},               {"FRC_SAT ", "frc_sat ", 2},
    {"MUL ", "mul ", 3},         {"MUL_SAT ", "mul_sat ", 3},       {"POW ", "pow ", 3},
    {"POW_SAT ", "pow_sat ", 3}, {"RSQ ", "rsq ", 2},               {"RSQ_SAT ", "rsq_sat ", 2},
    {"RCP ", "rcp ", 2},         {"RCP_SAT ", "rcp_sat ", 2},       {"SUB ", "sub ", 3},
    {"SUB_SAT ", "sub_sat ", 3}, {"XPD ", "crs ", 3},               {"XPD_SAT ", "crs_sat ", 3},
    // The texture target (operand 3, as in "2D") is dropped: the sampler's dcl_2d says it.
    {"TEX ", "texld ", 3},       {"TEX_SAT ", "texld_sat ", 3},     {"TXP ", "texldp ", 3},
    {"TXP_SAT ", "texldp_sat ", 3},
    // Same operand order in both languages: the first source is the interpolation factor.
    {"LRP ", "lrp ", 4},         {"LRP_SAT ", "lrp_sat ", 4},
    // A 0-or-1 result has nothing to saturate.
    {"SGE ", "sge ", 3},         {"SGE_SAT ", "sge ", 3},           {"SLT ", "slt ", 3},
    {"SLT_SAT ", "slt ", 3},     {"EX2 ", "exp ", 2},               {"EX2_SAT ", "exp_sat ", 2},
    {"KIL ", "texkill ", 1},
};

Mnemonic const* FindMnemonic(char const* pStatement) {
  for (Mnemonic const& oMnemonic : kMnemonics) {
    if (StartsWith(pStatement, oMnemonic.pARB)) return &oMnemonic;
  }
  return nullptr;
}

bool IsComparison(Mnemonic const* pMnemonic) {
  return pMnemonic && (StartsWith(pMnemonic->pARB, "SGE") || StartsWith(pMnemonic->pARB, "SLT"));
}

// The operands after the mnemonic: each starts after spaces and ends at a space, a ',' or the end,
// and one separator after it is passed. So a space before a comma leaves an empty operand there
// and shifts the rest. False when an operand is longer than 31 characters.
bool ReadOperands(char const* p, Name (&aOperands)[kOperands]) {
  for (Name& oOperand : aOperands) {
    p = SkipSpaces(p);
    if (!ReadName(p, " ,", oOperand, &p)) return false;
    if (*p == ' ' || *p == ',') ++p;
  }
  return true;
}

// An operand the ARB languages name by a fixed binding, replaced whole before any look-up.
char const* FixedRegister(char const* pOperand) {
  static struct {
    char const* pARB;
    char const* pD3D;
  } const aFixed[] = {
      {"result.position", "oPos"},     {"result.position.x", "oPos.x"}, {"result.position.y", "oPos.y"},
      {"result.position.z", "oPos.z"}, {"result.position.w", "oPos.w"}, {"result.color", "oC0"},
      {"result.color.rgb", "oC0.rgb"}, {"result.color.a", "oC0.a"},
  };
  static char const* const aTexCoords[kTexCoordSets] = {"t0", "t1", "t2", "t3", "t4", "t5", "t6", "t7"};
  static char const* const aSamplers[kTexCoordSets] = {"s0", "s1", "s2", "s3", "s4", "s5", "s6", "s7"};
  for (auto const& oFixed : aFixed) {
    if (std::strcmp(pOperand, oFixed.pARB) == 0) return oFixed.pD3D;
  }
  char aTexCoord[] = "fragment.texcoord[0]";
  char aSampler[] = "texture[0]";
  for (unsigned int k = 0; k < kTexCoordSets; ++k) {
    aTexCoord[18] = aSampler[8] = static_cast<char>('0' + k);
    if (std::strcmp(pOperand, aTexCoord) == 0) return aTexCoords[k];
    if (std::strcmp(pOperand, aSampler) == 0) return aSamplers[k];
  }
  return pOperand;
}

bool NameEquals(Name const& oEntry, char const* pName, unsigned int iLength) {
  return oEntry[0] != '\0' && std::strlen(oEntry) == iLength && std::strncmp(oEntry, pName, iLength) == 0;
}

// Formats a register into the scratch; false when it would pass 15 characters.
bool FormatRegister(char const* pFormat, ...) __attribute__((format(printf, 1, 2)));
bool FormatRegister(char const* pFormat, ...) {
  va_list oArguments;
  va_start(oArguments, pFormat);
  int iCount = std::vsnprintf(aRegister, sizeof(aRegister), pFormat, oArguments);
  va_end(oArguments);
  return iCount >= 0 && static_cast<unsigned int>(iCount) < sizeof(aRegister);
}

// The Direct3D text of an operand: the scratch register, or the operand itself when no table
// names it. Null when the register would pass 15 characters. An empty operand stays empty: empty
// table entries match nothing.
char const* RegisterText(char const* pOperand, bool bFragment) {
  static char const* const aOutputRegisters[kOutputRegisters] = {"oPos", "oFog", "oPts", "oD0", "oD1", "oT0", "oT1",
                                                                 "oT2",  "oT3",  "oT4",  "oT5", "oT6", "oT7"};
  pOperand = FixedRegister(pOperand);
  char const* pSign = pOperand[0] == '-' ? "-" : "";
  char const* pName = pOperand + (pOperand[0] == '-' ? 1 : 0);
  char const* pSuffix = std::strchr(pName, '.');
  if (!pSuffix) pSuffix = pName + std::strlen(pName);
  unsigned int const iLength = static_cast<unsigned int>(pSuffix - pName);

  for (unsigned int i = 0; i < oTables.iTemporaries; ++i) {
    if (NameEquals(oTables.aTemporaries[i], pName, iLength)) {
      return FormatRegister("%sr%u%s", pSign, i, pSuffix) ? aRegister : nullptr;
    }
  }
  for (unsigned int n = 0; n < Translator::kTableSize; ++n) {
    if (!NameEquals(oTables.aInputs[n], pName, iLength)) continue;
    bool bFits = !bFragment    ? FormatRegister("%sv%u%s", pSign, n, pSuffix)
                 : n == 0      ? FormatRegister("%sv0%s", pSign, pSuffix)
                               : FormatRegister("%st%u%s", pSign, n - 1, pSuffix);
    return bFits ? aRegister : nullptr;
  }
  for (unsigned int n = 0; n < kOutputRegisters; ++n) {
    if (NameEquals(oTables.aOutputs[n], pName, iLength)) {
      return FormatRegister("%s%s%s", pSign, aOutputRegisters[n], pSuffix) ? aRegister : nullptr;
    }
  }
  unsigned int const iNamed =
      oTables.iParameters < Translator::kTableSize ? oTables.iParameters : Translator::kTableSize;
  for (unsigned int k = 0; k < iNamed; ++k) {
    if (NameEquals(oTables.aParameters[k], pName, iLength)) {
      return FormatRegister("%sc%u%s", pSign, k, pSuffix) ? aRegister : nullptr;
    }
  }
  return pOperand;
}

// Appends the register text of operand i; false when it cannot be formed.
bool AddOperand(OutputText& o, Name const (&aOperands)[kOperands], unsigned int i, bool bFragment) {
  char const* pRegister = RegisterText(aOperands[i], bFragment);
  if (!pRegister) return false;
  o.Add(pRegister);
  return true;
}

// Pass 1: temporaries in order, outputs by binding.
bool ScanNames(char const* pText) {
  return ForEachStatement(pText, [](char const* s) {
    Name oName;
    char const* pEnd = nullptr;
    if (StartsWith(s, "TEMP ")) {
      if (!ReadName(SkipSpaces(s + 5), " =;\n", oName)) return false;
      if (oName[0] == '\0') return true;
      if (oTables.iTemporaries == Translator::kTableSize) return false;
      std::strcpy(oTables.aTemporaries[oTables.iTemporaries++], oName);
    } else if (StartsWith(s, "OUTPUT ")) {
      if (!ReadName(SkipSpaces(s + 7), " =;\n", oName, &pEnd)) return false;
      int iEntry = OutputEntry(Binding(pEnd));
      if (iEntry >= 0) std::strcpy(oTables.aOutputs[iEntry], oName);
    }
    return true;
  });
}

// Pass 2: input declarations.
bool DeclareInputs(char const* pText, bool bFragment) {
  unsigned int iTexCoords = 0;
  return ForEachStatement(pText, [&](char const* s) {
    if (!StartsWith(s, "ATTRIB ")) {
      DeclareTexCoords(s, oOutput, iTexCoords);
      return true;
    }
    Name oName;
    char const* pEnd = nullptr;
    if (!ReadName(SkipSpaces(s + 7), " =;\n", oName, &pEnd)) return false;
    char const* pBinding = Binding(pEnd);
    if (!bFragment) {
      char const* pDeclaration = nullptr;
      int iEntry = VertexInputEntry(pBinding, pDeclaration);
      if (iEntry < 0) return true;
      oOutput.Add(pDeclaration);
      std::strcpy(oTables.aInputs[iEntry], oName);
      return true;
    }
    int iEntry = FragmentInputEntry(pBinding);
    if (iEntry < 0) return true;
    std::strcpy(oTables.aInputs[iEntry], oName);
    if (iEntry == 0) oOutput.Add("dcl v0\n");
    else DeclareTexCoords(pBinding, oOutput, iTexCoords);
    return true;
  });
}

// Pass 3: parameters in order with the literal constants defined, samplers of a fragment program.
// Also answers whether a fragment program compares (SGE, SLT).
bool DeclareConstants(char const* pText, bool bFragment, bool& bCompares) {
  unsigned int iSamplers = 0;
  bCompares = false;
  return ForEachStatement(pText, [&](char const* s) {
    if (StartsWith(s, "PARAM ")) {
      Name oName;
      char const* pEnd = nullptr;
      if (!ReadName(SkipSpaces(s + 6), " =[;\n", oName, &pEnd)) return false;
      if (oTables.iParameters == Translator::kParameterCount) return false;
      unsigned int const k = oTables.iParameters++;
      std::strcpy(oTables.aParameters[k], oName);
      if (!std::strstr(s, "uVPConstant") && !std::strstr(s, "uFPConstant")) return true;
      char const* pValues = pEnd;
      while (*pValues == ' ' || *pValues == '=' || *pValues == '{') ++pValues;
      char const* pValuesEnd = pValues;
      while (*pValuesEnd != '\0' && *pValuesEnd != '}' && *pValuesEnd != ';' && *pValuesEnd != '\n') ++pValuesEnd;
      oOutput.AddF("def c%u, ", k);
      oOutput.AddN(pValues, static_cast<unsigned int>(pValuesEnd - pValues));
      oOutput.Add("\n");
      return true;
    }
    if (!bFragment) return true;
    if (IsComparison(FindMnemonic(s))) bCompares = true;
    if (!std::strstr(s, "texture")) return true;
    char aName[] = "texture[0]";
    for (unsigned int k = 0; k < kTexCoordSets; ++k) {
      aName[8] = static_cast<char>('0' + k);
      if ((iSamplers & (1u << k)) || !std::strstr(s, aName)) continue;
      iSamplers |= 1u << k;
      oOutput.AddF("dcl_2d s%u;\n", k);
    }
    return true;
  });
}

// Pass 4: the instructions. iCompareTemporary and iCompareConstant name the registers of the
// fragment comparisons.
bool WriteInstructions(char const* pText, bool bFragment, unsigned int iCompareTemporary,
                       unsigned int iCompareConstant) {
  return ForEachStatement(pText, [&](char const* s) {
    Mnemonic const* pMnemonic = FindMnemonic(s);
    if (!pMnemonic) return true;
    Name aOperands[kOperands];
    if (!ReadOperands(s + std::strlen(pMnemonic->pARB), aOperands)) return false;
    OutputText& o = oOutput;
    if (bFragment && IsComparison(pMnemonic)) {
      // a >= b exactly when a - b >= 0, which cmp tests.
      char const* pMask = std::strchr(FixedRegister(aOperands[0]), '.');
      o.AddF("sub r%u%s, ", iCompareTemporary, pMask ? pMask : "");
      if (!AddOperand(o, aOperands, 1, true)) return false;
      o.Add(", ");
      if (!AddOperand(o, aOperands, 2, true)) return false;
      o.Add("\ncmp ");
      if (!AddOperand(o, aOperands, 0, true)) return false;
      bool const bGreaterEqual = StartsWith(pMnemonic->pARB, "SGE");
      o.AddF(", r%u, c%u.%c, c%u.%c\n", iCompareTemporary, iCompareConstant, bGreaterEqual ? 'x' : 'y',
             iCompareConstant, bGreaterEqual ? 'y' : 'x');
      return true;
    }
    o.Add(pMnemonic->pD3D);
    for (unsigned int i = 0; i < pMnemonic->iOperands; ++i) {
      if (i > 0) o.Add(", ");
      if (!AddOperand(o, aOperands, i, bFragment)) return false;
    }
    o.Add("\n");
    return true;
  });
}

}  // namespace

char const* GFXD3DProgramTranslator::Translate(char const* pText) {
  if (!pText) pText = "";
  oOutput.Begin();
  std::memset(&oTables, 0, sizeof(oTables));

  bool const bFragment = IsFragmentProgram(pText);
  oOutput.Add(bFragment ? "ps_2_0\n" : "vs_2_0\n");

  bool bCompares = false;
  bool bDone = ScanNames(pText) && DeclareInputs(pText, bFragment) && DeclareConstants(pText, bFragment, bCompares);
  unsigned int const iCompareTemporary = oTables.iTemporaries;
  unsigned int const iCompareConstant = oTables.iParameters;
  if (bDone && bCompares) {
    // ps_2_0 has 32 constant registers; the free temporary is held to the same 32 as the table.
    bDone = iCompareConstant < kTableSize && iCompareTemporary < kTableSize;
    if (bDone) oOutput.AddF("def c%u, 1.0, 0.0, 0.0, 0.0\n", iCompareConstant);
  }
  bDone = bDone && WriteInstructions(pText, bFragment, iCompareTemporary, iCompareConstant);
  if (!bDone || oOutput.HasOverflowed()) {
    oOutput.Fail();
    return nullptr;
  }
  WriteDump(oOutput.GetText(), bFragment);
  return oOutput.GetText();
}

void GFXD3DProgramTranslator::WriteDump(char const* pText, bool bFragment) {
  std::string sDataHome;
  if (!Platform::UserFolders::GetDataHome(sDataHome)) return;
  String sFolder = FromStdString(sDataHome + "/Morvast/Shaders");
  if (!FileUtils::DirectoryExists(sFolder)) return;
  Buffer oText;
  if (!oText.AddData(static_cast<unsigned int>(std::strlen(pText)), pText)) return;
  String sPath = sFolder + (bFragment ? "/ARBFP_to_VSPS_Output.txt" : "/ARBVP_to_VSPS_Output.txt");
  FileUtils::SaveFileBuffer(FileUtils::kPoolDefault, sPath, oText);
}

}  // namespace Veldra::EngineCore
