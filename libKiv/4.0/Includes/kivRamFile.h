#pragma once
#include "kivFile.h"

// The file stream over a memory buffer: either the caller's bytes, read-only and not
// owned (OpenData), or a growing buffer of its own for writing (OpenDataWrite) that
// CloseDataWrite hands out. Buffers are malloc'd, so a caller frees one with free().
class kivRamFile : public kivFile
{
public:
    kivRamFile() = default;
    ~kivRamFile() override;

    bool OpenData(const unsigned char* data, unsigned long size);
    bool OpenDataWrite();
    // Hands out the write buffer and the bytes written (the position); the caller then
    // owns the buffer and this file forgets it. False when no write buffer is held.
    bool CloseDataWrite(unsigned char** data, unsigned long* length);
    // Frees a write buffer that was not handed out.
    void CleanupDataWrite();

    bool Open(const kivPath& path, openModes mode, unsigned long type, unsigned long creator) override;
    // Forgets the buffer; a write buffer that was not handed out is freed.
    bool Close() override;
    bool Read(void* buffer, unsigned long n, unsigned long* got) override;
    // Refused for a buffer from OpenData, which this file does not own.
    bool Write(const void* buffer, unsigned long n, unsigned long* written) override;
    // Mode kFromEnd counts back from the end: offset 1 is one byte before it.
    bool SetPosition(long offset, positioningModes mode) override;
    long GetPosition() override;
    // The buffer's size; for a write buffer its capacity.
    long GetFileLength() override;
    bool IsOpen() const override;

private:
    static constexpr unsigned long kWriteChunk = 100000;

    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    long position = 0;
    bool ownsBuffer = false;
};
