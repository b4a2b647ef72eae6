// The shader assembler stand-in. Comments start at ';' or "//", as in the assembler's own syntax.

#include "Support/D3DShaderAssembler.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>
#include <vector>

namespace Veldra::Testing {

namespace {

// Operand counts, destination included.
std::map<std::string, unsigned> const kVertexInstructions = {
    {"abs", 2},  {"add", 3},  {"crs", 3},  {"dp3", 3},  {"dp4", 3},  {"dst", 3},    {"exp", 2},  {"expp", 2},
    {"frc", 2},  {"lit", 2},  {"log", 2},  {"logp", 2}, {"lrp", 4},  {"m3x2", 3},   {"m3x3", 3}, {"m3x4", 3},
    {"m4x3", 3}, {"m4x4", 3}, {"mad", 4},  {"max", 3},  {"min", 3},  {"mov", 2},    {"mova", 2}, {"mul", 3},
    {"nop", 0},  {"nrm", 2},  {"pow", 3},  {"rcp", 2},  {"rsq", 2},  {"sge", 3},    {"sgn", 4},  {"sincos", 4},
    {"slt", 3},  {"sub", 3},
};
// Kept apart from the vertex table because the sets differ: cmp, dp2add and the tex instructions
// are found only here, while slt, sge, lit and mova are missing.
std::map<std::string, unsigned> const kPixelInstructions = {
    {"abs", 2},  {"add", 3},  {"cmp", 4},  {"crs", 3},    {"dp2add", 4}, {"dp3", 3},    {"dp4", 3},   {"exp", 2},
    {"frc", 2},  {"log", 2},  {"lrp", 4},  {"m3x2", 3},   {"m3x3", 3},   {"m3x4", 3},   {"m4x3", 3},  {"m4x4", 3},
    {"mad", 4},  {"max", 3},  {"min", 3},  {"mov", 2},    {"mul", 3},    {"nop", 0},    {"nrm", 2},   {"pow", 3},
    {"rcp", 2},  {"rsq", 2},  {"sincos", 4}, {"sub", 3},  {"texkill", 1}, {"texld", 3}, {"texldb", 3}, {"texldp", 3},
};
// Usages are listed without their index: dcl_texcoord3 is looked up as texcoord.
std::set<std::string> const kVertexUsages = {"position", "normal", "color", "texcoord", "blendweight", "blendindices",
                                             "tangent", "binormal", "psize", "fog", "depth", "sample"};

// Strips '\r' as well, so text with Windows line ends reads the same. Blank input gives an empty
// string.
std::string Trim(std::string const& s) {
  size_t b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return "";
  size_t e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

std::vector<std::string> SplitOperands(std::string const& s) {
  std::vector<std::string> operands;
  if (Trim(s).empty()) return operands;
  std::stringstream in(s);
  std::string operand;
  while (std::getline(in, operand, ',')) operands.push_back(Trim(operand));
  // getline yields nothing after a final comma, so the missing operand is added by hand: "r0,"
  // becomes "r0" and "", which the caller then refuses.
  if (!s.empty() && s.back() == ',') operands.push_back("");
  return operands;
}

bool IsNumber(std::string const& s) {
  // Without this an empty string would pass, since strtod would stop at once on its terminator.
  if (s.empty()) return false;
  char* pEnd = nullptr;
  std::strtod(s.c_str(), &pEnd);
  // The number must use up the whole string: "1e3" passes, "1.0f" does not.
  return *pEnd == '\0';
}

// "v3" and the like: the letter and a number.
bool IsRegister(std::string const& s, char cLetter) {
  // A bare letter is too short; "c10" passes as a 'c' register and "c1x" does not.
  return s.size() >= 2 && s[0] == cLetter && s.find_first_not_of("0123456789", 1) == std::string::npos;
}

}  // namespace

// Checks the text line by line and produces no shader code. It stops at the first error, and
// pError, which may be null, is written only then. Operands of ordinary instructions are counted,
// but their registers are not looked at.
bool AssembleShaderText(char const* pText, std::string* pError) {
  auto Fail = [&](unsigned line, std::string const& reason) {
    if (pError) *pError = "line " + std::to_string(line) + ": " + reason;
    return false;
  };
  if (!pText) return Fail(0, "no text");
  std::stringstream in(pText);
  std::string raw;
  unsigned line = 0;
  bool bVersion = false, bPixel = false, bInstructions = false;
  std::set<std::string> declared;
  while (std::getline(in, raw)) {
    ++line;
    // npos is the largest size_t, so min picks the earlier marker, or the only one present; with
    // neither, substr keeps the whole line.
    size_t comment = std::min(raw.find(';'), raw.find("//"));
    std::string text = Trim(raw.substr(0, comment));
    // Skipped lines have already been counted, so the numbers in errors match the source text.
    if (text.empty()) continue;
    if (!bVersion) {
      if (text != "vs_2_0" && text != "ps_2_0") return Fail(line, "expected vs_2_0 or ps_2_0, got \"" + text + "\"");
      bVersion = true;
      bPixel = text == "ps_2_0";
      continue;
    }
    size_t space = text.find(' ');
    std::string mnemonic = text.substr(0, space);
    // The npos case is handled apart because npos + 1 wraps to 0, which would make "nop" its own
    // operand.
    std::vector<std::string> operands = SplitOperands(space == std::string::npos ? "" : text.substr(space + 1));
    for (std::string const& operand : operands) {
      // Checked ahead of the count, since "add r0,,c1" splits into the three operands add expects.
      if (operand.empty()) return Fail(line, "empty operand in \"" + text + "\"");
    }

    if (mnemonic == "def") {
      if (bInstructions) return Fail(line, "def after the first instruction");
      if (operands.size() != 5 || !IsRegister(operands[0], 'c')) return Fail(line, "def needs cN and four numbers");
      for (size_t i = 1; i < 5; ++i) {
        if (!IsNumber(operands[i])) return Fail(line, "def value \"" + operands[i] + "\" is not a number");
      }
      // Constants and declared registers share one set; their leading letters differ, so they
      // cannot clash with each other.
      if (!declared.insert(operands[0]).second) return Fail(line, operands[0] + " defined twice");
      continue;
    }
    // Matches by prefix, so a misspelt dcl form is reported as a bad declaration rather than an
    // unknown instruction.
    if (mnemonic.rfind("dcl", 0) == 0) {
      if (bInstructions) return Fail(line, "dcl after the first instruction");
      if (operands.size() != 1) return Fail(line, "dcl takes one register");
      std::string const& reg = operands[0];
      bool bValid;
      if (!bPixel) {
        // "dcl_texcoord3" leaves "texcoord3", and the loop below drops the index. A plain "dcl"
        // leaves an empty usage, which is not in the set, so vertex shaders must name one.
        std::string usage = mnemonic.size() > 4 && mnemonic[3] == '_' ? mnemonic.substr(4) : "";
        while (!usage.empty() && isdigit(static_cast<unsigned char>(usage.back()))) usage.pop_back();
        bValid = kVertexUsages.count(usage) && IsRegister(reg, 'v');
      } else if (mnemonic == "dcl") {
        bValid = IsRegister(reg, 't') || IsRegister(reg, 'v');
      } else {
        // The typed forms declare samplers: "dcl_2d s0" passes, "dcl_2d t0" does not.
        bValid = (mnemonic == "dcl_2d" || mnemonic == "dcl_cube" || mnemonic == "dcl_volume") && IsRegister(reg, 's');
      }
      if (!bValid) return Fail(line, "bad declaration \"" + text + "\"");
      if (!declared.insert(reg).second) return Fail(line, reg + " declared twice");
      continue;
    }

    // From here on def and dcl lines are refused.
    bInstructions = true;
    std::string base = mnemonic;
    // "mul_sat" is looked up as "mul"; the length test keeps a bare "_sat" from becoming an empty
    // name.
    bool bSaturate = base.size() > 4 && base.compare(base.size() - 4, 4, "_sat") == 0;
    if (bSaturate) base.resize(base.size() - 4);
    auto const& instructions = bPixel ? kPixelInstructions : kVertexInstructions;
    auto found = instructions.find(base);
    if (found == instructions.end()) return Fail(line, "unknown instruction \"" + mnemonic + "\"");
    // Only pixel shader instructions that write a result can saturate it, which leaves out texkill
    // and nop. An unknown name ending in _sat was already refused above.
    if (bSaturate && (!bPixel || base == "texkill" || base == "nop")) {
      return Fail(line, "\"" + mnemonic + "\" takes no _sat here");
    }
    if (operands.size() != found->second) {
      return Fail(line, "\"" + mnemonic + "\" takes " + std::to_string(found->second) + " operands, got " +
                            std::to_string(operands.size()));
    }
  }
  // Reached with empty text or nothing but comments. A version line alone is accepted.
  if (!bVersion) return Fail(line, "no version line");
  return true;
}

}  // namespace Veldra::Testing
