#!/bin/bash
# Writes the signed manifest of a plug-in folder: PLUGIN_FOLDER is the folder a game pack carries as
# "Plugins/<name>/", holding the library at Contents/Linux/LIBRARY. The manifest names the library,
# holds the signing certificate and ends with the signature over itself and the library.
#
#   sign-plugin.sh PLUGIN_FOLDER LIBRARY SIGNER_CERTIFICATE SIGNER_KEY
set -euo pipefail
folder=$1 library=$2 certificate=$3 key=$4
name=$(basename "$folder")

# The engine's text of a SHA-1 digest: its five 32-bit words in lower-case hex, without leading zeros.
sha1_text() {
  local h
  h=$(openssl dgst -sha1 -r "$1" | cut -c1-40)
  printf '%x%x%x%x%x' "0x${h:0:8}" "0x${h:8:8}" "0x${h:16:8}" "0x${h:24:8}" "0x${h:32:8}"
}

# The XML, one byte after "</manifest>" (its line feed), the count of signed files (1, as 4 bytes
# little-endian) and the CRC-32 of the library's name in the pack (4 bytes little-endian: gzip's
# trailer holds exactly that).
{
  printf '<manifest>\n  <plugin name="%s">\n    <files>\n' "$name"
  printf '      <platform type="Linux"><arch type="x86_64">%s</arch></platform>\n    </files>\n' "$library"
  printf '    <certificate>\n'
  sed '/-----/d' "$certificate"
  printf '    </certificate>\n  </plugin>\n</manifest>\n'
  printf '\001\000\000\000'
  printf '%s' "Plugins/$name/Contents/Linux/$library" | gzip -c | tail -c 8 | head -c 4
} > "$folder/Manifest.unsigned"

# The signature: RSA with SHA-1 over the digest texts of the manifest so far and of the library.
{
  sha1_text "$folder/Manifest.unsigned"
  sha1_text "$folder/Contents/Linux/$library"
} > "$folder/Manifest.digests"
openssl dgst -sha1 -sign "$key" -out "$folder/Manifest.signature" "$folder/Manifest.digests"
cat "$folder/Manifest.unsigned" "$folder/Manifest.signature" > "$folder/Manifest.xml"
rm "$folder/Manifest.unsigned" "$folder/Manifest.digests" "$folder/Manifest.signature"
