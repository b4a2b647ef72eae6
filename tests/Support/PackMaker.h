#pragma once
// Hand-made game packs for the pack tests, written byte by byte from the format's description and
// independent of the engine's builder: any format version (UCL and continuous scrambling below the
// newer ones), and any record field, right or wrong, so that tests can show how a reader treats
// packs that no builder of ours writes.

#include <gtest/gtest.h>
#include <ucl/ucl.h>
#include <zlib.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Veldra::Testing {

using Bytes = std::vector<unsigned char>;

inline std::uint32_t Crc(Bytes const& oBytes) {
  return static_cast<std::uint32_t>(crc32(0, oBytes.data(), static_cast<uInt>(oBytes.size())));
}

inline Bytes ToBytes(std::string const& sText) { return Bytes(sText.begin(), sText.end()); }
inline std::string ToText(Bytes const& oBytes) { return std::string(oBytes.begin(), oBytes.end()); }

// Compressible bytes: letters with short and far repeats; the seed makes each sample its own.
inline Bytes SampleBytes(std::size_t iSize, unsigned int iSeed) {
  Bytes oData(iSize);
  unsigned int x = iSeed * 2654435761u + 1;
  for (std::size_t i = 0; i < iSize; ++i) {
    x = x * 1103515245u + 12345u;
    if (i >= 64 && (x >> 28) < 10) oData[i] = oData[i - 1 - (x >> 16) % 64];
    else oData[i] = static_cast<unsigned char>('a' + (x >> 24) % 26);
  }
  return oData;
}

// Four bytes that, appended, give the whole the CRC-32 `iWanted` (the CRC register run backwards).
inline void AppendCrcForcing(Bytes& oBytes, std::uint32_t iWanted) {
  std::uint32_t iRegister = ~iWanted;
  for (int i = 0; i < 32; ++i) {
    iRegister = (iRegister & 0x80000000u) ? ((iRegister ^ 0xEDB88320u) << 1) | 1u : iRegister << 1;
  }
  std::uint32_t iFix = iRegister ^ ~Crc(oBytes);
  for (int i = 0; i < 4; ++i) oBytes.push_back(static_cast<unsigned char>(iFix >> (8 * i)));
}

struct PackRecord {
  std::string sName;
  Bytes oStored;               // the entry's bytes before scrambling: a stream, or the plain bytes
  std::uint32_t iSize = 0;
  std::uint32_t iCRC = 0;      // of oStored
  std::uint16_t iFlags = 0;
  bool bStoredForm = false;    // version 4 on: only the first 4096 bytes are scrambled
  int iShareWith = -1;         // an earlier record whose data this one points at
  std::optional<std::uint32_t> oNameLength, oOffset, oLength;  // written instead of the true values
};

struct PackOptions {
  unsigned char iVersion = 5;
  std::uint32_t iVersionLength = 8;
  std::string sVersionText = "    1.00";
  std::optional<std::uint32_t> oCount, oFilesOffset, oKey;
  bool bKeyZero = false;  // pad the table so that its CRC, hence the key, is 0
};

inline PackRecord Record(std::string const& sName, Bytes const& oStored, std::size_t iSize, std::uint16_t iFlags) {
  PackRecord oRecord;
  oRecord.sName = sName;
  oRecord.oStored = oStored;
  oRecord.iSize = static_cast<std::uint32_t>(iSize);
  oRecord.iCRC = Crc(oStored);
  oRecord.iFlags = iFlags;
  oRecord.bStoredForm = (iFlags & 2) != 0;
  return oRecord;
}

inline PackRecord Stored(std::string const& sName, Bytes const& oPlain) { return Record(sName, oPlain, oPlain.size(), 2); }

inline PackRecord Zlib(std::string const& sName, Bytes const& oPlain) {
  uLongf iRoom = compressBound(static_cast<uLong>(oPlain.size()));
  Bytes oStream(iRoom);
  EXPECT_EQ(compress2(oStream.data(), &iRoom, oPlain.data(), static_cast<uLong>(oPlain.size()), 9), Z_OK);
  oStream.resize(iRoom);
  return Record(sName, oStream, oPlain.size(), 0);
}

inline PackRecord Ucl(std::string const& sName, Bytes const& oPlain) {
  EXPECT_EQ(ucl_init(), UCL_E_OK);
  Bytes oStream(oPlain.size() + oPlain.size() / 8 + 256);
  ucl_uint iSize = static_cast<ucl_uint>(oStream.size());
  EXPECT_EQ(ucl_nrv2b_99_compress(oPlain.data(), static_cast<ucl_uint>(oPlain.size()), oStream.data(), &iSize,
                                  nullptr, 10, nullptr, nullptr),
            UCL_E_OK);
  oStream.resize(iSize);
  return Record(sName, oStream, oPlain.size(), 0);
}

inline void PutU32(Bytes& oBytes, std::uint32_t iValue) {
  for (int i = 0; i < 4; ++i) oBytes.push_back(static_cast<unsigned char>(iValue >> (8 * i)));
}

inline std::uint32_t GetU32(Bytes const& oBytes, std::size_t iAt) {
  return std::uint32_t(oBytes[iAt]) | std::uint32_t(oBytes[iAt + 1]) << 8 | std::uint32_t(oBytes[iAt + 2]) << 16 |
         std::uint32_t(oBytes[iAt + 3]) << 24;
}

inline Bytes MakePack(std::vector<PackRecord> const& aRecords, PackOptions const& oOptions = PackOptions()) {
  // The data region and each record's offset in it.
  Bytes oData;
  std::vector<std::uint32_t> aOffsets;
  for (PackRecord const& oRecord : aRecords) {
    if (oRecord.iShareWith >= 0) {
      aOffsets.push_back(aOffsets[std::size_t(oRecord.iShareWith)]);
      continue;
    }
    aOffsets.push_back(static_cast<std::uint32_t>(oData.size()));
    oData.insert(oData.end(), oRecord.oStored.begin(), oRecord.oStored.end());
  }
  Bytes oTable;
  for (std::size_t i = 0; i < aRecords.size(); ++i) {
    PackRecord const& oRecord = aRecords[i];
    PackRecord const& oOwner = oRecord.iShareWith >= 0 ? aRecords[std::size_t(oRecord.iShareWith)] : oRecord;
    PutU32(oTable, oRecord.oNameLength.value_or(static_cast<std::uint32_t>(oRecord.sName.size())));
    oTable.insert(oTable.end(), oRecord.sName.begin(), oRecord.sName.end());
    PutU32(oTable, oRecord.oOffset.value_or(aOffsets[i]));
    PutU32(oTable, oRecord.oLength.value_or(static_cast<std::uint32_t>(oOwner.oStored.size())));
    PutU32(oTable, oRecord.iSize);
    PutU32(oTable, oRecord.iCRC);
    oTable.push_back(static_cast<unsigned char>(oRecord.iFlags));
    oTable.push_back(static_cast<unsigned char>(oRecord.iFlags >> 8));
  }
  if (oOptions.bKeyZero) AppendCrcForcing(oTable, 0);
  std::uint32_t iKey = oOptions.oKey.value_or(Crc(oTable));
  unsigned char const aKey[4] = {static_cast<unsigned char>(iKey), static_cast<unsigned char>(iKey >> 8),
                                 static_cast<unsigned char>(iKey >> 16), static_cast<unsigned char>(iKey >> 24)};
  std::uint32_t iFilesOffset = 25 + static_cast<std::uint32_t>(oTable.size());
  for (std::size_t i = 0; i < oTable.size(); ++i) oTable[i] ^= aKey[i % 4];
  if (oOptions.iVersion >= 4) {
    for (std::size_t r = 0; r < aRecords.size(); ++r) {
      if (aRecords[r].iShareWith >= 0) continue;
      std::size_t iLength = aRecords[r].oStored.size();
      if (aRecords[r].bStoredForm && iLength > 4096) iLength = 4096;
      for (std::size_t i = 0; i < iLength; ++i) oData[aOffsets[r] + i] ^= aKey[i % 4];
    }
  } else {
    for (std::size_t i = 0; i < oData.size(); ++i) oData[i] ^= aKey[(iFilesOffset + i - 25) % 4];
  }

  Bytes oPack;
  oPack.push_back(oOptions.iVersion);
  PutU32(oPack, oOptions.iVersionLength);
  std::string sText = oOptions.sVersionText;
  sText.resize(8, ' ');
  oPack.insert(oPack.end(), sText.begin(), sText.end());
  PutU32(oPack, iKey);
  PutU32(oPack, oOptions.oCount.value_or(static_cast<std::uint32_t>(aRecords.size())));
  PutU32(oPack, oOptions.oFilesOffset.value_or(iFilesOffset));
  oPack.insert(oPack.end(), oTable.begin(), oTable.end());
  oPack.insert(oPack.end(), oData.begin(), oData.end());
  return oPack;
}

// The pack's plain table (header fields read from the pack), for tests that look at what a builder
// wrote.
inline Bytes PlainTable(Bytes const& oPack) {
  std::uint32_t iKey = GetU32(oPack, 13);
  std::uint32_t iFilesOffset = GetU32(oPack, 21);
  Bytes oTable(oPack.begin() + 25, oPack.begin() + iFilesOffset);
  for (std::size_t i = 0; i < oTable.size(); ++i) oTable[i] ^= static_cast<unsigned char>(iKey >> (8 * (i % 4)));
  return oTable;
}

}  // namespace Veldra::Testing
