/*
 * Turns hand-written function descriptions into the bytes of a Lua 5.0 binary chunk. Number,
 * String and Emit fill a Function and return the index a caller needs for later operands or jump
 * patches. Assemble then writes the header and passes the main function to a Writer, which appends
 * to one string and recurses through nested functions.
 */
#include "Support/Lua50Assembler.h"

#include <cstring>

namespace Lua50Asm {

unsigned Function::Number(double value) {
  for (unsigned k = 0; k < constants.size(); ++k) {
    // A NaN compares unequal even to itself, so it gets a new slot on every call.
    if (constants[k].type == 3 && constants[k].number == value) return k;
  }
  constants.push_back({3, value, ""});
  return static_cast<unsigned>(constants.size() - 1);
}

unsigned Function::String(std::string const& text) {
  for (unsigned k = 0; k < constants.size(); ++k) {
    if (constants[k].type == 4 && constants[k].text == text) return k;
  }
  constants.push_back({4, 0.0, text});
  return static_cast<unsigned>(constants.size() - 1);
}

int Function::Emit(std::uint32_t instruction) {
  code.push_back(instruction);
  lines.push_back(line);
  return static_cast<int>(code.size() - 1);
}

void Function::PatchJump(int pc, int target) {
  std::uint32_t i = code[pc];
  // The offset counts from the instruction after the jump: at pc 3, a target of 7 is stored as 3.
  code[pc] = AsBx(Lua50Function::GetOpcode(i), Lua50Function::GetA(i), target - (pc + 1));
}

namespace {

struct Writer {
  Options options;
  std::string out;

  void Bytes(void const* p, std::size_t n) { out.append(static_cast<char const*>(p), n); }
  void Byte(std::uint8_t v) { out.push_back(static_cast<char>(v)); }
  void Int(std::int32_t v) { Bytes(&v, 4); }
  // Copies the low bytes first, which relies on a little-endian host; sizeT may be at most 8.
  void Size(std::uint64_t v) { Bytes(&v, options.sizeT); }
  void Number(double v) {
    if (options.numberSize == 4) {
      float f = static_cast<float>(v);
      Bytes(&f, 4);
    } else {
      Bytes(&v, 8);
    }
  }
  void Text(std::string const& s) {
    // The length includes the closing zero, so "ab" is written as 3 and an empty text as 1, while
    // 0 marks an absent source.
    Size(s.size() + 1);
    Bytes(s.data(), s.size());
    Byte(0);
  }

  void Function(Lua50Asm::Function const& f) {
    if (f.hasSource) Text(f.source);
    else Size(0);
    Int(f.lineDefined);
    Byte(f.upvalues);
    Byte(f.params);
    Byte(f.vararg);
    Byte(f.maxStack);
    Int(static_cast<std::int32_t>(f.lines.size()));
    for (int l : f.lines) Int(l);
    Int(static_cast<std::int32_t>(f.locals.size()));
    for (auto const& l : f.locals) {
      Text(l.name);
      Int(l.start);
      Int(l.end);
    }
    Int(static_cast<std::int32_t>(f.upvalueNames.size()));
    for (auto const& u : f.upvalueNames) Text(u);
    Int(static_cast<std::int32_t>(f.constants.size()));
    for (auto const& k : f.constants) {
      Byte(k.type);
      // A nil constant is its type byte alone.
      if (k.type == 3) Number(k.number);
      else if (k.type == 4) Text(k.text);
    }
    Int(static_cast<std::int32_t>(f.functions.size()));
    for (auto const& child : f.functions) Function(child);
    Int(static_cast<std::int32_t>(f.code.size()));
    for (std::uint32_t i : f.code) Bytes(&i, 4);
  }
};

}  // namespace

std::string Assemble(Function const& main, Options const& options) {
  Writer w{options, {}};
  std::uint8_t const header[] = {0x1B, 'L', 'u', 'a', 0x50, 1, 4, static_cast<std::uint8_t>(options.sizeT),
                                 4, 6, 8, 9, 9, static_cast<std::uint8_t>(options.numberSize)};
  w.Bytes(header, sizeof(header));
  // Written at the chosen number size, so a loader can check its number format against a known
  // value.
  w.Number(31415926.535897932);
  w.Function(main);
  return w.out;
}

}  // namespace Lua50Asm
