/*
 * Gives a block of memory the calls of a file, in one of two modes. OpenData reads the caller's
 * bytes in place, so they must stay valid until Close, while OpenDataWrite allocates a buffer that
 * Write extends and CloseDataWrite hands over. The flag ownsBuffer tells the modes apart and
 * decides whether writing is allowed and whether the buffer is freed. Each open call first closes
 * what was open before.
 */
#include "kivRamFile.h"

#include <climits>
#include <cstdlib>
#include <cstring>

kivRamFile::~kivRamFile()
{
    Close();
}

bool kivRamFile::OpenData(const unsigned char* data, unsigned long dataSize)
{
    Close();
    if (!data)
        return false;
    // The const is dropped only to share one member; Write refuses a buffer that is not owned, so
    // these bytes are not changed.
    buffer = const_cast<unsigned char*>(data);
    size = dataSize;
    position = 0;
    return true;
}

bool kivRamFile::OpenDataWrite()
{
    Close();
    // The buffer comes from the C allocator because Write enlarges it with realloc; a caller who
    // takes it over must release it with free.
    buffer = static_cast<unsigned char*>(std::calloc(kWriteChunk, 1));
    if (!buffer)
        return false;
    size = kWriteChunk;
    position = 0;
    ownsBuffer = true;
    return true;
}

bool kivRamFile::CloseDataWrite(unsigned char** data, unsigned long* length)
{
    if (!ownsBuffer)
        return false;
    if (data)
        *data = buffer;
    // The length given is the current position, not size, which also counts spare room.
    if (length)
        *length = static_cast<unsigned long>(position);
    // The caller owns the buffer only when it took it.
    if (!data)
        std::free(buffer);
    buffer = nullptr;
    size = 0;
    position = 0;
    ownsBuffer = false;
    return true;
}

void kivRamFile::CleanupDataWrite()
{
    if (ownsBuffer)
        std::free(buffer);
    buffer = nullptr;
    size = 0;
    position = 0;
    ownsBuffer = false;
}

bool kivRamFile::Open(const kivPath&, openModes, unsigned long, unsigned long)
{
    return false;
}

bool kivRamFile::Close()
{
    CleanupDataWrite();
    return true;
}

bool kivRamFile::Read(void* dest, unsigned long n, unsigned long* got)
{
    if (!buffer)
        return false;
    const unsigned long at = static_cast<unsigned long>(position);
    // A position at or past the end gives 0 instead of letting the unsigned subtraction wrap
    // round.
    const unsigned long available = at < size ? size - at : 0;
    const unsigned long delivered = n < available ? n : available;
    if (dest && delivered)
        std::memcpy(dest, buffer + at, delivered);
    if (got)
        *got = delivered;
    position += static_cast<long>(delivered);
    // With got, a short read succeeds if it delivers anything; without it, all n bytes are
    // required. Asking for 10 with 4 left gives true and 4, or false, and the position moves by 4
    // either way.
    return got ? delivered > 0 || n == 0 : delivered == n;
}

bool kivRamFile::Write(const void* src, unsigned long n, unsigned long* written)
{
    if (written)
        *written = 0;
    if (!buffer || !ownsBuffer || (!src && n))
        return false;
    const unsigned long at = static_cast<unsigned long>(position);
    if (n > static_cast<unsigned long>(LONG_MAX) - at - kWriteChunk)
        return false;
    if (at + n > size)
    {
        const unsigned long grown = at + n + kWriteChunk;
        // The result goes into a separate pointer because the old buffer is still valid and owned
        // when realloc fails.
        unsigned char* larger = static_cast<unsigned char*>(std::realloc(buffer, grown));
        if (!larger)
            return false;
        // realloc leaves the added part undefined, while Read and SetPosition reach up to size;
        // zeroing it matches the first calloc.
        std::memset(larger + size, 0, grown - size);
        buffer = larger;
        size = grown;
    }
    if (n)
        std::memcpy(buffer + at, src, n);
    position += static_cast<long>(n);
    if (written)
        *written = n;
    return true;
}

bool kivRamFile::SetPosition(long offset, positioningModes mode)
{
    if (!buffer)
        return false;
    const long length = static_cast<long>(size);
    long target = offset;
    bool overflow = false;
    if (mode == kFromMark)
        overflow = __builtin_add_overflow(position, offset, &target);
    else if (mode == kFromEnd)
        overflow = __builtin_sub_overflow(length, offset, &target);
    if (overflow || target < 0 || target > length)
    {
        position = 0;
        return false;
    }
    position = target;
    return true;
}

long kivRamFile::GetPosition()
{
    return position;
}

long kivRamFile::GetFileLength()
{
    return static_cast<long>(size);
}

bool kivRamFile::IsOpen() const
{
    return buffer != nullptr;
}
