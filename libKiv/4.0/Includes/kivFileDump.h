#pragma once
#include "kivObject.h"

class kivAtomsFile;
class kivPath;

// A whole file's bytes in memory. Owned data is malloc'd and freed with free(), so data
// adopted as owned must come from malloc.
class kivFileDump : public kivObject
{
public:
    kivFileDump() = default;
    kivFileDump(const kivFileDump&) = delete;
    kivFileDump& operator=(const kivFileDump&) = delete;
    ~kivFileDump() override;

    // With data null, saves the dump's own bytes. The file ends where the bytes end.
    virtual bool Save(const kivPath& path, const void* data, unsigned long length, unsigned long type,
                      unsigned long creator);
    // An empty file loads as an empty dump; any failure leaves the dump empty.
    virtual bool Load(const kivPath& path);
    virtual void* GetData() const { return data; }
    virtual unsigned long GetLength() const { return length; }
    virtual unsigned long GetSize() const { return length; }
    virtual void SetData(void* adopted, unsigned long n, bool owned);
    virtual bool CopyFrom(const void* p, unsigned long n);
    // n uninitialised bytes; 0 bytes give an empty dump.
    virtual bool Prepare(unsigned long n, bool owned);
    virtual bool CopyFrom(const kivFileDump* other);
    virtual bool Differs(const kivFileDump* other) const;
    virtual void Cleanup();
    // Copy n bytes out of or into the data at offset; false when that leaves the data.
    virtual bool GetPart(unsigned long offset, void* dest, unsigned long n) const;
    virtual bool SetPart(unsigned long offset, const void* src, unsigned long n);
    // The atoms 'size' (a long) and 'data'.
    virtual bool Save(kivAtomsFile& atoms) const;
    virtual bool Load(kivAtomsFile& atoms);

private:
    bool InRange(unsigned long offset, unsigned long n) const;

    void* data = nullptr;
    unsigned long length = 0;
    bool ownsData = false;
};
