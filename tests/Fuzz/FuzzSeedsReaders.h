#pragma once
// The first inputs of the targets of the client's own small readers and of its transfers: a
// localisation file, a user-dirs file, command lines, received texts for the string package, a music,
// textures for pixel-map brushes (from the image writers), step runs of the cache's transfers and of
// the HTTP client's hand-over, and plug-in manifests of a pack (one signed with the fuzz targets'
// test signer, one unsigned, one whose signature is spoilt).

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "FuzzSigningKeys.h"
#include "LowLevel/Core/Crc32.h"
#include "LowLevel/Core/ImageUtils.h"
#include "LowLevel/Core/Sha1.h"
#include "LowLevel/Core/String.h"
#include "Support/VorbisEncoder.h"

namespace Veldra::Fuzzing::ReaderSeeds {

namespace fs = std::filesystem;

inline bool Write(fs::path const& oPath, std::string const& sBytes) {
  std::error_code oError;
  fs::create_directories(oPath.parent_path(), oError);
  std::ofstream oOut(oPath, std::ios::binary);
  oOut.write(sBytes.data(), static_cast<std::streamsize>(sBytes.size()));
  return static_cast<bool>(oOut);
}

inline std::string ReadWhole(fs::path const& oPath) {
  std::ifstream oIn(oPath, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(oIn), std::istreambuf_iterator<char>());
}

inline std::string U32(std::uint32_t i) {
  return std::string{char(i & 0xFF), char(i >> 8 & 0xFF), char(i >> 16 & 0xFF), char(i >> 24 & 0xFF)};
}

inline std::string U16(unsigned int i) { return std::string{char(i & 0xFF), char(i >> 8 & 0xFF)}; }

inline std::string Sign(std::string const& sText) {
  BIO* pKeyText = BIO_new_mem_buf(kTestSignerKey, -1);
  EVP_PKEY* pKey = pKeyText ? PEM_read_bio_PrivateKey(pKeyText, nullptr, nullptr, nullptr) : nullptr;
  EVP_MD_CTX* pContext = EVP_MD_CTX_new();
  std::size_t iLength = 0;
  std::string sSignature;
  auto const* pText = reinterpret_cast<unsigned char const*>(sText.data());
  if (pKey && pContext && EVP_DigestSignInit(pContext, nullptr, EVP_sha1(), nullptr, pKey) == 1 &&
      EVP_DigestSign(pContext, nullptr, &iLength, pText, sText.size()) == 1) {
    sSignature.resize(iLength);
    if (EVP_DigestSign(pContext, reinterpret_cast<unsigned char*>(sSignature.data()), &iLength, pText, sText.size()) == 1) {
      sSignature.resize(iLength);
    } else {
      sSignature.clear();
    }
  }
  EVP_MD_CTX_free(pContext);
  EVP_PKEY_free(pKey);
  BIO_free(pKeyText);
  return sSignature;
}

inline std::string Digest(std::string const& s) {
  return EngineCore::Sha1::Compute(static_cast<unsigned int>(s.size()), s.data()).GetBuffer();
}

// The manifest of "Plugins/Fuzz/" as the pack plug-in target packs it beside its library.
inline bool WritePluginManifests(fs::path const& oFolder) {
  std::string const sLibrary = "\x7f" "ELF the plug-in's library, as the pack carries it";
  std::string sBody;
  std::string const sPem = kTestSignerCertificate;
  std::size_t const iBody = sPem.find('\n') + 1;
  for (std::size_t i = iBody; i < sPem.find("-----END"); ++i) {
    if (i == iBody || sPem[i - 1] == '\n') sBody += "      ";
    sBody += sPem[i];
  }
  std::string const sXml =
      "<manifest>\n  <plugin name=\"Fuzz\">\n    <files><platform type=\"Linux\"><arch type=\"x86_64\">TestPlugin.so"
      "</arch></platform></files>\n    <certificate>\n" + sBody + "    </certificate>\n  </plugin>\n</manifest>\n";
  std::string const sName = "Plugins/Fuzz/Contents/Linux/TestPlugin.so";
  std::string sSigned = sXml + U32(1) + U32(EngineCore::Crc32::Compute(static_cast<unsigned int>(sName.size()), sName.data()));
  std::string const sSignature = Sign(Digest(sSigned) + Digest(sLibrary));
  if (sSignature.empty()) return false;
  std::string sSpoilt = sSigned + sSignature;
  sSpoilt[sSpoilt.size() - 3] ^= 0x55;
  std::string const sUnsigned =
      "<manifest>\n  <plugin name=\"Fuzz\"><files>TestPlugin.so</files></plugin>\n</manifest>\n" + U32(0) + "-";
  return Write(oFolder / "seed-signed.xml", sSigned + sSignature) && Write(oFolder / "seed-spoilt.xml", sSpoilt) &&
         Write(oFolder / "seed-unsigned.xml", sUnsigned);
}

// Textures behind the byte that picks their kind (0 Targa, 1 JPEG, 2 DDS).
inline bool WriteBrushTextures(fs::path const& oFolder) {
  std::vector<unsigned char> aPixels(24 * 16 * 4);
  for (std::size_t i = 0; i < aPixels.size(); ++i) aPixels[i] = static_cast<unsigned char>(i * 29 + i / 5);
  fs::path const oTGA = oFolder / "made.tga", oJPG = oFolder / "made.jpg";
  std::error_code oError;
  fs::create_directories(oFolder, oError);
  if (!EngineCore::ImageUtils::WriteTGA(EngineCore::String(oTGA.c_str()), 24, 16, 4, aPixels.data(), true, false) ||
      !EngineCore::ImageUtils::WriteJPG(EngineCore::String(oJPG.c_str()), 24, 16, 3, aPixels.data(), 80, false)) {
    return false;
  }
  std::string const sTGA = ReadWhole(oTGA), sJPG = ReadWhole(oJPG);
  fs::remove(oTGA, oError);
  fs::remove(oJPG, oError);
  // An uncompressed 8 x 4 DDS of 32-bit pixels.
  std::string sDDS = "DDS " + U32(124) + U32(0x100F) + U32(4) + U32(8) + U32(32) + U32(0) + U32(1);
  sDDS += std::string(44, '\0');
  sDDS += U32(32) + U32(0x41) + U32(0) + U32(32) + U32(0xFF0000) + U32(0xFF00) + U32(0xFF) + U32(0xFF000000);
  sDDS += U32(0x1000) + std::string(16, '\0');
  sDDS += std::string(aPixels.begin(), aPixels.begin() + 8 * 4 * 4);
  return !sTGA.empty() && !sJPG.empty() && Write(oFolder / "seed.tga", '\0' + sTGA) &&
         Write(oFolder / "seed.jpg", '\1' + sJPG) && Write(oFolder / "seed.dds", '\2' + sDDS);
}

// A step run of the cache target: request a file, two arrivals (the first with the response header), a
// progress query, the file layer's open, a pack's request and whole arrival, a made file and a removal.
inline std::string CacheSteps() {
  std::string const sHeader = "HTTP/1.1 200 OK\r\nLast-Modified: Tue, 01 Dec 2026\r\nETag: \"a\"\r\nContent-Length: 40\r\n";
  std::string const sBody(20, 'x');
  auto Arrival = [&](unsigned int iName, bool bPack, std::string const& sBytes, unsigned int iTotal, bool bComplete,
                   std::string const& sHeaders) {
    return std::string(1, char(iName | (1u << 2) | (bPack ? 0x40 : 0))) + U16(static_cast<unsigned int>(sBytes.size())) +
           sBytes + U16(iTotal) + char(1) + char(bComplete ? 1 : 0) + char(sHeaders.size()) + sHeaders;
  };
  std::string s;
  s += char(0 | (0 << 2));  // request file.bin
  s += Arrival(0, false, sBody, 40, false, sHeader);
  s += Arrival(0, false, sBody, 40, true, "");
  s += char(0 | (6 << 2));  // progress
  s += char(0 | (8 << 2));  // open and close
  s += char(1 | (0 << 2));  // request game.zpa
  s += Arrival(1, true, sBody + sBody, 40, true, sHeader);
  s += char(2 | (9 << 2)) + std::string(1, char(5)) + "hello";  // a made temporary file
  s += char(3 | (0 << 2) | 0x80);  // a streamed request
  s += Arrival(3, false, sBody, 0, false, "");
  s += char(0 | (10 << 2));  // pump
  s += char(0 | (11 << 2));  // removal
  return s;
}

// A run of the HTTP hand-over target: two channels, three requests with a cookie, a body that arrives in runs and
// callbacks that take, leave and then stop.
inline std::string HandOverSteps() {
  std::string s{char(1), char(0x02)};
  for (int i = 0; i < 3; ++i) {
    std::string const sHeader = "HTTP/1.0 200 OK\r\nContent-Length: 48\r\nSet-Cookie: id=" + std::to_string(i) + "\r\n";
    s += char(sHeader.size()) + sHeader;
    s += char(3) + std::string(1, char(0)) + std::string(48, char('a' + i));
    s += char(3) + std::string{char(2), char(2), char(2)};
    s += char(4) + std::string{char(0), char(3), char(1), char(2)};
  }
  return s + std::string(8, char(1));
}

inline bool WriteAll(fs::path const& oCorpus) {
  std::string const sLocalisation =
      "<Strings>\n  <S Ref=\"Short_Language_Description_1\">en</S>\n  <S Ref=\"Long_Language_Description_1\">English</S>\n"
      "  <S Ref=\"Short_Language_Description_2\">fr</S>\n  <S Ref=\"Long_Language_Description_2\">French</S>\n"
      "  <S Ref=\"Start\"/>\n  <L><C Cat=\"Menu\"><S Ref=\"Start\">Start</S><S Ref=\"Quit\"></S></C></L>\n"
      "  <L><C Cat=\"Menu\"><S Ref=\"Start\">Jouer</S></C><C><S>sans nom</S></C></L>\n</Strings>\n";
  std::string const sUserDirs =
      "# This file is written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
      "XDG_DOCUMENTS_DIR=\"$HOME/My \\\"Documents\\\"\"\n  XDG_PICTURES_DIR='/srv/pictures/'\nXDG_PICTURES_DIR=$HOME\n";
  std::string const sMusic = Testing::EncodeVorbis(Testing::SineSamples(11025, 2, 22050, 330.0, 6000.0), 2, 22050);
  using namespace std::string_literals;
  std::string const sStrings[] = {"name=a&b=c%20d&e=%41&lt;x&gt;\0&\0-\0[%5.2f|%s|%d|%x|%%]"s, "0x1F\0x\0y\0%-3d%c"s};
  return Write(oCorpus / "LocalizationFileFuzz" / "seed.xml", sLocalisation) &&
         Write(oCorpus / "UserDirsFileFuzz" / "seed.dirs", sUserDirs) &&
         Write(oCorpus / "CommandLineFuzz" / "seed-line.txt",
               "-w=800 -h 600 -fs 0 --config =http://127.0.0.1/a.cfg?x=1 \"My Pack.zpa\"") &&
         Write(oCorpus / "CommandLineFuzz" / "seed-arguments.txt", "-c\0==a=b\0-o"s) &&
         Write(oCorpus / "StringPackageFuzz" / "seed-form.txt", sStrings[0]) &&
         Write(oCorpus / "StringPackageFuzz" / "seed-number.txt", sStrings[1]) &&
         !sMusic.empty() && Write(oCorpus / "MusicStreamFuzz" / "seed.ogg", sMusic) &&
         WriteBrushTextures(oCorpus / "PixelMapBrushFuzz") &&
         Write(oCorpus / "CacheTransferFuzz" / "seed.bin", CacheSteps()) &&
         Write(oCorpus / "HTTPHandOverFuzz" / "seed.bin", HandOverSteps()) &&
         WritePluginManifests(oCorpus / "PackPluginFuzz");
}

}  // namespace Veldra::Fuzzing::ReaderSeeds
