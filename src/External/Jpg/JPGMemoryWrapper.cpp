/*
 * Lets libjpeg read from and write to plain memory by filling in its source and destination
 * manager records with callbacks. The two setters attach a record to a codec object that has
 * already been created; libjpeg then moves the record's pointer and byte count itself and calls
 * back at the start, at the end and when the count runs out. The caller's buffers are used in
 * place, so they must outlive the coding.
 */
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
  // The error exit must not return, as libjpeg requires of its handler; the return below only
  // satisfies the signature.
  ERREXIT(pEncoder, JERR_BUFFER_SIZE);
  return FALSE;
}

void TermDestination(j_compress_ptr pEncoder) {
  auto* pDestination = reinterpret_cast<MemoryDestination*>(pEncoder->dest);
  // The count is set only here, when compression finishes: with 1000 bytes of capacity and 700
  // left free, the pointer has advanced by 300.
  pDestination->iWritten = static_cast<unsigned int>(pDestination->oManager.next_output_byte - pDestination->pBuffer);
}

void InitSource(j_decompress_ptr) {}

// Called only when every byte has been taken.
boolean FillInputBuffer(j_decompress_ptr pDecoder) {
  ERREXIT(pDecoder, JERR_INPUT_EMPTY);
  return FALSE;
}

void SkipInputData(j_decompress_ptr pDecoder, long iCount) {
  jpeg_source_mgr* pSource = pDecoder->src;
  if (iCount <= 0) return;
  std::size_t iSkip = static_cast<std::size_t>(iCount);
  // A skip of 500 with 120 bytes left takes 120, and the next read then ends in FillInputBuffer.
  if (iSkip > pSource->bytes_in_buffer) iSkip = pSource->bytes_in_buffer;
  pSource->next_input_byte += iSkip;
  pSource->bytes_in_buffer -= iSkip;
}

void TermSource(j_decompress_ptr) {}

}  // namespace

void JPGMemoryWrapper::SetSource(jpeg_decompress_struct* pDecoder, unsigned char const* pData, unsigned int iSize) {
  // The permanent pool keeps the record until the decoder is destroyed, so it outlasts a single
  // image.
  auto* pSource = static_cast<jpeg_source_mgr*>(
      (*pDecoder->mem->alloc_small)(reinterpret_cast<j_common_ptr>(pDecoder), JPOOL_PERMANENT, sizeof(jpeg_source_mgr)));
  pSource->init_source = InitSource;
  pSource->fill_input_buffer = FillInputBuffer;
  pSource->skip_input_data = SkipInputData;
  pSource->resync_to_restart = jpeg_resync_to_restart;
  pSource->term_source = TermSource;
  pSource->next_input_byte = pData;
  pSource->bytes_in_buffer = iSize;
  pDecoder->src = pSource;
}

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
  // Gives 0 without a destination; any other must come from SetDestination, or the cast reads a
  // foreign record.
  return pDestination ? pDestination->iWritten : 0;
}

}  // namespace Veldra::EngineCore
