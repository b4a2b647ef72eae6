#pragma once
// The header that opens every resource file of a kind with a format of its own, and the one place
// where each kind's tag is recorded. A kind writes it with OpenForSaveAndSaveHeader and checks it
// with OpenForLoadAndCheckHeader (Resource.h); the kind's own version byte follows the tag.
//
// File form: u32 3 (the tag's length, the stream's string form), the three tag characters, u8 the
// kind's format version, then the kind's records. Every kind has its own tag, so a file of one kind
// read as another is refused as corrupted.
//
//   kind                 tag      kind                 tag      kind                 tag
//   2 mesh               "MSH"    10 animation bank    "ANB"    19 HUD template      "HUD"
//   3 material           "MAT"    11 skeleton          "SKE"    20 trail             "TRA"
//   4 font               "FNT"    14 particle system   "PAR"    21 texture cube      "TCM"
//   8 AI model           "AIM"    15 cursor            "CUR"    22 render map        "RMP"
//   9 animation clip     "ANI"    17 texture clip      "TXC"    23 height map        "HMP"
//   18 sound bank        "SNB"    24 pixel map         "PMP"    edition data (.edf)  "EDF"
//
// Textures, sounds, musics and movies are read from their media files and scripts from their text
// and compiled chunks: those kinds have no header and no tag.

namespace Veldra::EngineCore {

class File;

class ResourceFileHeader {
public:
  static constexpr unsigned int kTagLength = 3;
  static constexpr char const kEditionDataTag[] = "EDF";

  // The tag of a kind's files, or null for a kind without a header and a number that names no kind.
  static char const* GetTag(int iType);

  // Writes the tag and the version byte at the stream's cursor.
  static void Write(File& oFile, char const* pTag, unsigned char iVersion);
  // Reads the header at the cursor. Another tag (or a null expected tag), or no version byte after
  // the tag: warning "Trying to load corrupted resource file '%s'" (category 3) with pName, false. A version above iCurrentVersion:
  // warning "Trying to load resource file '%s' which has been saved in a more recent format"
  // (category 3), and true. The stored version is handed out when the tag matched.
  static bool Read(File& oFile, char const* pTag, unsigned char iCurrentVersion, char const* pName,
                   unsigned char& iVersion);
};

}  // namespace Veldra::EngineCore
