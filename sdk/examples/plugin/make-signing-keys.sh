#!/bin/bash
# Makes, in the folder given (the current one by default), a root certificate that players are to
# trust (root.pem, its key root.key) and a signing certificate issued by it (signer.pem, signer.key)
# that sign-plugin.sh signs plug-ins with. Keep root.key and signer.key private; hand out root.pem.
#
#   make-signing-keys.sh [FOLDER]
set -euo pipefail
cd "${1:-.}"

openssl req -x509 -newkey rsa:2048 -nodes -keyout root.key -out root.pem -days 3650 -subj "/CN=Example Plug-in Root"
openssl req -new -newkey rsa:2048 -nodes -keyout signer.key -out signer.csr -subj "/CN=Example Plug-in Signer"
openssl x509 -req -in signer.csr -CA root.pem -CAkey root.key -CAcreateserial -out signer.pem -days 3650
