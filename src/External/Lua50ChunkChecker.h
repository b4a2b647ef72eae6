#pragma once
// Proves a read Lua 5.0 chunk sound before anything runs it: every register, constant (through the
// 5.0 RK threshold), upvalue, nested-function index, jump and skip target lies inside its function,
// and the sequences whose meaning spans several instructions (loops, open calls, list stores,
// closure operands) have the shape the 5.0 compiler gives them. Whatever passes can be converted
// and run without the interpreter reaching outside its data.
//
// Loops get what the compiler's structured code guarantees them, since 5.1's numeric loop trusts its
// set-up to have made its registers numbers: control enters a loop's body and its FORLOOP or
// TFORLOOP only through the loop's own set-up (or from inside the loop), loops nest, and no body
// instruction changes a numeric loop's limit or step.

#include "External/Lua50Function.h"

namespace Veldra::EngineCore {

// What the checker learnt about the instructions of one function, for the converter.
struct Lua50CodeShape {
  enum Role : unsigned char {
    kPlain,
    kOperand,      // an upvalue word following CLOSURE, not an instruction
    kForPrep,      // the SUB that opens a numeric loop (partner: its FORLOOP)
    kForPrepJump,  // the JMP after that SUB
    kForInJump     // the JMP after TFORLOOP (partner of TFORLOOP: its TFORPREP)
  };
  Array<unsigned char, kMemoryCategoryAI> aRoles;
  // SUB <-> FORLOOP and TFORPREP <-> TFORLOOP pcs; -1 elsewhere.
  Array<int, kMemoryCategoryAI> aPartners;
};

class Lua50ChunkChecker {
public:
  // The main function and every nested one; false with the first fault found.
  static bool Check(Lua50Function const& oMain, Lua50Fault& eFault);

  // One function alone (its nested functions are only looked at for their upvalue counts).
  static bool CheckFunction(Lua50Function const& oFunction, Lua50CodeShape& oShape, Lua50Fault& eFault);

  // The registers [iFirst, iLast] an instruction may change as 5.0 runs it or as its conversion does
  // (which works in a few registers above some instructions' own, and makes a list's open values
  // pass through the table's register); iFirst > iLast when it changes none. Calls and generic loops
  // reach to the top of the stack. Scratch registers above the function's own stack are left out.
  static void GetWrittenRegisters(unsigned int iInstruction, unsigned int& iFirst, unsigned int& iLast);
};

}  // namespace Veldra::EngineCore
