#pragma once
#include "kivFile.h"

#include <cstdint>

class kivPath;
class kivText;

// The framework's tagged binary container: a header, then atoms read in the order they
// were written. Files are written in this machine's byte order and read in either.
// Layout in kivAtomsFile.cpp.
class kivAtomsFile : public kivObject
{
public:
    static constexpr uint32_t kMagic = 0x61746D73; // "atms"
    static constexpr uint32_t kVersion = 1;
    static constexpr unsigned long kHeaderSize = 12;

    kivAtomsFile() = default;
    kivAtomsFile(const kivAtomsFile&) = delete;
    kivAtomsFile& operator=(const kivAtomsFile&) = delete;
    ~kivAtomsFile() override;

    // Opens a file of its own at path and reads or writes the header.
    virtual bool Open(const kivPath& path, kivFile::openModes mode, unsigned long type, unsigned long creator);
    // Uses the caller's open file (not owned): reads the header when mode has the read
    // bit, else writes it. Any failure closes the file.
    virtual bool Open(kivFile* file, kivFile::openModes mode);
    virtual bool Close();

    kivFile* GetFile() const { return file; }
    // Whether a missed read zeroes its destination (true at construction).
    void SetNotFoundReadZeroData(bool zero) { zeroOnMiss = zero; }
    bool IsSwapped() const { return swap; }
    // Whether n more bytes lie between the position and the end of the file.
    bool Holds(unsigned long n) const;

    bool WriteAtom(unsigned long tag, const void* data, unsigned long size);
    bool WriteLong(unsigned long tag, long value);
    bool WriteInt(unsigned long tag, int value);
    bool WriteLongVoid(unsigned long tag, const void* value);
    bool WriteInt64(unsigned long tag, long long value);
    bool WriteBool(unsigned long tag, bool value);
    bool WriteText(unsigned long tag, const kivText& text);

    // Reads the next atom when its tag is tag: exactly size bytes into the buffer (a
    // longer atom is cut, a shorter one zero-filled). A miss or a failure leaves the
    // position where it was.
    bool ReadAtom(unsigned long tag, void* buffer, unsigned long size);
    bool ReadLong(unsigned long tag, long& value);
    bool ReadInt(unsigned long tag, int& value);
    bool ReadLongVoid(unsigned long tag, void* value);
    bool ReadInt64(unsigned long tag, long long& value);
    bool ReadBool(unsigned long tag, bool& value);
    bool ReadText(unsigned long tag, kivText& text);
    // The next atom's size when its tag is tag, else 0; the position does not move.
    bool ReadAtomSize(unsigned long tag, unsigned long& size);
    // When the next atom's tag is tag: its size and its data's position, and the data
    // is skipped. Another tag gives size 0 and leaves the position.
    bool ReadAtomDataSizeOffset(unsigned long tag, unsigned long& size, unsigned long& offset);

    void fixEndians(uint32_t* value) const;
    void fixEndians(uint16_t* value) const;
    void fixEndians(int64_t* value) const;

private:
    bool ReadHeader(uint32_t& tag, uint32_t& size);
    // Reads the next atom header, remembering where it began; a failure moves back.
    bool PeekHeader(long& start, uint32_t& tag, uint32_t& size);
    bool StepBack(long position);
    bool Miss(void* buffer, unsigned long size, long position);
    bool ReadFileHeader();
    bool WriteFileHeader();
    void DropFile();

    kivFile* file = nullptr;
    bool owned = false;
    bool zeroOnMiss = true;
    bool swap = false;
};
