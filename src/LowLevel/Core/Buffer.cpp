#include "LowLevel/Core/Buffer.h"

#include <cstdint>
#include <cstring>

#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/StdString.h"
#include "LowLevel/Core/String.h"
#include "Platform/FileSystem.h"

namespace Veldra::EngineCore {

namespace {

// Files are read in slices of at most this many bytes, so no single read asks the C library for more.
constexpr unsigned int kFileReadChunk = 524288;

// True when a + b fits 32 bits; the sum goes to `sum`.
bool AddSizes(unsigned int a, unsigned int b, unsigned int& sum) {
  std::uint64_t total = std::uint64_t(a) + b;
  if (total > 0xFFFFFFFFull) return false;
  sum = static_cast<unsigned int>(total);
  return true;
}

// A block of exactly `size` bytes (size > 0), or null after the shortage is logged.
unsigned char* NewBlock(unsigned int size) {
  unsigned char* block = nullptr;
  if (!AllocArray(size, block)) {
    Log::WarningF(kLogCategoryNone, "Not enough memory to allocate buffer (%d bytes requested)", static_cast<int>(size));
    return nullptr;
  }
  return block;
}

}  // namespace

bool Buffer::Realloc(unsigned int size) {
  if (size == iAllocSize) return true;
  if (size == 0) {
    FreeArray(pData);
    iAllocSize = 0;
    iDataSize = 0;  // the invariant: no block, no data
    return true;
  }
  unsigned char* block = NewBlock(size);
  if (!block) return false;
  if (pData) {
    if (iDataSize > size) iDataSize = size;
    if (iDataSize) std::memcpy(block, pData, iDataSize);
    FreeArray(pData);
  }
  pData = block;
  iAllocSize = size;
  return true;
}

bool Buffer::GrowBy(unsigned int count) {
  unsigned int needed;
  if (!AddSizes(iDataSize, count, needed)) return false;
  return needed <= iAllocSize || Realloc(needed);
}

bool Buffer::Holds(void const* p) const {
  auto address = reinterpret_cast<std::uintptr_t>(p);
  auto first = reinterpret_cast<std::uintptr_t>(pData);
  return pData && address >= first && address < first + iAllocSize;
}

// As String does with a text of its own, the new layout is built in a fresh block while the old one,
// and the source in it, still stand. The block keeps its size unless the new data needs more.
bool Buffer::Rebuild(unsigned int offset, unsigned int count, void const* source, unsigned int resume) {
  unsigned int tail = resume < iDataSize ? iDataSize - resume : 0;
  unsigned int dataSize = offset + count + tail;
  unsigned int size = dataSize > iAllocSize ? dataSize : iAllocSize;
  unsigned char* block = NewBlock(size);
  if (!block) return false;
  if (offset) std::memcpy(block, pData, offset);
  std::memcpy(block + offset, source, count);
  if (tail) std::memcpy(block + offset + count, pData + resume, tail);
  FreeArray(pData);
  pData = block;
  iAllocSize = size;
  iDataSize = dataSize;
  return true;
}

Buffer& Buffer::operator=(Buffer const& other) {
  if (&other == this) return *this;
  if (iDataSize != other.iDataSize) Empty();
  if (other.iDataSize == 0) return *this;
  if (iAllocSize < other.iDataSize && !Realloc(other.iDataSize)) return *this;
  std::memcpy(pData, other.pData, other.iDataSize);
  iDataSize = other.iDataSize;
  return *this;
}

bool Buffer::Reserve(unsigned int size) {
  if (size == 0 || size <= iAllocSize) return true;
  return Realloc(size);
}

void Buffer::FreeExtra() {
  if (pData) Realloc(iDataSize);
}

bool Buffer::SetDataSize(unsigned int size) {
  if (size > iAllocSize) return false;
  iDataSize = size;
  return true;
}

bool Buffer::AddData(unsigned int count, void const* source) {
  if (count == 0) return true;
  unsigned int needed;
  if (!AddSizes(iDataSize, count, needed)) return false;
  if (needed > iAllocSize) {
    if (source && Holds(source)) return Rebuild(iDataSize, count, source, needed);
    if (!Realloc(needed)) return false;
  }
  // memmove: the source may be this buffer's own bytes beyond its data.
  if (source) std::memmove(pData + iDataSize, source, count);
  iDataSize = needed;
  return true;
}

bool Buffer::InsertDataAt(unsigned int count, void const* source, unsigned int offset) {
  if (!source) return count == 0;
  if (count == 0) return true;
  if (offset > iDataSize) return false;
  if (Holds(source)) {
    // The hole moves the bytes from the offset on, and a growth releases the block: a source among
    // them is laid out afresh. One wholly before the offset stays where it is.
    unsigned int needed;
    if (!AddSizes(iDataSize, count, needed)) return false;
    auto sourceEnd = std::uint64_t(static_cast<unsigned char const*>(source) - pData) + count;
    if (needed > iAllocSize || sourceEnd > offset) return Rebuild(offset, count, source, offset);
  }
  if (!InsertHoleAt(count, offset)) return false;
  std::memcpy(pData + offset, source, count);
  return true;
}

bool Buffer::InsertHoleAt(unsigned int count, unsigned int offset) {
  if (count == 0) return true;
  if (offset > iDataSize) return false;
  if (!GrowBy(count)) return false;
  std::memmove(pData + offset + count, pData + offset, iDataSize - offset);
  iDataSize += count;
  return true;
}

bool Buffer::WriteDataAt(unsigned int count, void const* source, unsigned int offset) {
  if (!source) return count == 0;
  if (count == 0) return true;
  if (offset > iDataSize) return false;
  unsigned int end;
  if (!AddSizes(offset, count, end)) return false;
  if (end > iAllocSize) {
    if (Holds(source)) return Rebuild(offset, count, source, end);
    if (!Realloc(end)) return false;
  }
  // memmove: the source may overlap the bytes it replaces.
  std::memmove(pData + offset, source, count);
  if (end > iDataSize) iDataSize = end;
  return true;
}

bool Buffer::Mid(unsigned int start, unsigned int end, Buffer& target) const {
  if (start > end || end > iDataSize) return false;
  unsigned int count = end - start;
  if (target.iAllocSize < count && !target.Realloc(count)) return false;
  // memmove: the target may be this very buffer.
  if (count) std::memmove(target.pData, pData + start, count);
  target.iDataSize = count;
  return true;
}

void Buffer::RemoveLeft(unsigned int count) {
  if (count > iDataSize) count = iDataSize;
  if (count == 0) return;
  std::memmove(pData, pData + count, iDataSize - count);
  iDataSize -= count;
}

void Buffer::RemoveMid(unsigned int start, unsigned int end) {
  if (end > iDataSize) end = iDataSize;
  if (start >= end) return;
  std::memmove(pData + start, pData + end, iDataSize - end);
  iDataSize -= end - start;
}

void Buffer::ApplyKey(unsigned int keySize, void const* key, unsigned int offset, unsigned int count,
                      unsigned int phase) {
  if (!key || keySize == 0 || offset >= iDataSize) return;
  if (count > iDataSize - offset) count = iDataSize - offset;
  auto const* keyBytes = static_cast<unsigned char const*>(key);
  unsigned int k = phase % keySize;
  unsigned char* p = pData + offset;
  unsigned int i = 0;
  // Keys whose length divides 8 repeat within a 64-bit word: whole packs are unscrambled a word at
  // a time.
  if (8 % keySize == 0 && count >= 8) {
    unsigned char aPattern[8];
    for (unsigned int j = 0; j < 8; ++j) aPattern[j] = keyBytes[(k + j) % keySize];
    std::uint64_t iPattern;
    std::memcpy(&iPattern, aPattern, 8);
    for (; i + 8 <= count; i += 8) {
      std::uint64_t iWord;
      std::memcpy(&iWord, p + i, 8);
      iWord ^= iPattern;
      std::memcpy(p + i, &iWord, 8);
    }
  }
  for (; i < count; ++i) {
    p[i] ^= keyBytes[(std::uint64_t(k) + i) % keySize];
  }
}

int Buffer::FindData(unsigned int patternSize, void const* pattern, unsigned int start) const {
  if (!pattern || start >= iDataSize || patternSize > iDataSize - start) return -1;
  unsigned int last = iDataSize - patternSize;
  for (unsigned int i = start; i <= last; ++i) {
    if (std::memcmp(pData + i, pattern, patternSize) == 0) return static_cast<int>(i);
  }
  return -1;
}

namespace {

bool WriteFile(char const* path, char const* mode, void const* data, unsigned int size) {
  if (!path) return false;
  std::FILE* file = std::fopen(path, mode);
  if (!file) return false;
  bool written = size == 0 || std::fwrite(data, 1, size, file) == size;
  // A buffered write that cannot be flushed fails at close: that is a short write too.
  if (std::fclose(file) != 0) written = false;
  return written;
}

}  // namespace

// The bytes of a regular file go to a file beside it, which replaces it only once they are all
// written: a failed save (full disk, lost flush) leaves the previous file as it was. Anything else
// that exists (a device, a pipe) is written in place.
bool Buffer::DumpToFile(char const* path) const {
  if (!path) return false;
  String target(path);
  if (Platform::FileSystem::Exists(path)) {
    target = FromStdString(Platform::FileSystem::GetCanonicalPath(path));
    std::uint64_t size;
    if (target.IsEmpty() || !Platform::FileSystem::GetFileSize(target.GetBuffer(), size))
      return WriteFile(path, "wb", pData, iDataSize);
  }
  String partial(target);
  partial += kPartialSuffix;
  if (!WriteFile(partial.GetBuffer(), "wb", pData, iDataSize) || std::rename(partial.GetBuffer(), target.GetBuffer()) != 0) {
    std::remove(partial.GetBuffer());
    return false;
  }
  return true;
}

bool Buffer::AppendToFile(char const* path) const { return WriteFile(path, "ab", pData, iDataSize); }

bool Buffer::LoadFromFile(char const* path, unsigned int offset, unsigned int size) {
  if (!path) return false;
  std::FILE* file = std::fopen(path, "rb");
  if (!file) return false;
  bool loaded = LoadFromFile(file, offset, size);
  std::fclose(file);
  return loaded;
}

bool Buffer::LoadFromFile(std::FILE* stream, unsigned int offset, unsigned int size) {
  iDataSize = 0;
  if (!stream) return false;
  bool wholeRest = size == 0;
  if (wholeRest) {
    if (std::fseek(stream, 0, SEEK_END) != 0) return false;
    long fileSize = std::ftell(stream);
    // Nothing left to read, or more than a buffer can hold.
    if (fileSize < 0 || std::uint64_t(fileSize) <= offset) return false;
    std::uint64_t rest = std::uint64_t(fileSize) - offset;
    if (rest > 0xFFFFFFFFull) return false;
    size = static_cast<unsigned int>(rest);
  }
  if (iAllocSize < size && !Realloc(size)) return false;
  iDataSize = size;
  unsigned int read = 0;
  while (read < size) {
    if (std::fseek(stream, static_cast<long>(std::uint64_t(offset) + read), SEEK_SET) != 0) break;
    unsigned int chunk = size - read < kFileReadChunk ? size - read : kFileReadChunk;
    std::size_t got = std::fread(pData + read, 1, chunk, stream);
    if (got == 0) break;
    read += static_cast<unsigned int>(got);
  }
  if (read == size) return true;
  if (wholeRest) {
    Empty();
    return false;
  }
  iDataSize = read;
  return true;
}

}  // namespace Veldra::EngineCore
