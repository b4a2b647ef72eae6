#pragma once
// Rewrites the device's generated ARB vertex and fragment programs as vs_2_0 and ps_2_0 assembly
// for the Direct3D 9 back end, statement by statement: declarations become dcl and def lines, names
// become registers and each instruction its Direct3D twin. Only the subset the generators write is
// understood; a name found in no table is passed through for the assembler to judge.
//
// Every text the translator writes is bounded: a program that breaks a bound is refused whole, so
// the back end never assembles a cut-down program.

namespace Veldra::EngineCore {

class GFXD3DProgramTranslator {
public:
  static constexpr unsigned int kOutputSize = 8192;    // the translated text, 8,191 characters
  static constexpr unsigned int kStatementSize = 256;  // one statement, 255 characters
  static constexpr unsigned int kNameSize = 32;        // an operand or a declared name, 31 characters
  static constexpr unsigned int kRegisterSize = 16;    // a register with its sign and suffix, 15 characters
  static constexpr unsigned int kTableSize = 32;       // temporaries, inputs, outputs; named constants
  static constexpr unsigned int kParameterCount = 256;

  // The translation of an ARB program: "ps_2_0" when the first statement holds "!!ARBfp1.0",
  // otherwise "vs_2_0" (an empty or null text included), then the declarations and instructions.
  // The text lies in one process-wide buffer, valid until the next call. Null when the program
  // breaks a bound above (or, in a fragment program that compares, leaves no free temporary or
  // constant register); nothing is logged here: the program's creator warns and fails. Main thread
  // only.
  static char const* Translate(char const* pText);

  // Each translation also replaces "ARBVP_to_VSPS_Output.txt" or "ARBFP_to_VSPS_Output.txt" in the
  // work folder's "Shaders" folder (<data home>/Morvast/Shaders/) when that folder exists: making
  // the folder asks for the dumps. A missing folder is not reported.

private:
  static void WriteDump(char const* pText, bool bFragment);
};

}  // namespace Veldra::EngineCore
