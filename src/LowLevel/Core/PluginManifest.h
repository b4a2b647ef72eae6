#pragma once
// The manifest of a native plug-in, read the same way whether a pack carries it or it was copied
// into a game's plug-in folder: its XML runs up to and with the first "</manifest>"; after one more
// byte comes the signed part, a u32 count of signed files, their CRCs (u32 each, of the names
// "Plugins/<name>/..." a pack holds them under) and the signature, which runs to the file's end.
// The signature is made with the key of the certificate the XML holds, over the SHA-1 texts of the
// manifest up to the signature and of each signed file, in order.
//
// It lives beside the pack reader because the pack checks its plug-ins while it loads, below the
// game; the game's loader reads the XML's elements itself and checks the library with this reader.
// Nothing here trusts a count or an offset of the file: every one is checked against its size.

#include "LowLevel/Core/Buffer.h"
#include "LowLevel/Core/String.h"

namespace Veldra::EngineCore {

class PluginManifest {
public:
  enum Layout {
    kNoEndMarker,  // no "</manifest>" with text before it, or no room behind it for the count
    kNoSignature,  // the signed files' CRCs reach the end: no byte is left for the signature
    kSigned,       // the signed part lies wholly inside the file
  };

  // Reads the layout of the bytes, which must stay as they are while the reader is used.
  explicit PluginManifest(Buffer const& oBytes);

  Layout GetLayout() const { return eLayout; }
  // The text up to and with the end marker; the whole file when there is none.
  String GetXml() const;
  // The signed files' CRCs, in order; none unless the layout is kSigned.
  unsigned int GetSignedFileCount() const { return iSignedCount; }
  unsigned int GetSignedFileCrcAt(unsigned int iIndex) const;

  // The body between the first "<certificate>" and the next "</certificate>", which must start
  // within the XML; false when there is none. Read from the raw text, for a reader without an XML
  // parser.
  bool FindCertificateBody(String& sBody) const;
  // The PEM text of a certificate body: blanks and line ends removed, within the marker lines.
  static String MakeCertificate(String const& sBody);

  // The manifest's own digest, first of the texts the signature covers; each signed file's digest
  // is appended after it, in the order of the CRCs.
  void StartDigests(Buffer& oDigests) const;
  // Whether the signature is the certificate holder's over the digests. False unless kSigned.
  bool IsSignatureValid(String const& sCertificate, Buffer const& oDigests) const;

private:
  Buffer const& oBytes;
  int iMarker = -1;
  unsigned int iCountAt = 0;
  unsigned int iSignedCount = 0;
  unsigned int iSignatureAt = 0;
  Layout eLayout = kNoEndMarker;
};

}  // namespace Veldra::EngineCore
