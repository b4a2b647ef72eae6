#pragma once
// Native plug-in folders as a game finds them, signed at test time: a trusted root and two signers
// made with the openssl command (one certified by the trusted root, one by a root nobody trusts),
// and a folder "Plugins/<name>/" with its manifest, certificate, signed part and the built library
// copied in as TestPlugin.so.

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "LowLevel/Core/Sha1.h"
#include "LowLevel/Core/String.h"
#include "Support/PackMaker.h"
#include "Support/TempFolder.h"

namespace Veldra::Testing::PluginSigning {

struct Signer {
  std::string sLeaf, sLeafKey;
};

struct Keys {
  std::string sTrustedRoot;
  Signer oTrusted, oStranger;
};

// Made once per test program (openssl takes its time); an empty trusted key tells it failed.
inline Keys const& TestKeys() {
  static Keys const oKeys = [] {
    Keys oMade;
    TempFolder oFolder;
    std::string const sScript =
        "cd '" + oFolder.Root() + "' && ( "
        "openssl req -x509 -newkey rsa:2048 -nodes -keyout root.key -out root.pem -days 3650 -subj '/CN=Test Root' && "
        "openssl req -x509 -newkey rsa:2048 -nodes -keyout other.key -out other.pem -days 3650 -subj '/CN=Other' && "
        "for n in leaf stranger; do openssl req -new -newkey rsa:2048 -nodes -keyout $n.key -out $n.csr "
        "-subj \"/CN=$n\" || exit 1; done && "
        "openssl x509 -req -in leaf.csr -CA root.pem -CAkey root.key -CAcreateserial -out leaf.pem -days 3650 && "
        "openssl x509 -req -in stranger.csr -CA other.pem -CAkey other.key -CAcreateserial -out stranger.pem "
        "-days 3650 ) > openssl.log 2>&1";
    if (std::system(sScript.c_str()) != 0) {
      ADD_FAILURE() << oFolder.Read("openssl.log");
      return oMade;
    }
    oMade.sTrustedRoot = oFolder.Read("root.pem");
    oMade.oTrusted = {oFolder.Read("leaf.pem"), oFolder.Read("leaf.key")};
    oMade.oStranger = {oFolder.Read("stranger.pem"), oFolder.Read("stranger.key")};
    return oMade;
  }();
  return oKeys;
}

inline std::string ReadAll(std::string const& sPath) {
  std::ifstream oIn(sPath, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(oIn), std::istreambuf_iterator<char>());
}

inline std::string Digest(std::string const& sBytes) {
  EngineCore::String s = EngineCore::Sha1::Compute(static_cast<unsigned int>(sBytes.size()), sBytes.data());
  return s.GetBuffer();
}

inline std::string Sign(Signer const& oSigner, std::string const& sText) {
  BIO* pKeyText = BIO_new_mem_buf(oSigner.sLeafKey.data(), int(oSigner.sLeafKey.size()));
  EVP_PKEY* pKey = PEM_read_bio_PrivateKey(pKeyText, nullptr, nullptr, nullptr);
  EVP_MD_CTX* pContext = EVP_MD_CTX_new();
  std::size_t iLength = 0;
  std::string sSignature;
  if (pKey && pContext && EVP_DigestSignInit(pContext, nullptr, EVP_sha1(), nullptr, pKey) == 1 &&
      EVP_DigestSign(pContext, nullptr, &iLength, reinterpret_cast<unsigned char const*>(sText.data()),
                     sText.size()) == 1) {
    sSignature.resize(iLength);
    EVP_DigestSign(pContext, reinterpret_cast<unsigned char*>(sSignature.data()), &iLength,
                   reinterpret_cast<unsigned char const*>(sText.data()), sText.size());
    sSignature.resize(iLength);
  }
  EVP_MD_CTX_free(pContext);
  EVP_PKEY_free(pKey);
  BIO_free(pKeyText);
  return sSignature;
}

// The certificate as a manifest holds it: the body without its marker lines, indented.
inline std::string CertificateBody(std::string const& sPem) {
  std::size_t iAt = sPem.find('\n') + 1;
  std::string sBody;
  for (std::size_t i = iAt; i < sPem.find("-----END"); ++i) {
    if (i == iAt || sPem[i - 1] == '\n') sBody += "      ";
    sBody += sPem[i];
  }
  return sBody;
}

inline std::string U32(std::uint32_t i) {
  return std::string{char(i & 0xFF), char(i >> 8 & 0xFF), char(i >> 16 & 0xFF), char(i >> 24 & 0xFF)};
}

struct PluginFolder {
  std::string sPlatforms = "<platform type=\"Linux\"><arch type=\"x86_64\">TestPlugin.so</arch></platform>";
  Signer const* pCertificate = &TestKeys().oTrusted;  // null: no certificate element
  Signer const* pSigner = &TestKeys().oTrusted;       // null: no signed part
  bool bTamperLibrary = false;
  char const* pLibrary = nullptr;  // the built plug-in copied in as TestPlugin.so
  unsigned int iSignedCopies = 1;  // how often the signed part lists the library
};

// Writes "<sWhere>Plugins/<sName>/": sWhere is "" for the temporary folder itself, or a folder of it
// ending with "/" (the source folder of a pack).
inline void WritePluginFolder(TempFolder const& oTemp, std::string const& sWhere, std::string const& sName,
                              PluginFolder const& oFolder) {
  std::string sLibrary = ReadAll(oFolder.pLibrary);
  ASSERT_FALSE(sLibrary.empty());
  std::string sXml = "<manifest>\n  <plugin name=\"Test Plugin\">\n    <files>" + oFolder.sPlatforms + "</files>\n";
  if (oFolder.pCertificate) {
    sXml += "    <certificate>\n" + CertificateBody(oFolder.pCertificate->sLeaf) + "    </certificate>\n";
  }
  sXml += "  </plugin>\n</manifest>\n";
  std::string sManifest = sXml;
  if (oFolder.pSigner) {
    std::string sPackName = "Plugins/" + sName + "/Contents/Linux/TestPlugin.so";
    Bytes oName(sPackName.begin(), sPackName.end());
    sManifest += U32(oFolder.iSignedCopies);
    for (unsigned int i = 0; i < oFolder.iSignedCopies; ++i) sManifest += U32(Crc(oName));
    std::string sDigests = Digest(sManifest), sLibraryDigest = Digest(sLibrary);
    for (unsigned int i = 0; i < oFolder.iSignedCopies; ++i) sDigests += sLibraryDigest;
    sManifest += Sign(*oFolder.pSigner, sDigests);
  }
  if (oFolder.bTamperLibrary) sLibrary += "tampered";
  oTemp.Write(sWhere + "Plugins/" + sName + "/Manifest.xml", sManifest);
  oTemp.Write(sWhere + "Plugins/" + sName + "/Contents/Linux/TestPlugin.so", sLibrary);
}

}  // namespace Veldra::Testing::PluginSigning
