#pragma once
// A stand-in for the Direct3D 9 shader assembler, which this platform does not have: it accepts a
// vs_2_0 or ps_2_0 text the way the assembler would as far as the shape of each line goes — the
// version line first, every mnemonic known to that version (with _sat only where the version has
// it), the right number of non-empty operands, dcl and def lines before the first instruction and
// each register declared once. Register names are not checked.

#include <string>

namespace Veldra::Testing {

// True when the text assembles as above; otherwise false with the line number and the reason in
// *pError (when given).
bool AssembleShaderText(char const* pText, std::string* pError = nullptr);

}  // namespace Veldra::Testing
