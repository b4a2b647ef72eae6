#pragma once
// The serialisation stream of every loader and saver. A file is never read piecemeal from the disk:
// OpenForLoad brings the whole file (a streamed file: its first chunk) into memory and typed reads
// take values at a cursor; a save is built in memory and Close writes it in one piece.
//
// Binary encoding, the one of every engine file: little-endian integers and IEEE single floats; a
// String as a u32 count of its characters (no terminator) then the characters; a section as a u32
// byte count then the content, so a reader can skip it; a compressed block as a u32 length then a
// zlib stream (length 0: nothing follows). Text mode serves XML and raw text.
//
// Binary reads never touch memory outside the data: a read that runs past the end yields the bytes
// that are there followed by zeros (all zeros at or past the end), still advances the cursor, and
// marks the stream as read past its end. Callers bound their reads by versions and section sizes, and
// a loader that must not take zeros for a missing field asks HasReadPastEnd. Text reads signal the
// end by the byte 255 instead.
//
// A File belongs to one thread, except a streamed one: the file worker appends chunks to its data
// under the file's lock, which it only tries; the reader holds the lock (LockStream) while it reads.

#include <atomic>

#include "LowLevel/Core/Array.h"
#include "LowLevel/Core/Buffer.h"
#include "LowLevel/Core/FileUtils.h"
#include "LowLevel/Core/String.h"
#include "LowLevel/Core/Thread.h"

namespace Veldra::EngineCore {

class FileManager;
class GFXColor;
class Quaternion;
class Vector2;
class Vector3;
class Wave;

class File {
public:
  // The download cache's hooks. The open hook answers true when the cache holds the file: it may
  // change the name (the cache keeps the file on the disk under that path), fill the data, and sets
  // the progress (1.0 complete), the offset and the size. The close hook is told the name.
  using OpenCacheFileCallback = bool (*)(String& sName, Buffer& oData, float& fProgress, unsigned int& iOffset,
                                         unsigned int& iSize, void* pOwner);
  using CloseCacheFileCallback = void (*)(String const& sName, void* pOwner);

  struct Section {
    unsigned int iStart;  // cursor position of the section's size field
    unsigned int iSize;   // bytes after the size field
  };

  // Streamed files come in chunks of this many bytes.
  static constexpr unsigned int kStreamChunkSize = 4718592;

  enum StreamFlags : unsigned char {
    kStreamFlagStreaming = 0x01,  // more chunks are to come
    kStreamFlagPack = 0x02,       // the chunks come from a game pack
    kStreamFlagDisk = 0x04,       // ... from a disk file
    kStreamFlagCache = 0x08,      // ... through the open-cache hook (with kStreamFlagDisk: a cached disk file)
  };

  File();
  File(File const& other);
  File& operator=(File const& other);
  ~File() { Close(); }

  // Opening and closing ---------------------------------------------------------------------------

  // Finds the file, newest source first: the pre-load cache, the registered packs, the download
  // cache, the disk under the name when it is a whole path (a relative name is never looked for in
  // the current folder), then under the work path. The cursor is 0 afterwards. False,
  // nothing logged, for an empty name or a file found nowhere. On an open streaming file: true at
  // once, nothing changed; any other open file is closed first. A null separator set is empty.
  bool OpenForLoad(String const& sName, bool bBinaryMode = true, char const* pSeparators = nullptr,
                   bool bSkipLeadingSeparators = true, bool bStreaming = false);
  // Starts an empty save under the name with room for iReserveSize bytes (halved on failure, eight
  // attempts in all). Always true.
  bool OpenForSave(String const& sName, bool bBinaryMode = true, unsigned int iReserveSize = 1048576);
  // A save is written to its path; a failed write logs "Could not write file '%s'" (category 3) and
  // leaves the previous file as it was. The data is released and the file ends closed in every case.
  // False only for a save that could not be written, so that a saver never reports it as done.
  bool Close();
  // Enters (true) or leaves (false) the file's lock; true.
  bool LockStream(bool bLock);

  // The CRC-32 that the registered packs keep for the name; 0 when none does.
  static unsigned int GetCRC(String const& sName);
  static void SetOpenCacheFileCallback(OpenCacheFileCallback pCallback, void* pOwner);
  static void SetCloseCacheFileCallback(CloseCacheFileCallback pCallback, void* pOwner);

  // Cursor ----------------------------------------------------------------------------------------

  File& Goto(unsigned int iPosition);
  // Not past the data length.
  File& Forward(unsigned int iCount);
  // Not before the start.
  File& Backward(unsigned int iCount);

  // Typed values ----------------------------------------------------------------------------------

  File& operator<<(signed char iValue);
  File& operator<<(unsigned char iValue);
  File& operator<<(short iValue);
  File& operator<<(unsigned short iValue);
  File& operator<<(int iValue);
  File& operator<<(unsigned int iValue);
  File& operator<<(float fValue);
  File& operator<<(String const& sValue);
  File& operator<<(Vector2 const& oValue);
  File& operator<<(Vector3 const& oValue);
  File& operator<<(Quaternion const& oValue);
  File& operator<<(GFXColor const& oValue);
  File& operator<<(Wave const& oValue);
  File& operator<<(FileUtils::FileTime const& oValue);

  File& operator>>(signed char& iValue);
  File& operator>>(unsigned char& iValue);
  File& operator>>(short& iValue);
  File& operator>>(unsigned short& iValue);
  File& operator>>(int& iValue);
  File& operator>>(unsigned int& iValue);
  File& operator>>(float& fValue);
  // GetSecureString without a limit.
  File& operator>>(String& sValue);
  File& operator>>(Vector2& oValue);
  File& operator>>(Vector3& oValue);
  File& operator>>(Quaternion& oValue);
  File& operator>>(GFXColor& oValue);
  File& operator>>(Wave& oValue);
  File& operator>>(FileUtils::FileTime& oValue);

  // Binary: a count of 0, above iMaxLength or above the bytes left leaves the string empty and the
  // cursor just behind the count. Text: the characters up to and including the next separator (or
  // a byte 255), leading separators skipped when asked.
  File& GetSecureString(String& sValue, unsigned int iMaxLength);

  // Blocks ----------------------------------------------------------------------------------------

  // Raw bytes. ReadBuffer copies at most the bytes left, zeros the rest of the target, and advances
  // by what it copied. Null or zero arguments do nothing.
  void WriteBuffer(void const* pSource, unsigned int iElementSize, unsigned int iCount);
  void ReadBuffer(void* pTarget, unsigned int iElementSize, unsigned int iCount);
  // Compressed blocks. A write that cannot compress stores the length 0 alone and answers false. A
  // read answers false, the target's content then undefined, when the block is empty, runs past the
  // data, or does not inflate to exactly iElementSize x iCount bytes. Null or zero arguments do
  // nothing and answer true.
  bool WriteCompressedBuffer(void const* pSource, unsigned int iElementSize, unsigned int iCount);
  bool ReadCompressedBuffer(void* pTarget, unsigned int iElementSize, unsigned int iCount);

  // Sections: stacked, so they nest. EndWriteSection and EndReadSection answer false, doing nothing,
  // when no section is open. EndReadSection puts the cursor behind the section whatever the reader
  // consumed of it, but never past the data.
  bool BeginWriteSection();
  bool EndWriteSection();
  bool BeginReadSection();
  bool EndReadSection();
  // Size of the innermost open section; 0 when none is open.
  unsigned int GetCurrentSectionSize() const;
  // What a reader may still take: the bytes from the cursor to the end of the innermost open
  // section, or to the end of the data when none is open; never past the data, 0 behind the end.
  unsigned int GetBytesLeft() const;
  // Where the section just opened ends: its size on from the cursor, held to the end of the data, so
  // that a section shorter than its fields never lends them the bytes of what follows it. Meant right
  // after BeginReadSection; the cursor itself when no section is open.
  unsigned int GetCurrentSectionEnd() const {
    unsigned int const iEnd = GetOffset() + GetCurrentSectionSize();
    return iEnd <= GetLength() && iEnd >= GetOffset() ? iEnd : GetLength();
  }

  // Queries ---------------------------------------------------------------------------------------

  bool IsOpen() const { return bOpen; }
  bool IsStreaming() const { return (iStreamFlags.load(std::memory_order_acquire) & kStreamFlagStreaming) != 0; }
  unsigned char GetStreamFlags() const { return iStreamFlags.load(std::memory_order_acquire); }
  Buffer& GetStream() { return oData; }
  Buffer const& GetStream() const { return oData; }
  String const& GetFilePath() const { return sPath; }
  String const& GetRequestedName() const { return sRequestedName; }
  unsigned int GetOffset() const { return iOffset; }
  // The whole file's size (for a stream, not the bytes held).
  unsigned int GetFileSize() const { return iFileSize; }
  // The bytes held.
  unsigned int GetLength() const { return oData.GetDataSize(); }
  // The bytes from the cursor to the end of the data, open sections aside; 0 behind the end.
  unsigned int GetBytesLeftInFile() const { return iOffset < GetLength() ? GetLength() - iOffset : 0; }
  unsigned char GetLastByteRead() const { return iLastByteRead; }
  // Whether a binary read since the file was opened wanted bytes the data does not hold: a typed
  // value, a string or block whose count runs past the end, a section longer than what is left.
  bool HasReadPastEnd() const { return bReadPastEnd; }

private:
  friend class FileManager;

  // The search of OpenForLoad, one source each; true when the file was found there.
  bool LoadFromPrecache(FileManager* pManager, bool bStreaming);
  bool LoadFromPacks(FileManager* pManager, bool bStreaming);
  bool LoadFromDownloadCache(FileManager* pManager, bool bStreaming);
  bool LoadFromDisk(String const& sDiskPath, FileManager* pManager, bool bStreaming);
  bool LoadFromWorkPath(FileManager* pManager, bool bStreaming);
  // Registers a file whose first chunk filled the chunk size as a stream.
  void BeginStream(FileManager* pManager, unsigned char iSourceFlag);
  void SetStreamFlags(unsigned char iFlags) { iStreamFlags.store(iFlags, std::memory_order_release); }

  // Raw binary access at the cursor (see the reading rule above).
  void WriteBytes(void const* pSource, unsigned int iCount);
  void ReadBytes(void* pTarget, unsigned int iCount);
  void Advance(unsigned int iCount);
  // Text mode.
  void WriteText(char const* pText, unsigned int iCount);
  void WriteFormatted(char const* pFormat, ...) __attribute__((format(printf, 2, 3)));
  long long ReadTextInteger();
  float ReadTextFloat();

  Buffer oData;
  String sPath;           // where the file was found or will be written
  String sRequestedName;  // the name given to OpenForLoad
  unsigned int iOffset;   // the cursor
  unsigned int iStreamOffset;  // where the next streamed chunk starts in the whole file
  unsigned int iFileSize;
  bool bBinary;
  std::atomic<bool> bOpen;  // read by the worker while the file is a stream
  bool bOpenedThroughCallback;
  bool bReadOnly;  // cleared by OpenForSave; Close writes only a file that is not read-only
  bool bSkipLeadingSeparators;
  unsigned char iLastByteRead;
  bool bReadPastEnd;  // set by a binary read that ran past the data; cleared by opening
  String sSeparators;
  Array<Section> aSections;
  Thread::Mutex oLock;  // guards the data while the worker appends chunks; never copied
  std::atomic<unsigned char> iStreamFlags;

  static OpenCacheFileCallback pOpenCacheFileCallback;
  static void* pOpenCacheFileCallbackOwner;
  static CloseCacheFileCallback pCloseCacheFileCallback;
  static void* pCloseCacheFileCallbackOwner;
};

}  // namespace Veldra::EngineCore
