#!/usr/bin/env python3
"""Writes sdk/VoxX/VoxXEngineFunctions.h from tools/napi/EngineFunctions.tsv.

The table of engine functions is plug-in ABI: a slot's index and its function identifier never
change. The data file is the one place they are kept; this script turns it into the header that
plug-ins compile against, and the build checks the two still agree (CheckEngineFunctions.cpp).
Run it by hand after editing the data file:

    python3 tools/napi/write-sdk-functions.py
"""
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
DATA = os.path.join(ROOT, "tools", "napi", "EngineFunctions.tsv")
HEADER = os.path.join(ROOT, "sdk", "VoxX", "VoxXEngineFunctions.h")


def read_rows(path):
    rows = []
    with open(path) as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            slot, name, identifier = line.rstrip("\n").split("\t")
            rows.append((int(slot), name, int(identifier, 16)))
    for expected, (slot, _, _) in enumerate(rows):
        if slot != expected:
            sys.exit(f"{path}: slot {slot} where {expected} was expected")
    if len({r[2] for r in rows}) != len(rows):
        sys.exit(f"{path}: an identifier repeats")
    return rows


def main():
    rows = read_rows(DATA)
    out = []
    w = out.append
    w("#pragma once")
    w("// Written by tools/napi/write-sdk-functions.py from tools/napi/EngineFunctions.tsv: edit the data")
    w("// file and run the script, never this file by hand; the build checks that the two agree.")
    w("//")
    w("// The engine-function table: one slot per engine function a plug-in may call, in a fixed order")
    w("// (plug-in ABI), and the 32-bit identifier the engine registers each slot's callback under.")
    w("")
    w("#include \"VoxX/VoxXValue.h\"  // VOXX_TABLE")
    w("")
    w("namespace VoxX {")
    w("")
    w(f"constexpr unsigned int kEngineFunctionCount = {len(rows)};")
    w("")
    w("// Slot numbers, named package_function.")
    w("enum EngineFunctionSlot : unsigned int {")
    for slot, name, _ in rows:
        w(f"  kSlot_{name.replace('.', '_')} = {slot},")
    w("};")
    w("")
    w("// Identifier of each slot.")
    w(f"VOXX_TABLE unsigned int kEngineFunctionIdentifiers[kEngineFunctionCount] = {{")
    for slot, name, identifier in rows:
        w(f"    0x{identifier:08X},  // {slot} {name}")
    w("};")
    w("")
    w("// Script name of each slot (\"package.function\").")
    w(f"VOXX_TABLE char const* kEngineFunctionNames[kEngineFunctionCount] = {{")
    for _, name, _ in rows:
        w(f"    \"{name}\",")
    w("};")
    w("")
    w("// The identifiers in ascending order, with their slots: what a table searches when the engine")
    w("// registers a callback.")
    w("struct EngineFunctionKey {")
    w("  unsigned int iIdentifier;")
    w("  unsigned int iSlot;")
    w("};")
    w(f"VOXX_TABLE EngineFunctionKey kEngineFunctionKeys[kEngineFunctionCount] = {{")
    for slot, _, identifier in sorted(rows, key=lambda r: r[2]):
        w(f"    {{0x{identifier:08X}, {slot}}},")
    w("};")
    w("")
    w("// A binary search written as one expression, so that it is constexpr in C++11 too.")
    w("constexpr int FindEngineFunctionSlotBetween(unsigned int iIdentifier, unsigned int iLow, unsigned int iHigh) {")
    w("  return iLow >= iHigh ? -1")
    w("         : kEngineFunctionKeys[iLow + (iHigh - iLow) / 2].iIdentifier < iIdentifier")
    w("             ? FindEngineFunctionSlotBetween(iIdentifier, iLow + (iHigh - iLow) / 2 + 1, iHigh)")
    w("         : kEngineFunctionKeys[iLow + (iHigh - iLow) / 2].iIdentifier > iIdentifier")
    w("             ? FindEngineFunctionSlotBetween(iIdentifier, iLow, iLow + (iHigh - iLow) / 2)")
    w("             : static_cast<int>(kEngineFunctionKeys[iLow + (iHigh - iLow) / 2].iSlot);")
    w("}")
    w("")
    w("// The slot of an identifier, or -1 when it names no engine function.")
    w("constexpr int FindEngineFunctionSlot(unsigned int iIdentifier) {")
    w("  return FindEngineFunctionSlotBetween(iIdentifier, 0, kEngineFunctionCount);")
    w("}")
    w("")
    w("}  // namespace VoxX")
    with open(HEADER, "w") as f:
        f.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
