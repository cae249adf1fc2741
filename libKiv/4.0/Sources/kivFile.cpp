/*
 * Wraps one POSIX file descriptor, where a negative descriptor means closed. Open sets the
 * descriptor and the writable flag, and the other operations test IsOpen before they touch the
 * file. Read and Write share one loop that gathers partial transfers and one rule that turns the
 * byte count into success or failure. Closing a writable file cuts it at the current mark, so the
 * last position matters as much as the bytes written.
 */
#include "kivFile.h"

#include "kivPath.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
int OpenFlags(kivFile::openModes mode)
{
    if (!(mode & kivFile::kOpenWrite))
        return O_RDONLY;
    // Nothing truncates here: the old content stays until Close cuts the file. The comparison goes
    // by number, so a flag valued above kOpenNeverCreate would turn creation off as well.
    return O_RDWR | (mode >= kivFile::kOpenNeverCreate ? 0 : O_CREAT);
}

// Moves up to n bytes with the given call, going on after partial transfers and
// interruptions; the count moved, or -1 on an error before anything moved.
template <typename Transfer>
long TransferAll(Transfer transfer, unsigned long n)
{
    unsigned long done = 0;
    // If 10 bytes are wanted and the first call moves 6, the next one gets done 6 and left 4. A
    // step of 0, the end of the file when reading, ends the loop with a short count.
    while (done < n)
    {
        const ssize_t step = transfer(done, n - done);
        if (step < 0 && errno == EINTR)
            continue;
        if (step < 0)
            return done ? static_cast<long>(done) : -1;
        if (step == 0)
            break;
        done += static_cast<unsigned long>(step);
    }
    return static_cast<long>(done);
}

// A transfer of 0 bytes succeeds at once.
bool NothingMoved(unsigned long* count)
{
    if (count)
        *count = 0;
    return true;
}

// A caller that passes count accepts a short transfer; one that passes null needs the full n. If 6
// of 10 bytes moved, the first gets true and a count of 6, the second false. Zero bytes moved is a
// failure for both.
bool Settle(long moved, unsigned long n, unsigned long* count)
{
    if (count)
        *count = moved > 0 ? static_cast<unsigned long>(moved) : 0;
    if (moved < 0)
        return false;
    return count ? moved > 0 : static_cast<unsigned long>(moved) == n;
}
}

kivFile::~kivFile()
{
    Close();
}

bool kivFile::Open(const kivPath& path, openModes mode, unsigned long, unsigned long)
{
    if (IsOpen() || !(mode & (kOpenRead | kOpenWrite)))
        return false;
    const std::string full = path.SystemPath();
    if (full.empty())
        return false;
    if ((mode & kOpenWrite) && (mode & kOpenDeleteFirst))
        unlink(full.c_str());

    const int fd = open(full.c_str(), OpenFlags(mode) | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    struct stat info;
    // Opening a folder for reading succeeds on POSIX systems, so it is turned away here. The
    // members are set after this test, which leaves the object closed when Open fails.
    if (fstat(fd, &info) != 0 || S_ISDIR(info.st_mode))
    {
        close(fd);
        return false;
    }
    descriptor = fd;
    writable = (mode & kOpenWrite) != 0;
    return true;
}

bool kivFile::Open(const char* name, openModes mode, unsigned long type, unsigned long creator)
{
    return Open(kivPath(name), mode, type, creator);
}

bool kivFile::OpenForWrite(const kivPath& path, unsigned long type, unsigned long creator)
{
    return Open(path, kOpenWrite, type, creator);
}

bool kivFile::OpenForWrite(const char* name, unsigned long type, unsigned long creator)
{
    return Open(kivPath(name), kOpenWrite, type, creator);
}

bool kivFile::Close()
{
    if (!IsOpen())
        return false;
    bool ok = true;
    // A 100-byte file opened for writing and closed after 40 bytes ends up 40 bytes long. Whoever
    // seeks back or reads in a writable file must move the mark to the intended end before
    // closing.
    if (writable)
    {
        const off_t mark = lseek(descriptor, 0, SEEK_CUR);
        ok = mark >= 0 && ftruncate(descriptor, mark) == 0;
    }
    // The close call stands first so that it runs even when the cut failed.
    ok = close(descriptor) == 0 && ok;
    descriptor = -1;
    writable = false;
    return ok;
}

bool kivFile::Read(void* buffer, unsigned long n, unsigned long* got)
{
    if (!IsOpen() || (!buffer && n))
        return false;
    if (n == 0)
        return NothingMoved(got);
    char* bytes = static_cast<char*>(buffer);
    const long moved =
        TransferAll([&](unsigned long done, unsigned long left) { return read(descriptor, bytes + done, left); }, n);
    return Settle(moved, n, got);
}

bool kivFile::Write(const void* buffer, unsigned long n, unsigned long* written)
{
    if (!IsOpen() || (!buffer && n))
        return false;
    if (n == 0)
        return NothingMoved(written);
    const char* bytes = static_cast<const char*>(buffer);
    const long moved =
        TransferAll([&](unsigned long done, unsigned long left) { return write(descriptor, bytes + done, left); }, n);
    return Settle(moved, n, written);
}

bool kivFile::SetPosition(long offset, positioningModes mode)
{
    if (!IsOpen())
        return false;
    const int whence = mode == kFromMark ? SEEK_CUR : mode == kFromEnd ? SEEK_END : SEEK_SET;
    return lseek(descriptor, offset, whence) >= 0;
}

// Zero is returned for a closed file as well as for the start of an open one.
long kivFile::GetPosition()
{
    if (!IsOpen())
        return 0;
    const off_t mark = lseek(descriptor, 0, SEEK_CUR);
    return mark < 0 ? 0 : static_cast<long>(mark);
}

long kivFile::GetFileLength()
{
    struct stat info;
    if (!IsOpen() || fstat(descriptor, &info) != 0)
        return 0;
    return static_cast<long>(info.st_size);
}

bool kivFile::IsOpen() const
{
    return descriptor >= 0;
}
