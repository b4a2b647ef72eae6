/*
 * Writes and checks the tag and version byte that open a resource file. GetTag supplies the tag by
 * kind number, Write puts it in the file, and Read compares it before taking the version, so a
 * foreign file is refused before its records are read.
 */
#include "LowLevel/Resource/ResourceFileHeader.h"

#include "LowLevel/Core/File.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/String.h"

namespace Veldra::EngineCore {

namespace {

// By kind number, 0 to 24.
constexpr char const* kTags[] = {
    nullptr, nullptr, "MSH", "MAT", "FNT", nullptr, nullptr, nullptr, "AIM", "ANI", "ANB", "SKE", nullptr,
    nullptr, "PAR",   "CUR", nullptr, "TXC", "SNB", "HUD",   "TRA",   "TCM", "RMP", "HMP", "PMP",
};
// A dropped or added slot would shift the later tags to other kinds; this stops the build instead.
static_assert(sizeof(kTags) / sizeof(kTags[0]) == 25, "one tag slot per kind number");

}  // namespace

char const* ResourceFileHeader::GetTag(int iType) {
  if (iType < 0 || iType >= int(sizeof(kTags) / sizeof(kTags[0]))) return nullptr;
  return kTags[iType];
}

void ResourceFileHeader::Write(File& oFile, char const* pTag, unsigned char iVersion) {
  oFile << String(pTag) << iVersion;
}

bool ResourceFileHeader::Read(File& oFile, char const* pTag, unsigned char iCurrentVersion, char const* pName,
                              unsigned char& iVersion) {
  String sTag;
  oFile >> sTag;
  // On a tag mismatch iVersion keeps the caller's value.
  if (!pTag || sTag != pTag) {
    Log::WarningF(kLogCategoryLoadSave, "Trying to load corrupted resource file '%s'", pName);
    return false;
  }
  oFile >> iVersion;
  // Without its version byte the file would be read as version 0, records it does not hold.
  if (oFile.HasReadPastEnd()) {
    Log::WarningF(kLogCategoryLoadSave, "Trying to load corrupted resource file '%s'", pName);
    return false;
  }
  // With a current version of 4, a stored 5 warns but is still handed out.
  if (iVersion > iCurrentVersion) {
    Log::WarningF(kLogCategoryLoadSave, "Trying to load resource file '%s' which has been saved in a more recent format",
                  pName);
  }
  return true;
}

}  // namespace Veldra::EngineCore
