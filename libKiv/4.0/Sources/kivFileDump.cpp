/*
 * Holds one block of bytes in memory and moves it to and from a whole file or a pair of atoms.
 * Loading, copying and SetData first drop the old block through Cleanup, so a load that fails
 * leaves the dump empty rather than unchanged. A null data pointer goes with length 0, and
 * ownsData tells whether Cleanup frees the block.
 */
#include "kivFileDump.h"

#include "kivAtomsFile.h"
#include "kivFile.h"
#include "kivPath.h"

#include <cstdlib>
#include <cstring>

namespace
{
constexpr unsigned long kSizeTag = kivCode("size");
constexpr unsigned long kDataTag = kivCode("data");
}

kivFileDump::~kivFileDump()
{
    Cleanup();
}

bool kivFileDump::Save(const kivPath& path, const void* bytes, unsigned long n, unsigned long type,
                       unsigned long creator)
{
    // Null bytes select the dump's own block, and the n passed in is ignored.
    if (!bytes)
    {
        bytes = data;
        n = length;
    }
    kivFile file;
    if (!file.Open(path, kivFile::kOpenWrite, type, creator))
        return false;
    const bool written = file.Write(bytes, n, nullptr);
    // Close comes first so that it runs after a failed write too. It also cuts off the rest of a
    // longer old file.
    return file.Close() && written;
}

bool kivFileDump::Load(const kivPath& path)
{
    Cleanup();
    kivFile file;
    if (!file.Open(path, kivFile::kOpenRead, 0, 0))
        return false;
    const long size = file.GetFileLength();
    if (size < 0 || !Prepare(static_cast<unsigned long>(size), true))
        return false;
    if (!file.Read(data, length, nullptr))
    {
        Cleanup();
        return false;
    }
    return true;
}

// An owned block is released with std::free, so it must come from malloc. A block that is not
// owned has to outlive its use here.
void kivFileDump::SetData(void* adopted, unsigned long n, bool owned)
{
    Cleanup();
    data = adopted;
    length = adopted ? n : 0;
    ownsData = adopted && owned;
}

// The source must lie outside this dump's own block, which Cleanup releases before the copy.
bool kivFileDump::CopyFrom(const void* p, unsigned long n)
{
    Cleanup();
    if (!p || !Prepare(n, true))
        return false;
    if (n)
        std::memcpy(data, p, n);
    return true;
}

bool kivFileDump::Prepare(unsigned long n, bool owned)
{
    Cleanup();
    // Zero bytes count as success with a null pointer; malloc(0) may return null, which would look
    // like a failure.
    if (n == 0)
        return true;
    data = std::malloc(n);
    if (!data)
        return false;
    length = n;
    ownsData = owned;
    return true;
}

bool kivFileDump::CopyFrom(const kivFileDump* other)
{
    if (!other)
        return false;
    if (other == this)
        return true;
    // An empty dump has no data pointer: copying it gives an empty dump.
    if (!other->data)
        return Prepare(0, true);
    return CopyFrom(other->data, other->length);
}

bool kivFileDump::Differs(const kivFileDump* other) const
{
    if (!other || other->length != length)
        return true;
    // Testing length first keeps null pointers of empty dumps away from memcmp.
    return length && std::memcmp(data, other->data, length) != 0;
}

void kivFileDump::Cleanup()
{
    if (ownsData)
        std::free(data);
    data = nullptr;
    length = 0;
    ownsData = false;
}

bool kivFileDump::InRange(unsigned long offset, unsigned long n) const
{
    // Subtracting avoids the overflow that offset + n could have. With length 10 and offset 8, 2
    // bytes fit and 3 do not.
    return offset <= length && n <= length - offset;
}

bool kivFileDump::GetPart(unsigned long offset, void* dest, unsigned long n) const
{
    if (!InRange(offset, n) || (!dest && n))
        return false;
    if (n)
        std::memcpy(dest, static_cast<const char*>(data) + offset, n);
    return true;
}

bool kivFileDump::SetPart(unsigned long offset, const void* src, unsigned long n)
{
    if (!InRange(offset, n) || (!src && n))
        return false;
    if (n)
        std::memcpy(static_cast<char*>(data) + offset, src, n);
    return true;
}

// Load reads the two atoms in this same order, size before data.
bool kivFileDump::Save(kivAtomsFile& atoms) const
{
    return atoms.WriteLong(kSizeTag, static_cast<long>(length)) && atoms.WriteAtom(kDataTag, data, length);
}

bool kivFileDump::Load(kivAtomsFile& atoms)
{
    Cleanup();
    // ReadLong returns a signed value, so a stored 3000000000 arrives as -1294967296; the cast
    // through uint32_t below restores it.
    long size = 0;
    if (!atoms.ReadLong(kSizeTag, size))
        return false;
    // A damaged size must not drive the allocation: the data has to fit in the file.
    const unsigned long n = static_cast<unsigned long>(static_cast<uint32_t>(size));
    if (!atoms.Holds(n) || !Prepare(n, true))
        return false;
    if (!atoms.ReadAtom(kDataTag, data, length))
    {
        Cleanup();
        return false;
    }
    return true;
}
