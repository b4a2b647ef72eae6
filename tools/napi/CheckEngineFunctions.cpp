// Checks the engine-function data file against itself and against the SDK header written from it:
// every slot once and in order, every identifier distinct, each the CRC-32 of its "package.function"
// name but for the identifiers the plug-in ABI fixed before names were hashed, and the header's
// slots, names and identifiers equal to the file's. The build runs it and fails when it answers 1;
// the message names the line at fault.
//
//   vox-napi-check EngineFunctions.tsv

#include <zlib.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "VoxX/VoxXEngineFunctions.h"

namespace {

// Identifiers the ABI fixed by value: they are not the hash of their names.
std::map<unsigned int, unsigned int> const kFixedIdentifiers = {
    {0, 0x0C0B94C3},    {1, 0x731527B4},    {25, 0x31C05106},   {79, 0xE029E253},   {80, 0xC522694D},
    {86, 0xAC10CECA},   {99, 0xBEC04DF6},   {129, 0x393077CB},  {954, 0x219E450E},  {1077, 0x3DED2143},
    {1079, 0x69E3EBA5}, {1116, 0x0E543729}, {1117, 0x3C424530},
};

int Fail(std::string const& sPath, unsigned int iLine, std::string const& sText) {
  std::fprintf(stderr, "%s:%u: %s\n", sPath.c_str(), iLine, sText.c_str());
  return 1;
}

std::string Hex(unsigned int i) {
  char aText[16];
  std::snprintf(aText, sizeof aText, "0x%08X", i);
  return aText;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: vox-napi-check EngineFunctions.tsv\n");
    return 2;
  }
  std::string const sPath = argv[1];
  std::ifstream oIn(sPath);
  if (!oIn) return Fail(sPath, 0, "cannot be read");
  std::map<unsigned int, unsigned int> oSlotOfIdentifier;
  std::map<std::string, unsigned int> oSlotOfName;
  unsigned int iSlots = 0, iLine = 0;
  std::string sText;
  while (std::getline(oIn, sText)) {
    ++iLine;
    if (sText.empty() || sText[0] == '#') continue;
    std::istringstream oFields(sText);
    std::string sSlot, sName, sIdentifier, sMore;
    if (!std::getline(oFields, sSlot, '\t') || !std::getline(oFields, sName, '\t') ||
        !std::getline(oFields, sIdentifier, '\t') || std::getline(oFields, sMore, '\t')) {
      return Fail(sPath, iLine, "not three tab-separated fields (slot, name, identifier)");
    }
    if (sSlot != std::to_string(iSlots)) return Fail(sPath, iLine, "slot " + sSlot + " where " + std::to_string(iSlots) + " belongs");
    if (sIdentifier.size() != 10 || sIdentifier.compare(0, 2, "0x") != 0 ||
        sIdentifier.find_first_not_of("0123456789ABCDEF", 2) != std::string::npos) {
      return Fail(sPath, iLine, "identifier " + sIdentifier + " is not 0x and eight upper-case hexadecimal digits");
    }
    unsigned int const iIdentifier = static_cast<unsigned int>(std::stoul(sIdentifier, nullptr, 16));
    unsigned int const iSlot = iSlots++;
    if (oSlotOfIdentifier.count(iIdentifier)) {
      return Fail(sPath, iLine, "identifier " + sIdentifier + " repeats that of slot " + std::to_string(oSlotOfIdentifier[iIdentifier]));
    }
    oSlotOfIdentifier[iIdentifier] = iSlot;
    if (oSlotOfName.count(sName)) return Fail(sPath, iLine, "name " + sName + " repeats that of slot " + std::to_string(oSlotOfName[sName]));
    oSlotOfName[sName] = iSlot;
    auto oFixed = kFixedIdentifiers.find(iSlot);
    unsigned int const iWanted = oFixed != kFixedIdentifiers.end()
                                     ? oFixed->second
                                     : static_cast<unsigned int>(crc32(0, reinterpret_cast<Bytef const*>(sName.data()), static_cast<uInt>(sName.size())));
    if (iIdentifier != iWanted) return Fail(sPath, iLine, sName + " has identifier " + sIdentifier + " where " + Hex(iWanted) + " belongs");
    if (iSlot >= VoxX::kEngineFunctionCount) return Fail(sPath, iLine, "slot past the header's table");
    if (sName != VoxX::kEngineFunctionNames[iSlot] || iIdentifier != VoxX::kEngineFunctionIdentifiers[iSlot]) {
      return Fail(sPath, iLine, "the SDK header holds " + std::string(VoxX::kEngineFunctionNames[iSlot]) + " " +
                                    Hex(VoxX::kEngineFunctionIdentifiers[iSlot]) + " there: write it again from this file");
    }
    if (VoxX::FindEngineFunctionSlot(iIdentifier) != static_cast<int>(iSlot)) {
      return Fail(sPath, iLine, "the SDK header's look-up does not find slot " + std::to_string(iSlot) + ": write it again from this file");
    }
  }
  if (iSlots != VoxX::kEngineFunctionCount) {
    return Fail(sPath, iLine, std::to_string(iSlots) + " slots where the SDK header has " + std::to_string(VoxX::kEngineFunctionCount));
  }
  return 0;
}
