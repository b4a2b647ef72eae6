#include "External/Jpg/JPGMemoryWrapper.h"

#include <cstddef>
#include <cstdio>

#include <jpeglib.h>
#include <jerror.h>

namespace Veldra::EngineCore {

namespace {

// libjpeg's destination record first, so that the encoder's pointer to it is a pointer to this.
struct MemoryDestination {
  jpeg_destination_mgr oManager;
  unsigned char* pBuffer;
  unsigned int iCapacity;
  unsigned int iWritten;
};

void InitDestination(j_compress_ptr pEncoder) {
  auto* pDestination = reinterpret_cast<MemoryDestination*>(pEncoder->dest);
  pDestination->oManager.next_output_byte = pDestination->pBuffer;
  pDestination->oManager.free_in_buffer = pDestination->iCapacity;
  pDestination->iWritten = 0;
}

// Called only when the buffer is full: there is no more room to give.
boolean EmptyOutputBuffer(j_compress_ptr pEncoder) {
  ERREXIT(pEncoder, JERR_BUFFER_SIZE);
  return FALSE;
}

void TermDestination(j_compress_ptr pEncoder) {
  auto* pDestination = reinterpret_cast<MemoryDestination*>(pEncoder->dest);
  pDestination->iWritten = static_cast<unsigned int>(pDestination->oManager.next_output_byte - pDestination->pBuffer);
}

}  // namespace

void JPGMemoryWrapper::SetDestination(jpeg_compress_struct* pEncoder, unsigned char* pBuffer, unsigned int iCapacity) {
  auto* pDestination = static_cast<MemoryDestination*>(
      (*pEncoder->mem->alloc_small)(reinterpret_cast<j_common_ptr>(pEncoder), JPOOL_PERMANENT, sizeof(MemoryDestination)));
  pDestination->oManager.init_destination = InitDestination;
  pDestination->oManager.empty_output_buffer = EmptyOutputBuffer;
  pDestination->oManager.term_destination = TermDestination;
  pDestination->pBuffer = pBuffer;
  pDestination->iCapacity = iCapacity;
  pDestination->iWritten = 0;
  pEncoder->dest = &pDestination->oManager;
}

unsigned int JPGMemoryWrapper::GetWrittenSize(jpeg_compress_struct const* pEncoder) {
  auto const* pDestination = reinterpret_cast<MemoryDestination const*>(pEncoder->dest);
  return pDestination ? pDestination->iWritten : 0;
}

}  // namespace Veldra::EngineCore
