/*
 * Exercises certificate and signature checks against real keys and certificates that the openssl
 * command line makes once for the suite. SetUpTestSuite fills gPki from a temporary folder. Before
 * each test SetUp empties the warning list and hooks RecordWarning into Log, so a test can tell a
 * refusal with a reason from a silent one. Trust roots are state shared through static CodeSigning
 * calls, so tests add what they need and TearDown removes them all before the base class's own
 * teardown runs.
 */
#include "LowLevel/Core/CodeSigning.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <openssl/x509_vfy.h>

#include "LowLevel/Core/Log.h"
#include "Support/MemoryBaseline.h"

using Veldra::EngineCore::Buffer;
using Veldra::EngineCore::CodeSigning;
using Veldra::EngineCore::Log;
using Veldra::EngineCore::String;

namespace {

struct Warning {
  int iCategory;
  std::string sText;
};
// Kept at namespace scope because the log callback is a plain function without a context argument,
// so RecordWarning needs a place it can reach by itself.
std::vector<Warning> gWarnings;
void RecordWarning(int category, char const* text) { gWarnings.push_back({category, text}); }

// The signer's world, made with the openssl command once for the suite in a fresh temporary folder:
// a root, a leaf certified by it with its key, a self-signed leaf, and a signature by the leaf's key.
struct Pki {
  std::string sRoot, sLeaf, sSelfSigned;
  std::string sData, sSignature;
};

std::filesystem::path gFolder;
Pki gPki;

// Binary mode keeps the zero byte in data.bin and the raw signature bytes as they are. A file that
// cannot be opened gives an empty string, which the asserts in the callers turn into a visible
// failure.
std::string ReadFile(std::filesystem::path const& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The size is passed explicitly, so zero bytes inside the data are kept rather than ending it.
Buffer ToBuffer(std::string const& bytes) {
  Buffer o;
  o.AddData(static_cast<unsigned int>(bytes.size()), bytes.data());
  return o;
}

class CodeSigningTest : public Veldra::Testing::MemoryBaselineTest {
protected:
  static void SetUpTestSuite() {
    // mkdtemp replaces the six X characters in place, so the pattern has to be a writable string.
    // The result becomes the folder only after the call has succeeded, which leaves gFolder empty
    // on failure.
    std::string pattern = (std::filesystem::temp_directory_path() / "codesigning-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    gFolder = pattern;
    std::string const dir = gFolder.string();
    // The commands are chained with &&, so the first failure ends the script with a nonzero status
    // and the assert below prints the log. The -nodes option leaves the keys unencrypted, so
    // openssl never stops to ask for a passphrase. In the printf text the doubled backslash hands
    // the shell \000, which becomes one zero byte in the middle of data.bin.
    std::string const script =
        "cd '" + dir + "' && ( "
        "openssl req -x509 -newkey rsa:2048 -nodes -keyout root.key -out root.pem -days 3650 "
        "-subj '/CN=Test Plugin Root' && "
        "openssl req -new -newkey rsa:2048 -nodes -keyout leaf.key -out leaf.csr -subj '/CN=Test Plugin Signer' && "
        "openssl x509 -req -in leaf.csr -CA root.pem -CAkey root.key -CAcreateserial -out leaf.pem -days 3650 && "
        "openssl req -x509 -newkey rsa:2048 -nodes -keyout self.key -out self.pem -days 3650 "
        "-subj '/CN=Self Signed Signer' && "
        "printf 'native plug-in bytes\\000with a zero inside' > data.bin && "
        "openssl dgst -sha1 -sign leaf.key -out data.sig data.bin ) > openssl.log 2>&1";
    ASSERT_EQ(std::system(script.c_str()), 0) << ReadFile(gFolder / "openssl.log");
    gPki.sRoot = ReadFile(gFolder / "root.pem");
    gPki.sLeaf = ReadFile(gFolder / "leaf.pem");
    gPki.sSelfSigned = ReadFile(gFolder / "self.pem");
    gPki.sData = ReadFile(gFolder / "data.bin");
    gPki.sSignature = ReadFile(gFolder / "data.sig");
  }
  static void TearDownTestSuite() {
    std::error_code ignored;
    // An empty path means no folder was ever made, so there is nothing to delete. The error code
    // overload keeps a failed removal from throwing out of the suite's teardown.
    if (!gFolder.empty()) std::filesystem::remove_all(gFolder, ignored);
  }

  void SetUp() override {
    MemoryBaselineTest::SetUp();
    // Stops a test whose suite setup did not get as far as reading the root. Otherwise the tests
    // that expect a refusal could pass with no certificates at all.
    ASSERT_FALSE(gPki.sRoot.empty());
    gWarnings.clear();
    Log::SetWarningCallback(&RecordWarning);
  }
  void TearDown() override {
    Log::SetWarningCallback(nullptr);
    // The roots outlive a single test, so they are dropped here both to keep the next test
    // independent and to release what they hold before the base class finishes.
    CodeSigning::RemoveAllTrustRoots();
    MemoryBaselineTest::TearDown();
  }
};

TEST_F(CodeSigningTest, LeafCertifiedByATrustRootIsAccepted) {
  CodeSigning::AddTrustRoot(String("not a certificate"));  // skipped: the roots that parse still count
  CodeSigning::AddTrustRoot(String(gPki.sRoot.c_str()));
  EXPECT_TRUE(CodeSigning::ValidateCertificate(String(gPki.sLeaf.c_str())));
  EXPECT_TRUE(gWarnings.empty());
}

TEST_F(CodeSigningTest, UntrustedCertificatesAreRefusedWithLibcryptosReason) {
  // The table holds the certificate by reference, which is fine because the strings in gPki live
  // as long as the suite. The expected text is taken from libcrypto at run time, so the test does
  // not depend on its exact wording.
  struct Case {
    char const* name;
    bool bWithRoot;
    std::string const& sCertificate;
    int iError;
  } const aCases[] = {
      {"self-signed leaf", true, gPki.sSelfSigned, X509_V_ERR_DEPTH_ZERO_SELF_SIGNED_CERT},
      {"no trust roots set", false, gPki.sLeaf, X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT_LOCALLY},
  };
  for (auto const& c : aCases) {
    gWarnings.clear();
    // Each case starts with no roots, so the root added for the first case cannot make the leaf of
    // the second one acceptable.
    CodeSigning::RemoveAllTrustRoots();
    if (c.bWithRoot) CodeSigning::AddTrustRoot(String(gPki.sRoot.c_str()));
    EXPECT_FALSE(CodeSigning::ValidateCertificate(String(c.sCertificate.c_str()))) << c.name;
    ASSERT_EQ(gWarnings.size(), 1u) << c.name;
    EXPECT_EQ(gWarnings[0].iCategory, 1) << c.name;
    EXPECT_EQ(gWarnings[0].sText, X509_verify_cert_error_string(c.iError)) << c.name;
  }
}

TEST_F(CodeSigningTest, TextsThatAreNotOneCertificateAreRefusedSilently) {
  CodeSigning::AddTrustRoot(String(gPki.sRoot.c_str()));
  std::string const leaf = gPki.sLeaf;
  // The certificate without its first line. Gluing the begin marker straight onto it below gives a
  // text whose only defect is the missing line break.
  std::string const body = leaf.substr(leaf.find('\n') + 1);
  struct Case {
    char const* name;
    std::string sText;
  } const aCases[] = {
      {"empty", ""},
      {"no marker lines", "MIIB...\n"},
      {"text before the begin marker", "x" + leaf},
      {"begin marker not on its own line", "-----BEGIN CERTIFICATE-----" + body},
      {"text after the end marker", leaf + "trailer\n"},
      {"markers around a body that does not parse",
       "-----BEGIN CERTIFICATE-----\nbm90IGEgY2VydGlmaWNhdGU=\n-----END CERTIFICATE-----\n"},
  };
  for (auto const& c : aCases) {
    EXPECT_FALSE(CodeSigning::ValidateCertificate(String(c.sText.c_str()))) << c.name;
  }
  EXPECT_TRUE(gWarnings.empty());
}

TEST_F(CodeSigningTest, SignatureMustMatchTheSignersKeyAndEveryByte) {
  std::string changedData = gPki.sData;
  // Flips the lowest bit of one byte, turning the 'i' of "native" into 'h'. The length stays the
  // same, so only the content can cause the refusal.
  changedData[3] ^= 0x01;
  std::string changedSignature = gPki.sSignature;
  changedSignature[changedSignature.size() / 2] ^= 0x01;
  struct Case {
    char const* name;
    std::string const& sCertificate;
    std::string sSignature;
    std::string sData;
    bool bValid;
  } const aCases[] = {
      {"signature by the certificate's key", gPki.sLeaf, gPki.sSignature, gPki.sData, true},
      {"one byte of the data changed", gPki.sLeaf, gPki.sSignature, changedData, false},
      {"one byte of the signature changed", gPki.sLeaf, changedSignature, gPki.sData, false},
      {"another holder's certificate", gPki.sSelfSigned, gPki.sSignature, gPki.sData, false},
      {"empty signature", gPki.sLeaf, "", gPki.sData, false},
      {"empty signed data", gPki.sLeaf, gPki.sSignature, "", false},
      {"certificate that does not parse", "", gPki.sSignature, gPki.sData, false},
  };
  for (auto const& c : aCases) {
    Buffer oSignature = ToBuffer(c.sSignature), oData = ToBuffer(c.sData);
    EXPECT_EQ(CodeSigning::ValidateSignature(String(c.sCertificate.c_str()), oSignature, oData), c.bValid) << c.name;
  }
  // Even the case whose certificate does not parse leaves no warning: ValidateSignature reports
  // its refusals through the result alone.
  EXPECT_TRUE(gWarnings.empty());
}

// Roots from texts and folders: every certificate of a bundle counts, a root is held once however
// often it comes (as the same text or with other line ends), and only the folder's "*.pem" files are
// read.
TEST_F(CodeSigningTest, RootsAreAddedOnceFromBundlesAndFromTheFoldersPemFiles) {
  std::string crlfRoot;
  // Rebuilds the root with Windows line ends. The text differs but the certificate is the same, so
  // adding it below has to count as a duplicate and return 0.
  for (char c : gPki.sRoot) crlfRoot += c == '\n' ? std::string("\r\n") : std::string(1, c);
  EXPECT_EQ(CodeSigning::AddTrustRoot(String("not a certificate")), 0u);
  EXPECT_EQ(CodeSigning::AddTrustRoot(String(("comment\n" + gPki.sRoot + gPki.sSelfSigned).c_str())), 2u);
  EXPECT_EQ(CodeSigning::AddTrustRoot(String(gPki.sRoot.c_str())), 0u);
  EXPECT_EQ(CodeSigning::AddTrustRoot(String(crlfRoot.c_str())), 0u);
  EXPECT_EQ(CodeSigning::GetTrustRootCount(), 2u);
  EXPECT_TRUE(CodeSigning::ValidateCertificate(String(gPki.sLeaf.c_str())));

  CodeSigning::RemoveAllTrustRoots();
  std::filesystem::path const roots = gFolder / "roots";
  // A directory whose own name ends in ".pem", with a certificate inside. Together with root.crt
  // it tempts the folder scan to pick up the self-signed certificate, which would raise the count
  // below from 1 to 2.
  std::filesystem::create_directories(roots / "nested.pem");
  std::ofstream(roots / "root.pem", std::ios::binary) << gPki.sRoot;
  std::ofstream(roots / "root.crt", std::ios::binary) << gPki.sSelfSigned;
  std::ofstream(roots / "nested.pem" / "self.pem", std::ios::binary) << gPki.sSelfSigned;
  EXPECT_EQ(CodeSigning::AddTrustRootsFromFolder(String(roots.string().c_str())), 1u);
  // The trailing slash names the same folder, and its root is already held, so nothing is added. A
  // missing folder also gives 0 instead of an error.
  EXPECT_EQ(CodeSigning::AddTrustRootsFromFolder(String((roots.string() + "/").c_str())), 0u);
  EXPECT_EQ(CodeSigning::AddTrustRootsFromFolder(String((gFolder / "missing").string().c_str())), 0u);
  EXPECT_EQ(CodeSigning::GetTrustRootCount(), 1u);
  EXPECT_TRUE(CodeSigning::ValidateCertificate(String(gPki.sLeaf.c_str())));
}

}  // namespace
