#pragma once
#include "kivObject.h"

class kivPath;

// A byte stream on a file. Closing cuts the file at the current position, so a writer
// that moves back (to rewrite a header) must move to the end before it closes.
// Linux keeps no type or creator codes: the arguments are accepted and not stored.
class kivFile : public kivObject
{
public:
    using openModes = unsigned long;
    static constexpr openModes kOpenRead = 1;           // read-only
    static constexpr openModes kOpenWrite = 2;          // read-write, created when missing
    static constexpr openModes kOpenDeleteFirst = 0x40; // with write: delete an existing file
    static constexpr openModes kOpenNeverCreate = 0x80; // with write: a missing file fails

    enum positioningModes
    {
        kFromStart = 0,
        kFromMark = 1,
        kFromEnd = 2
    };

    kivFile() = default;
    kivFile(const kivFile&) = delete;
    kivFile& operator=(const kivFile&) = delete;
    ~kivFile() override;

    virtual bool Open(const kivPath& path, openModes mode, unsigned long type, unsigned long creator);
    virtual bool Close();
    // With got, stores the count read and succeeds when at least 1 byte came (or n is 0);
    // without it, succeeds only when all n bytes came.
    virtual bool Read(void* buffer, unsigned long n, unsigned long* got);
    // The same rule for writing.
    virtual bool Write(const void* buffer, unsigned long n, unsigned long* written);
    virtual bool SetPosition(long offset, positioningModes mode);
    virtual long GetPosition();
    virtual long GetFileLength();
    virtual bool IsOpen() const;

    bool Open(const char* name, openModes mode, unsigned long type, unsigned long creator);
    bool OpenForWrite(const kivPath& path, unsigned long type, unsigned long creator);
    bool OpenForWrite(const char* name, unsigned long type, unsigned long creator);

private:
    int descriptor = -1;
    bool writable = false;
};
