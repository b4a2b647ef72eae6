// Fuzz target of the Wiimote driver's input reports: any bytes as what a controller sent, cut into
// reports of any id and length, each read (cut or padded to 22 bytes) and handled as the reader
// thread does, while a memory read waits for its data in a buffer of exactly its size.
//
// Input: a flags byte (bit 0: a Nunchuk is plugged in), the read's size and the low 16 bits of its
// address (two bytes each, high byte first), then reports, each a length byte and that many bytes.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "LowLevel/Input/INPWiimoteDevice.h"
#include "Support/ScriptedHIDDevice.h"

using Veldra::EngineCore::WiimoteDevice;
using Veldra::Platform::HIDDevice;
using Veldra::Testing::Report;
using Veldra::Testing::ScriptedHIDDevice;
using Veldra::Testing::ScriptedHIDSource;

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  if (size < 5 || size > 4096) return 0;
  ScriptedHIDSource oSource;
  ScriptedHIDDevice& oController = oSource.AddWiimote((data[0] & 1) != 0);
  // A synchronous read the input leaves unanswered ends at once rather than after a second.
  oController.bZeroWhenEmpty = true;
  HIDDevice::SetSourceForTesting(&oSource);
  unsigned short iReadSize = static_cast<unsigned short>(data[1] << 8 | data[2]);
  if (iReadSize == 0) iReadSize = 1;
  unsigned int const iAddress = 0x04A40000u | unsigned(data[3] << 8 | data[4]);
  std::vector<unsigned char> aBuffer(iReadSize);
  {
    WiimoteDevice oDevice;
    if (oDevice.Open()) {
      oController.bController = false;  // from here on the input is all the controller says
      if (!oDevice.RequestMemoryRead(iAddress, aBuffer.data(), iReadSize)) __builtin_trap();
      for (std::size_t i = 5; i < size;) {
        std::size_t const iLength = data[i++];
        std::size_t const iTaken = iLength < size - i ? iLength : size - i;
        oController.Queue(Report(data + i, data + i + iTaken));
        i += iTaken;
        oDevice.ReadReport();
      }
    } else {
      __builtin_trap();  // the scripted controller always answers the connection
    }
  }
  HIDDevice::SetSourceForTesting(nullptr);
  return 0;
}
