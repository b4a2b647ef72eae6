#pragma once
// Checks that a native plug-in was signed by the holder of a certificate the engine trusts: for the
// signed plug-ins inside game packs and for the certificate in a plug-in's manifest. Built on
// libcrypto. Certificates are PEM text: the begin-certificate marker line, the base-64 body, the
// end-certificate marker line.
//
// The trust roots are a setting, not built into the engine: it trusts no signer until roots are
// added, by the client engine from the user's root folders or by the host. Each validation loads
// them into a fresh certificate store. The roots are set at start-up, before any validation;
// validations themselves may then run on any thread.

#include "LowLevel/Core/Buffer.h"
#include "LowLevel/Core/String.h"

namespace Veldra::EngineCore {

class CodeSigning {
public:
  // True when the certificate chains to one of the trust roots (libcrypto's standard X.509 chain
  // verification, no intermediate certificates). A text that is empty or does not begin and end with
  // the marker lines is refused without touching libcrypto; one that does not parse is refused
  // silently; a failed verification warns (category 1) with libcrypto's text for the error.
  static bool ValidateCertificate(String const& sCertificate);
  // True when `oSignature` is a valid SHA-1 signature of `oSignedData` made with the private key of
  // the certificate's public key (RSA with SHA-1 for the usual RSA certificates). Empty buffers and a
  // certificate that does not parse are refused. Nothing is logged. The certificate itself is not
  // checked against the trust roots: that is ValidateCertificate's job.
  static bool ValidateSignature(String const& sCertificate, Buffer const& oSignature, Buffer const& oSignedData);

  // Adds the root certificates of a PEM text: one, or several one after the other as in a bundle
  // file. Text around them is ignored; a certificate that does not parse ends the reading. A root
  // held already is not held twice, so a host that starts the engine again may add the same roots
  // again. Answers how many certificates were added.
  static unsigned int AddTrustRoot(String const& sCertificate);
  // Adds the certificates of every "*.pem" file of the folder (not of its sub-folders), in name
  // order. Answers how many were added; 0 for a folder that does not exist.
  static unsigned int AddTrustRootsFromFolder(String const& sFolder);
  static unsigned int GetTrustRootCount();
  static void RemoveAllTrustRoots();
};

}  // namespace Veldra::EngineCore
