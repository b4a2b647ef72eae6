#pragma once
// Builds Lua 5.0 compiled chunks for tests and benchmarks, since no 5.0 compiler is at hand: a
// function is written as its instructions, constants and debug data, and Assemble lays it out in
// the chunk format (little-endian, chosen size_t and number sizes).

#include <cstdint>
#include <string>
#include <vector>

#include "External/Lua50Function.h"

namespace Lua50Asm {

using Op = Veldra::EngineCore::Lua50Opcode;
using Veldra::EngineCore::Lua50Function;

inline std::uint32_t ABC(unsigned op, unsigned a, unsigned b, unsigned c) { return Lua50Function::MakeABC(op, a, b, c); }
inline std::uint32_t ABx(unsigned op, unsigned a, unsigned bx) { return Lua50Function::MakeABx(op, a, bx); }
inline std::uint32_t AsBx(unsigned op, unsigned a, int sbx) { return Lua50Function::MakeAsBx(op, a, sbx); }
// RK operand naming constant k.
inline unsigned K(unsigned k) { return 250 + k; }

struct Function {
  struct Local {
    std::string name;
    int start, end;
  };
  struct Constant {
    std::uint8_t type;  // 0 nil, 3 number, 4 string
    double number;
    std::string text;
  };

  bool hasSource = false;
  std::string source;
  int lineDefined = 0;
  std::uint8_t upvalues = 0, params = 0, vararg = 0, maxStack = 2;
  std::vector<int> lines;  // kept in step with code by Emit
  std::vector<Local> locals;
  std::vector<std::string> upvalueNames;
  std::vector<Constant> constants;
  std::vector<Function> functions;
  std::vector<std::uint32_t> code;
  int line = 1;  // line Emit records

  unsigned Number(double value);
  unsigned String(std::string const& text);
  // Appends an instruction and answers its pc.
  int Emit(std::uint32_t instruction);
  // A jump (JMP, FORLOOP, TFORPREP) at pc patched to land on target.
  void PatchJump(int pc, int target);
  int Here() const { return static_cast<int>(code.size()); }
};

struct Options {
  int sizeT = 4;
  int numberSize = 4;
};

std::string Assemble(Function const& main, Options const& options = Options());

}  // namespace Lua50Asm
