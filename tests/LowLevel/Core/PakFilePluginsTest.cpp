/*
 * Checks which files of a plug-in LoadPakFile writes to disk and which it leaves in the pack.
 * SetUpTestSuite makes a root and a signer certificate with the openssl command; Manifest uses
 * them to sign a plug-in's manifest, Build packs it with the plug-in's files, and LoadBuilt loads
 * that pack with "work" as the plug-in folder. The tests then look at the folder, the entries
 * still in the pack and the recorded warnings. Trust roots, the setting for unsigned plug-ins and
 * the client type are process-wide: a test sets them before loading and TearDown resets them.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include <openssl/evp.h>
#include <openssl/pem.h>

#include "LowLevel/Core/Buffer.h"
#include "LowLevel/Core/CodeSigning.h"
#include "LowLevel/Core/Crc32.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/PakFile.h"
#include "LowLevel/Core/Sha1.h"
#include "Support/LogCapture.h"
#include "Support/MemoryBaseline.h"
#include "Support/PackMaker.h"
#include "Support/TempFolder.h"

using namespace Veldra::EngineCore;
using namespace Veldra::Testing;

namespace {

// A signer certified by a root, made with the openssl command once for the suite.
struct Signer {
  // PEM texts: the root that tests add as a trust root, the signer's certificate that goes into
  // the manifest, and the signer's private key that Sign uses.
  std::string sRoot, sLeaf, sLeafKey;
};
// Empty until SetUpTestSuite has run; the tests only read it.
Signer gSigner;

// The signature covers digests in their text form, so they are handed around as text. The return
// builds a std::string from the buffer before sDigest is destroyed.
std::string DigestText(Bytes const& oBytes) {
  String sDigest = Sha1::Compute(static_cast<unsigned int>(oBytes.size()), oBytes.data());
  return sDigest.GetBuffer();
}

// Signs with SHA-1 and the signer's key. If the key cannot be read or a step in the condition
// fails, the result is empty bytes, which makes for a manifest without a signature.
Bytes Sign(std::string const& sText) {
  // The BIO reads straight from gSigner's text without copying it, so the string must stay
  // unchanged until BIO_free.
  BIO* pKeyText = BIO_new_mem_buf(gSigner.sLeafKey.data(), int(gSigner.sLeafKey.size()));
  EVP_PKEY* pKey = PEM_read_bio_PrivateKey(pKeyText, nullptr, nullptr, nullptr);
  EVP_MD_CTX* pContext = EVP_MD_CTX_new();
  std::size_t iLength = 0;
  Bytes oSignature;
  // The EVP_DigestSign call with a null output only asks for the largest size the signature can
  // have.
  if (pKey && pContext && EVP_DigestSignInit(pContext, nullptr, EVP_sha1(), nullptr, pKey) == 1 &&
      EVP_DigestSign(pContext, nullptr, &iLength, reinterpret_cast<unsigned char const*>(sText.data()), sText.size()) == 1) {
    oSignature.resize(iLength);
    EVP_DigestSign(pContext, oSignature.data(), &iLength, reinterpret_cast<unsigned char const*>(sText.data()),
                   sText.size());
    // The second call sets iLength to the bytes really written, which may be fewer than the size
    // asked for first.
    oSignature.resize(iLength);
  }
  // These free functions accept null, so the path where the key or the context could not be made
  // needs no branch of its own.
  EVP_MD_CTX_free(pContext);
  EVP_PKEY_free(pKey);
  BIO_free(pKeyText);
  return oSignature;
}

// The certificate as a manifest holds it: the body without its marker lines, indented.
std::string CertificateElement() {
  std::string sBody;
  // Starts behind the first line break, which skips the BEGIN line; the copy stops in front of the
  // END line.
  std::size_t iAt = gSigner.sLeaf.find('\n') + 1;
  std::size_t iEnd = gSigner.sLeaf.find("-----END");
  for (std::size_t i = iAt; i < iEnd; ++i) {
    // True at the first character of a line, so each line of the body gets four blanks in front.
    if (i == iAt || gSigner.sLeaf[i - 1] == '\n') sBody += "    ";
    sBody += gSigner.sLeaf[i];
  }
  return "<certificate>\n" + sBody + "  </certificate>\n";
}

// What a test wants packed. Manifest reads it and Build adds the manifest itself, so aFiles holds
// only the plug-in's other files.
struct Plugin {
  std::map<std::string, Bytes> aFiles;  // name in the pack -> bytes
  std::vector<std::string> aSigned;     // names whose CRC the manifest lists
  // False leaves the certificate out of the XML and puts the plain word "unsigned" where the
  // signature would be.
  bool bCertificate = true;
};

// The manifest: its XML, the end marker and one byte, the signed names' CRCs and the signature over
// the digest texts of the manifest so far and of each signed file.
Bytes Manifest(Plugin const& oPlugin, std::map<std::string, Bytes> const& aSignedBytes) {
  std::string sXml = "<manifest>\n  <plugin name=\"Foo\">\n    <files><platform type=\"Windows\"><arch "
                     "type=\"x86_32\">foo.dll</arch></platform></files>\n";
  if (oPlugin.bCertificate) sXml += CertificateElement();
  // The line break after the end tag is the one byte between the end marker and the count that
  // follows.
  sXml += "  </plugin>\n</manifest>\n";
  Bytes oManifest = ToBytes(sXml);
  // Behind the XML come the count, one four-byte CRC for each listed name, and then the signature
  // up to the end of the file.
  PutU32(oManifest, static_cast<std::uint32_t>(oPlugin.aSigned.size()));
  for (std::string const& sName : oPlugin.aSigned) PutU32(oManifest, Crc(ToBytes(sName)));
  // Taken before the signature is appended, because a signature cannot cover itself.
  std::string sDigests = DigestText(oManifest);
  for (std::string const& sName : oPlugin.aSigned) {
    auto it = aSignedBytes.find(sName);
    // The digests follow in the order of aSigned. A listed name without bytes adds its CRC above
    // but no digest here, which is how a signed file goes missing.
    if (it != aSignedBytes.end()) sDigests += DigestText(it->second);
  }
  Bytes oSignature = oPlugin.bCertificate ? Sign(sDigests) : ToBytes("unsigned");
  oManifest.insert(oManifest.end(), oSignature.begin(), oSignature.end());
  return oManifest;
}

Buffer MakeBuffer(Bytes const& oBytes) {
  Buffer oBuffer;
  oBuffer.AddData(static_cast<unsigned int>(oBytes.size()), oBytes.data());
  return oBuffer;
}

class PakFilePluginsTest : public MemoryBaselineTest {
protected:
  // The three texts are copied into gSigner because oKeys lives only as long as this call.
  static void SetUpTestSuite() {
    TempFolder oKeys;
    // The commands are joined by "&&", so the first failure ends the script and shows in its exit
    // status. "-nodes" leaves the keys unencrypted, as nobody is there to type a passphrase. What
    // the commands print goes to openssl.log, which the assertion shows when something fails.
    std::string const sScript =
        "cd '" + oKeys.Root() + "' && ( "
        "openssl req -x509 -newkey rsa:2048 -nodes -keyout root.key -out root.pem -days 3650 "
        "-subj '/CN=Test Plugin Root' && "
        "openssl req -new -newkey rsa:2048 -nodes -keyout leaf.key -out leaf.csr -subj '/CN=Test Plugin Signer' && "
        "openssl x509 -req -in leaf.csr -CA root.pem -CAkey root.key -CAcreateserial -out leaf.pem -days 3650 "
        ") > openssl.log 2>&1";
    ASSERT_EQ(std::system(sScript.c_str()), 0) << oKeys.Read("openssl.log");
    gSigner = {oKeys.Read("root.pem"), oKeys.Read("leaf.pem"), oKeys.Read("leaf.key")};
  }

  void SetUp() override {
    MemoryBaselineTest::SetUp();
    // A failed openssl run leaves gSigner empty; stopping here keeps the tests from working with a
    // missing key.
    ASSERT_FALSE(gSigner.sLeafKey.empty());
    gWarnings.clear();
    gMessages.clear();
    Log::SetWarningCallback(RecordWarning);
    Log::SetMessageCallback(RecordMessage);
    testing::internal::CaptureStderr();
  }
  void TearDown() override {
    testing::internal::GetCapturedStderr();
    Log::SetWarningCallback(nullptr);
    Log::SetMessageCallback(nullptr);
    // Left in place, a trust root or the permission for unsigned plug-ins would let a later test's
    // plug-in through that it expects to be refused.
    CodeSigning::RemoveAllTrustRoots();
    PakFile::SetAllowUnsignedPlugins(false);
    PakFile::SetClientType(0);
    MemoryBaselineTest::TearDown();
  }

  // Builds the pack of the plug-in (its manifest made last, over the files as they are) plus a game
  // file, with the manifest's signed files changed afterwards by `aTampered`; loads it with the
  // plug-in folder "work" and answers what came out of it.
  bool Load(PakFile& oPak, Plugin const& oPlugin, String& sFolder,
            std::map<std::string, Bytes> const& aTampered = {}) {
    Build(oPlugin, aTampered);
    return LoadBuilt(oPak, sFolder);
  }
  void Build(Plugin const& oPlugin, std::map<std::string, Bytes> const& aTampered = {}) {
    // Works on a copy, so a test can build the same plug-in several times with other settings.
    std::map<std::string, Bytes> aFiles = oPlugin.aFiles;
    // The manifest is computed before the changes below, so its signature covers the original
    // bytes and no longer matches a file changed in aTampered.
    aFiles["Plugins/Foo/Manifest.xml"] = Manifest(oPlugin, aFiles);
    for (auto const& oChange : aTampered) aFiles[oChange.first] = oChange.second;
    // An ordinary entry that belongs to no plug-in and so stays in the pack.
    aFiles["Games/Demo.gam"] = ToBytes("game");
    PakFile oBuilder;
    for (auto const& oFile : aFiles) EXPECT_TRUE(oBuilder.AddFile(String(oFile.first.c_str()), MakeBuffer(oFile.second), false));
    oBuilder.SetPakFileName(String("plugins"));
    EXPECT_TRUE(oBuilder.BuildPakFile(String(), String(oFolder.Root().c_str()), false, true));
  }
  // sFolder goes in as the folder to extract to. After a plug-in was extracted it comes back as
  // that folder followed by "/Plugins/".
  bool LoadBuilt(PakFile& oPak, String& sFolder) {
    sFolder = (oFolder.Path("work")).c_str();
    return oPak.LoadPakFile(String(oFolder.Path("plugins.zpa").c_str()), nullptr, String(), 0, &sFolder);
  }

  // Takes a name as it stands in the pack, since extraction keeps the path below "work".
  bool Extracted(std::string const& sName) const { return oFolder.Exists("work/" + sName); }

  TempFolder oFolder;
};

// Three files, of which only foo.dll is signed. "Plugins/Foobar" begins with the text
// "Plugins/Foo" but is another folder.
Plugin SignedPlugin() {
  Plugin oPlugin;
  oPlugin.aFiles["Plugins/Foo/Contents/Windows/foo.dll"] = SampleBytes(5000, 1);
  oPlugin.aFiles["Plugins/Foo/Contents/readme.txt"] = ToBytes("read me");
  oPlugin.aFiles["Plugins/Foobar/Contents/other.dll"] = ToBytes("another plug-in's file");
  oPlugin.aSigned = {"Plugins/Foo/Contents/Windows/foo.dll"};
  return oPlugin;
}

// Of a signed plug-in only its manifest and the files its signature covers inside its own folder are
// written: a file beside them that nobody signed would pass for part of the plug-in there.
TEST_F(PakFilePluginsTest, SignedPluginIsExtractedIntoThePluginFolderWithWhatItsSignatureCovers) {
  CodeSigning::AddTrustRoot(String(gSigner.sRoot.c_str()));
  Plugin oPlugin = SignedPlugin();
  // bSigned puts the name on the manifest's list and bExtracted is the expected outcome. "foo.dl"
  // and "foo.dllx" are one character shorter and longer than the signed name, so a comparison of
  // only part of the name would show.
  struct Row {
    char const* pName;
    bool bSigned;
    bool bExtracted;
  } const aRows[] = {
      {"Plugins/Foo/Contents/Windows/foo.dll", true, true},
      {"Plugins/Foo/Contents/Windows/libc.so.6", false, false},
      {"Plugins/Foo/Contents/readme.txt", false, false},
      {"Plugins/Foo/Contents/Windows/foo.dl", false, false},
      {"Plugins/Foo/Contents/Windows/foo.dllx", false, false},
      // Signed, but another folder, whatever its name begins with.
      {"Plugins/Foobar/Contents/other.dll", true, false},
  };
  for (Row const& oRow : aRows) {
    if (!oPlugin.aFiles.count(oRow.pName)) oPlugin.aFiles[oRow.pName] = ToBytes(std::string("bytes of ") + oRow.pName);
    // The comparison is by text, as one side is a std::string; it keeps foo.dll, already listed by
    // SignedPlugin, from being listed twice.
    if (oRow.bSigned && oRow.pName != oPlugin.aSigned.front()) oPlugin.aSigned.push_back(oRow.pName);
  }
  PakFile oPak;
  String sFolder;
  ASSERT_TRUE(Load(oPak, oPlugin, sFolder));
  EXPECT_EQ(std::string(sFolder.GetBuffer()), oFolder.Path("work") + "/Plugins/");
  // front() is evaluated only when the check fails, and then the list is not empty.
  EXPECT_TRUE(gWarnings.empty()) << gWarnings.front();
  EXPECT_TRUE(Extracted("Plugins/Foo/Manifest.xml"));
  EXPECT_EQ(oFolder.Read("work/Plugins/Foo/Contents/Windows/foo.dll"), ToText(SampleBytes(5000, 1)));
  for (Row const& oRow : aRows) {
    EXPECT_EQ(Extracted(oRow.pName), oRow.bExtracted) << oRow.pName;
    // What was extracted leaves the pack; the rest stays.
    unsigned int iCrc = Crc32::Compute(static_cast<unsigned int>(std::strlen(oRow.pName)), oRow.pName);
    EXPECT_EQ(oPak.GetPakFileEntry(iCrc) != nullptr, !oRow.bExtracted) << oRow.pName;
  }
  EXPECT_TRUE(Contains(gMessages,
                       "Native plugin : Extract " + oFolder.Path("work") + "/Plugins/Foo/Contents/Windows/foo.dll"));
  EXPECT_FALSE(oPak.IsUsingPakSystem()) << "the switch is put back";
}

// A signed file that the manifest lists many times is read and hashed once.
int gLibraryDigests = 0;
// Adds 1 for data of 5000 bytes, the size of foo.dll, and 0 otherwise. The manifest cannot be
// mistaken for it: its 2000 CRCs alone take 8000 bytes.
void CountLibraryDigests(unsigned int iSize) { gLibraryDigests += iSize == 5000; }

TEST_F(PakFilePluginsTest, ASignedFileListedManyTimesIsHashedOnce) {
  CodeSigning::AddTrustRoot(String(gSigner.sRoot.c_str()));
  Plugin oPlugin = SignedPlugin();
  oPlugin.aSigned.assign(2000, "Plugins/Foo/Contents/Windows/foo.dll");
  // Has to come before the observer is set, because Manifest hashes foo.dll once per listing, 2000
  // times in all.
  Build(oPlugin);
  PakFile oPak;
  String sFolder;
  gLibraryDigests = 0;
  Sha1::SetObserver(&CountLibraryDigests);
  bool bLoaded = LoadBuilt(oPak, sFolder);
  // Taken out before the first assertion, since a failing ASSERT leaves the test at once and the
  // observer would stay in place.
  Sha1::SetObserver(nullptr);
  ASSERT_TRUE(bLoaded);
  EXPECT_TRUE(Extracted("Plugins/Foo/Contents/Windows/foo.dll"));
  EXPECT_EQ(gLibraryDigests, 1);
}

TEST_F(PakFilePluginsTest, PluginWhoseSignatureFailsIsNotExtracted) {
  // Each row breaks one thing and names the warning that belongs to it, so a refusal for another
  // reason does not pass.
  struct Case {
    char const* pWhat;
    bool bTrustRoot;
    bool bTamper;
    bool bMissingSigned;
    char const* pWarning;
  } const aCases[] = {
      {"file changed after signing", true, true, false, "Failed to open plugin : cannot validate signature."},
      {"signer not trusted", false, false, false, "Failed to open plugin : cannot validate certificate."},
      {"signed file missing", true, false, true, "Failed to open plugin : a signed file is missing"},
  };
  for (Case const& oCase : aCases) {
    SCOPED_TRACE(oCase.pWhat);
    gWarnings.clear();
    // The roots outlast a load, so the row with an untrusted signer would otherwise still have the
    // root of the row before.
    CodeSigning::RemoveAllTrustRoots();
    if (oCase.bTrustRoot) CodeSigning::AddTrustRoot(String(gSigner.sRoot.c_str()));
    Plugin oPlugin = SignedPlugin();
    // The name gets its CRC into the manifest, but no file of that name is packed.
    if (oCase.bMissingSigned) oPlugin.aSigned.push_back("Plugins/Foo/Contents/Windows/gone.dll");
    std::map<std::string, Bytes> aTampered;
    // The same length with other bytes, so only the content can give the change away.
    if (oCase.bTamper) aTampered["Plugins/Foo/Contents/Windows/foo.dll"] = SampleBytes(5000, 2);
    PakFile oPak;
    String sFolder;
    // A refused plug-in does not make the load fail; the pack itself stays usable.
    ASSERT_TRUE(Load(oPak, oPlugin, sFolder, aTampered));
    EXPECT_TRUE(Contains(gWarnings, oCase.pWarning));
    EXPECT_FALSE(Extracted("Plugins"));
    // The plug-in's three files, its manifest and the game file.
    EXPECT_EQ(oPak.GetFileCount(), 5u) << "a refused plug-in's entries stay in the pack";
  }
}

TEST_F(PakFilePluginsTest, UnsignedPluginNeedsTheSettingAndAClientThatIsNotEmbedded) {
  Plugin oPlugin = SignedPlugin();
  oPlugin.bCertificate = false;
  oPlugin.aSigned.clear();
  // The rows share one folder on disk, so the row that extracts must come last: its files would
  // still lie there when a later row expects none.
  struct Case {
    bool bAllow;
    unsigned int iClientType;
    bool bExtracted;
  } const aCases[] = {{false, 0, false}, {true, 1, false}, {true, 0, true}};
  for (Case const& oCase : aCases) {
    SCOPED_TRACE(testing::Message() << "allowed " << oCase.bAllow << ", client type " << oCase.iClientType);
    gWarnings.clear();
    PakFile::SetAllowUnsignedPlugins(oCase.bAllow);
    PakFile::SetClientType(oCase.iClientType);
    PakFile oPak;
    String sFolder;
    ASSERT_TRUE(Load(oPak, oPlugin, sFolder));
    EXPECT_EQ(Extracted("Plugins/Foo/Contents/Windows/foo.dll"), oCase.bExtracted);
    EXPECT_EQ(Contains(gWarnings, "Failed to open plugin : "), !oCase.bExtracted);
  }
}

TEST_F(PakFilePluginsTest, PluginFilesNeverLandOutsideThePluginFolder) {
  PakFile::SetAllowUnsignedPlugins(true);
  Plugin oPlugin;
  oPlugin.bCertificate = false;
  // From work/Plugins/Foo two steps up lead to work, so this would land at work/escaped.txt.
  oPlugin.aFiles["Plugins/Foo/../../escaped.txt"] = ToBytes("out");
  // Four steps up from work/Plugins/Foo/Contents lead out of work into the temporary folder
  // itself.
  oPlugin.aFiles["Plugins/Foo/Contents/../../../../escaped2.txt"] = ToBytes("out");
  oPlugin.aFiles["Plugins/Foo/Contents/ok.txt"] = ToBytes("in");
  PakFile oPak;
  String sFolder;
  ASSERT_TRUE(Load(oPak, oPlugin, sFolder));
  // The names that climb out are skipped one by one; the plug-in's proper file is still extracted.
  EXPECT_EQ(oFolder.Read("work/Plugins/Foo/Contents/ok.txt"), "in");
  EXPECT_FALSE(oFolder.Exists("work/escaped.txt"));
  EXPECT_FALSE(oFolder.Exists("escaped2.txt"));
  EXPECT_TRUE(Contains(gWarnings, "Native plugin : Failed to extract " + oFolder.Path("work") + "/Plugins/Foo/../../escaped.txt"));
}

TEST_F(PakFilePluginsTest, ManifestWithoutItsEndMarkerAndCountIsRefused) {
  PakFile::SetAllowUnsignedPlugins(true);
  // The first text lacks the final '>' of the marker. The second has the marker and the line
  // break, but as a plain char pointer it ends at its zero byte, so one byte is left where the
  // four-byte count should be.
  for (char const* pManifest : {"<manifest></manifest", "<manifest></manifest>\n\1\0"}) {
    SCOPED_TRACE(pManifest);
    gWarnings.clear();
    PakFile oBuilder;
    ASSERT_TRUE(oBuilder.AddFile(String("Plugins/Foo/Manifest.xml"), MakeBuffer(ToBytes(pManifest)), false));
    ASSERT_TRUE(oBuilder.AddFile(String("Plugins/Foo/Contents/a.txt"), MakeBuffer(ToBytes("a")), false));
    oBuilder.SetPakFileName(String("broken"));
    ASSERT_TRUE(oBuilder.BuildPakFile(String(), String(oFolder.Root().c_str()), false, true));
    PakFile oPak;
    String sFolder(oFolder.Path("work").c_str());
    ASSERT_TRUE(oPak.LoadPakFile(String(oFolder.Path("broken.zpa").c_str()), nullptr, String(), 0, &sFolder));
    EXPECT_TRUE(Contains(gWarnings, "Plugin is invalid : cannot find manifest end marker"));
    // With the manifest refused, a.txt must not be written either, although unsigned plug-ins are
    // allowed here.
    EXPECT_FALSE(Extracted("Plugins"));
  }
}

}  // namespace
