#pragma once
// The engine's growable byte array: whole files in memory, pack entries, network frames, text being
// written. The bytes live in one counted block of exactly the size last asked for; there is no growth
// factor, so owners that append many small pieces Reserve first.
//
// Invariant: data size <= allocated size, and the block is null exactly when the allocated size is 0.
// Every operation keeps it, and offsets and counts that would break it are refused rather than trusted.
// A failed growth logs one warning (category 0), answers false and leaves the buffer as it was.
// A source handed to the writing operations may lie in this buffer's own block: what is written is
// what the source held before the call, even when the block moves or the bytes shift under it. No
// lock: a buffer is used by one thread at a time.

#include <cstdio>

#include "LowLevel/Core/Memory.h"

namespace Veldra::EngineCore {

class Buffer {
public:
  Buffer() : iAllocSize(0), iDataSize(0), pData(nullptr) {}
  Buffer(Buffer const& other) : Buffer() { *this = other; }
  ~Buffer() { Empty(); }

  // Afterwards this buffer holds exactly the other's bytes. Buffers of different data sizes give up
  // their block first, so a failed growth leaves this buffer empty; equal sizes reuse the block.
  Buffer& operator=(Buffer const& other);

  // Releases the block; both sizes become 0.
  void Empty() {
    FreeArray(pData);
    iAllocSize = 0;
    iDataSize = 0;
  }
  // With bFreeStorage false only the data size becomes 0 and the block is kept for reuse.
  void Empty(bool bFreeStorage) {
    if (bFreeStorage) {
      Empty();
    } else {
      iDataSize = 0;
    }
  }

  // Exchanges the two buffers' blocks and sizes; no byte is copied.
  void Swap(Buffer& other) {
    unsigned int const iOtherAlloc = other.iAllocSize, iOtherData = other.iDataSize;
    unsigned char* const pOtherData = other.pData;
    other.iAllocSize = iAllocSize;
    other.iDataSize = iDataSize;
    other.pData = pData;
    iAllocSize = iOtherAlloc;
    iDataSize = iOtherData;
    pData = pOtherData;
  }

  // Grows the block to exactly `size` when it is smaller; false only when that growth fails.
  bool Reserve(unsigned int size);
  // Shrinks the block to exactly the data size; no data releases the block.
  void FreeExtra();
  // Sets the data size; false (nothing changed) for a size above the allocated size.
  bool SetDataSize(unsigned int size);

  // Appends `count` bytes; a null source appends room only (those bytes keep whatever they held).
  bool AddData(unsigned int count, void const* source);
  // Appends the value's four bytes in native order; dropped when the buffer cannot grow.
  void AddUInt32(unsigned int value) { AddData(4, &value); }
  // Inserts `count` bytes before `offset` (offset == data size appends). False for a null source with
  // a non-zero count and for an offset past the data size.
  bool InsertDataAt(unsigned int count, void const* source, unsigned int offset);
  // As InsertDataAt, leaving the `count` bytes at `offset` as they were.
  bool InsertHoleAt(unsigned int count, unsigned int offset);
  // Overwrites `count` bytes at `offset`, growing when they run past the end (offset == data size
  // appends). False for a null source with a non-zero count and for an offset past the data size.
  bool WriteDataAt(unsigned int count, void const* source, unsigned int offset);
  // Copies the bytes [start, end) into `target`, whose data size becomes end - start (its block grows
  // to exactly that when too small). False for a range outside the data or a failed growth.
  bool Mid(unsigned int start, unsigned int end, Buffer& target) const;
  // Removes the first `count` bytes (all of them when count is larger); the block stays.
  void RemoveLeft(unsigned int count);
  // Removes the bytes [start, end), end cut to the data size; the block stays.
  void RemoveMid(unsigned int start, unsigned int end);
  // XORs up to `count` bytes from `offset` with the key, byte i with key byte (phase + i) % keySize.
  // Nothing for an offset past the data, a null key or a key of 0 bytes.
  void ApplyKey(unsigned int keySize, void const* key, unsigned int offset, unsigned int count,
                unsigned int phase);

  // Offset of the first occurrence of the pattern at or after `start`, or -1.
  int FindData(unsigned int patternSize, void const* pattern, unsigned int start) const;

  // Write the data as the whole file (replacing it) or at its end. False for a null path, a file that
  // cannot be opened, or any byte not written. Nothing is logged. A whole file is written beside its
  // target under the target's name followed by kPartialSuffix and takes the target's name once
  // complete, so that a run that dies while it writes never leaves half a file. The suffix holds "..",
  // which no name a game gives to its saves may hold: a file named so is always one of these.
  static constexpr char const kPartialSuffix[] = "..part";
  bool DumpToFile(char const* path) const;
  bool AppendToFile(char const* path) const;
  // Replaces the content with `size` bytes of the file from `offset`; size 0 means the rest of the
  // file, which fails when nothing is left or the file cannot be read whole (the block is then
  // released). An explicit size keeps the bytes that exist. False for a null path or a file that
  // cannot be opened; nothing is logged.
  bool LoadFromFile(char const* path, unsigned int offset, unsigned int size);
  bool LoadFromFile(std::FILE* stream, unsigned int offset, unsigned int size);

  unsigned int GetAllocSize() const { return iAllocSize; }
  unsigned int GetDataSize() const { return iDataSize; }
  // The byte at `offset`, or the first byte when the offset is at or past the data size (null when
  // there is no block). Never a pointer past the data.
  unsigned char* GetDataAt(unsigned int offset) { return offset < iDataSize ? pData + offset : pData; }
  unsigned char const* GetDataAt(unsigned int offset) const {
    return offset < iDataSize ? pData + offset : pData;
  }

protected:
  // Whether `p` points into the block (data or the room behind it).
  bool Holds(void const* p) const;

private:
  // Moves the data into a new block of exactly `size` bytes (0 releases the block); the data size is
  // cut to the new size. Logs and answers false, buffer unchanged, when the block cannot be had.
  bool Realloc(unsigned int size);
  // Makes room for `count` more bytes at the end; false when the total would not fit 32 bits or the
  // growth fails.
  bool GrowBy(unsigned int count);
  // Moves the content into a new block laid out as the bytes before `offset`, then `count` bytes from
  // `source`, then the bytes from `resume` on: the writing operations' path for a source inside the
  // block. The block is at least as large as before. Logs and answers false, buffer unchanged, when
  // the block cannot be had. Callers have checked that the new data size fits 32 bits.
  bool Rebuild(unsigned int offset, unsigned int count, void const* source, unsigned int resume);

  unsigned int iAllocSize;  // bytes of the block
  unsigned int iDataSize;   // bytes in use
  unsigned char* pData;     // counted block of iAllocSize bytes; null when iAllocSize is 0
};

}  // namespace Veldra::EngineCore
