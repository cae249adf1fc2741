/*
 * Reads and writes a file of tagged, sized atoms through a kivFile that is either created here or
 * lent by the caller. Open comes first: it writes the file header, or reads it and sets the swap
 * flag that the later number conversions depend on. The typed writers end in WriteAtom and the
 * typed readers in ReadAtom, both working at the file's current mark. A typed read that meets
 * another tag puts the mark back at the atom's start, so the caller can try a different tag there.
 * The zeroOnMiss flag decides whether a missed number is set to zero or keeps its old value.
 */
#include "kivAtomsFile.h"

#include "kivPath.h"
#include "kivText.h"

#include <cstring>
#include <string>

// File layout (32-bit words in the writer's byte order; a reader detects the order
// from the magic and reverses the words of a file of the other order):
//
//   offset  size  field
//   0       4     magic 0x61746D73 ("atms"; little-endian on disk: 73 6D 74 61)
//   4       4     reserved, 0
//   8       4     version, 1
//   12            atoms, one after another to the end of the file
//
// Atom:
//   0       4     tag, a four-character code
//   4       4     size of the data that follows the 12-byte atom header
//   8       4     reserved, 0
//   12      size  data: long/int 4 bytes, 64-bit integer 8 bytes (both in the writer's
//                 order), bool 1 byte (1 or 0), text its characters without a zero
//                 byte, raw data unchanged
//
// Sizes read from a file are trusted only as far as the file holds that many bytes.

namespace
{
constexpr uint32_t kAtomReserved = 0;
}

// A lent file is closed here too, though not deleted, so it has to outlive this object.
kivAtomsFile::~kivAtomsFile()
{
    if (file)
        file->Close();
    DropFile();
}

void kivAtomsFile::DropFile()
{
    if (owned)
        delete file;
    file = nullptr;
    owned = false;
}

bool kivAtomsFile::Open(const kivPath& path, kivFile::openModes mode, unsigned long type, unsigned long creator)
{
    if (file && file->IsOpen())
        return false;
    // The kivFile made here is kept after a failed or closed session and used again by the next
    // Open.
    if (!file)
    {
        file = new kivFile;
        owned = true;
    }
    swap = false;
    if (!file->Open(path, mode, type, creator))
        return false;
    return Open(file, mode);
}

bool kivAtomsFile::Open(kivFile* given, kivFile::openModes mode)
{
    // A byte order found in an earlier file must not carry over to this one.
    swap = false;
    // The Open above passes the current file itself. Without the second test, DropFile would
    // delete the file that was just opened.
    if (given && given != file)
    {
        DropFile();
        file = given;
    }
    if (!file)
        return false;
    // A mode that includes reading expects an existing header, even if it also allows writing.
    const bool ok = (mode & kivFile::kOpenRead) ? ReadFileHeader() : WriteFileHeader();
    if (!ok)
        file->Close();
    return ok;
}

bool kivAtomsFile::ReadFileHeader()
{
    uint32_t words[3];
    if (!file->Read(words, sizeof words, nullptr))
        return false;
    // A file of the other order shows its magic as 0x736D7461. The flag must be set before the
    // loop, because fixEndians does nothing without it; reversing then gives 0x61746D73 again. A
    // file that is neither still fails the test below.
    if (words[0] != kMagic)
    {
        swap = true;
        for (uint32_t& word : words)
            fixEndians(&word);
    }
    return words[0] == kMagic && words[1] == 0 && words[2] == kVersion;
}

bool kivAtomsFile::WriteFileHeader()
{
    const uint32_t words[3] = {kMagic, 0, kVersion};
    return file->Write(words, sizeof words, nullptr);
}

bool kivAtomsFile::Close()
{
    return file && file->Close();
}

bool kivAtomsFile::Holds(unsigned long n) const
{
    if (!file || !file->IsOpen())
        return false;
    const long position = file->GetPosition();
    const long length = file->GetFileLength();
    // The first test keeps the subtraction from going negative and turning into a huge unsigned
    // number. With length 100 and position 90, 10 bytes fit and 11 do not.
    return position <= length && n <= static_cast<unsigned long>(length - position);
}

// Reversing twice gives the first value back, so the same call serves reading and writing. Atoms
// added to a file of the other order therefore keep that file's order.
void kivAtomsFile::fixEndians(uint32_t* value) const
{
    if (swap && value)
        *value = __builtin_bswap32(*value);
}

void kivAtomsFile::fixEndians(uint16_t* value) const
{
    if (swap && value)
        *value = __builtin_bswap16(*value);
}

void kivAtomsFile::fixEndians(int64_t* value) const
{
    if (swap && value)
        *value = static_cast<int64_t>(__builtin_bswap64(static_cast<uint64_t>(*value)));
}

// Only the tag and size are converted here; numbers in the data must already be in the file's
// order. Null data is accepted with size 0, which writes a bare header. The size field has 32
// bits, so larger sizes are refused.
bool kivAtomsFile::WriteAtom(unsigned long tag, const void* data, unsigned long size)
{
    if (!file || size > UINT32_MAX || (!data && size))
        return false;
    uint32_t header[3] = {static_cast<uint32_t>(tag), static_cast<uint32_t>(size), kAtomReserved};
    fixEndians(&header[0]);
    fixEndians(&header[1]);
    return file->Write(header, sizeof header, nullptr) && file->Write(data, size, nullptr);
}

// The low 32 bits are stored: -1 goes out as 0xFFFFFFFF and ReadLong brings it back as -1. Values
// that need more bits belong in WriteInt64.
bool kivAtomsFile::WriteLong(unsigned long tag, long value)
{
    uint32_t word = static_cast<uint32_t>(value);
    fixEndians(&word);
    return WriteAtom(tag, &word, sizeof word);
}

bool kivAtomsFile::WriteInt(unsigned long tag, int value)
{
    return WriteLong(tag, value);
}

bool kivAtomsFile::WriteLongVoid(unsigned long tag, const void* value)
{
    if (!value)
        return false;
    uint32_t word;
    // The copy takes four bytes from the pointer, which need not be aligned.
    std::memcpy(&word, value, sizeof word);
    fixEndians(&word);
    return WriteAtom(tag, &word, sizeof word);
}

bool kivAtomsFile::WriteInt64(unsigned long tag, long long value)
{
    int64_t word = value;
    fixEndians(&word);
    return WriteAtom(tag, &word, sizeof word);
}

bool kivAtomsFile::WriteBool(unsigned long tag, bool value)
{
    const unsigned char byte = value ? 1 : 0;
    return WriteAtom(tag, &byte, 1);
}

bool kivAtomsFile::WriteText(unsigned long tag, const kivText& text)
{
    return WriteAtom(tag, text.c_text(), static_cast<unsigned long>(text.Length()));
}

// On success the mark stands at the first data byte, which is where the Holds checks of the
// callers measure from.
bool kivAtomsFile::ReadHeader(uint32_t& tag, uint32_t& size)
{
    uint32_t header[3];
    if (!file || !file->Read(header, sizeof header, nullptr))
        return false;
    fixEndians(&header[0]);
    fixEndians(&header[1]);
    tag = header[0];
    size = header[1];
    return true;
}

bool kivAtomsFile::StepBack(long position)
{
    return file->SetPosition(position, kivFile::kFromStart);
}

// Common end of a failed read: clears the caller's buffer if zeroOnMiss asks for it, goes back to
// the given position and returns false.
bool kivAtomsFile::Miss(void* buffer, unsigned long size, long position)
{
    if (zeroOnMiss && buffer && size)
        std::memset(buffer, 0, size);
    if (file)
        StepBack(position);
    return false;
}

bool kivAtomsFile::ReadAtom(unsigned long tag, void* buffer, unsigned long size)
{
    if (!file || (!buffer && size))
        return Miss(buffer, size, 0);
    const long start = file->GetPosition();
    uint32_t storedTag = 0;
    uint32_t storedSize = 0;
    if (!ReadHeader(storedTag, storedSize) || storedTag != tag || !Holds(storedSize))
        return Miss(buffer, size, start);

    // The stored size may differ from the size asked for. With 8 bytes stored and 4 wanted, 4 are
    // read and 4 skipped, so the mark reaches the next atom. With 2 stored and 4 wanted, the last
    // 2 bytes of the buffer become zero.
    const unsigned long taken = storedSize < size ? storedSize : size;
    if (!file->Read(buffer, taken, nullptr))
        return Miss(buffer, size, start);
    if (storedSize > size && !file->SetPosition(static_cast<long>(storedSize - size), kivFile::kFromMark))
        return Miss(buffer, size, start);
    if (taken < size)
        std::memset(static_cast<char*>(buffer) + taken, 0, size - taken);
    return true;
}

bool kivAtomsFile::ReadLong(unsigned long tag, long& value)
{
    // The signed 32-bit type carries the sign over to a wider long: 0xFFFFFFFF becomes -1, not
    // 4294967295.
    int32_t word = 0;
    const bool ok = ReadLongVoid(tag, &word);
    if (ok || zeroOnMiss)
        value = word;
    return ok;
}

bool kivAtomsFile::ReadInt(unsigned long tag, int& value)
{
    // Starting from the old value means a miss without zeroOnMiss stores the same number again.
    long wide = value;
    const bool ok = ReadLong(tag, wide);
    value = static_cast<int>(wide);
    return ok;
}

bool kivAtomsFile::ReadLongVoid(unsigned long tag, void* value)
{
    uint32_t word = 0;
    const bool ok = ReadAtom(tag, &word, sizeof word);
    fixEndians(&word);
    // With a null pointer the atom is still consumed, but its value is dropped.
    if ((ok || zeroOnMiss) && value)
        std::memcpy(value, &word, sizeof word);
    return ok;
}

bool kivAtomsFile::ReadInt64(unsigned long tag, long long& value)
{
    int64_t word = 0;
    const bool ok = ReadAtom(tag, &word, sizeof word);
    fixEndians(&word);
    if (ok || zeroOnMiss)
        value = word;
    return ok;
}

bool kivAtomsFile::ReadBool(unsigned long tag, bool& value)
{
    unsigned char byte = 0;
    const bool ok = ReadAtom(tag, &byte, 1);
    if (ok || zeroOnMiss)
        value = byte != 0;
    return ok;
}

bool kivAtomsFile::ReadText(unsigned long tag, kivText& text)
{
    unsigned long size = 0;
    if (!ReadAtomSize(tag, size))
        return false;
    // The stored size drives the allocation only when the file holds that many bytes.
    std::string bytes;
    // The mark is still at the atom's start, so the 12-byte header counts as well: a text of 5
    // characters needs 17 bytes. If the tag differs, size is 0 and ReadAtom below reports the
    // miss.
    bool ok = Holds(kHeaderSize + size);
    if (ok)
    {
        bytes.resize(size);
        ok = ReadAtom(tag, bytes.data(), size);
    }
    if (ok)
        text.SetRaw(static_cast<long>(size), bytes.data());
    else if (zeroOnMiss)
        text.SetEmpty();
    return ok;
}

// After success the mark is past the header, and the caller has to move it back or onward.
bool kivAtomsFile::PeekHeader(long& start, uint32_t& tag, uint32_t& size)
{
    if (!file)
        return false;
    start = file->GetPosition();
    if (ReadHeader(tag, size))
        return true;
    StepBack(start);
    return false;
}

// The mark ends where it began. True means that a header could be read, not that the tag matched:
// another tag also gives true, with size 0, just like an empty atom.
bool kivAtomsFile::ReadAtomSize(unsigned long tag, unsigned long& size)
{
    size = 0;
    long start = 0;
    uint32_t storedTag = 0;
    uint32_t storedSize = 0;
    if (!PeekHeader(start, storedTag, storedSize))
        return false;
    if (storedTag == tag)
        size = storedSize;
    return StepBack(start);
}

// On a match the mark moves past the data, and offset is the data's place from the start of the
// file. A first atom at 12 with 5 data bytes gives offset 24 and leaves the mark at 29. Another
// tag gives true with size 0, offset untouched and the mark back at the atom.
bool kivAtomsFile::ReadAtomDataSizeOffset(unsigned long tag, unsigned long& size, unsigned long& offset)
{
    size = 0;
    long start = 0;
    uint32_t storedTag = 0;
    uint32_t storedSize = 0;
    if (!PeekHeader(start, storedTag, storedSize))
        return false;
    if (storedTag != tag)
        return StepBack(start);
    // The seek below would succeed even beyond the end of the file, so the size is checked first.
    if (!Holds(storedSize))
    {
        StepBack(start);
        return false;
    }
    size = storedSize;
    offset = static_cast<unsigned long>(file->GetPosition());
    return file->SetPosition(static_cast<long>(storedSize), kivFile::kFromMark);
}
