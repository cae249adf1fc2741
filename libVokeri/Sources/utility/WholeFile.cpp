#include "WholeFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Vokeri
{

namespace
{
bool ReadAll(int fd, char* out, size_t size)
{
    size_t done = 0;
    while (done < size)
    {
        const ssize_t got = read(fd, out + done, size - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        done += static_cast<size_t>(got);
    }
    return true;
}

bool WriteAll(int fd, const char* bytes, size_t size)
{
    size_t done = 0;
    while (done < size)
    {
        const ssize_t put = write(fd, bytes + done, size - done);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        done += static_cast<size_t>(put);
    }
    return true;
}

template <class Bytes>
bool ReadInto(const std::string& path, Bytes& bytes)
{
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info;
    bool ok = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    Bytes content;
    if (ok)
    {
        content.resize(static_cast<size_t>(info.st_size));
        ok = ReadAll(fd, reinterpret_cast<char*>(content.data()), content.size());
    }
    close(fd);
    if (ok)
        bytes.swap(content);
    return ok;
}

bool Fail(const std::string& path, const char* what, int error)
{
    std::printf(" error saving file\n");
    std::fprintf(stderr, "cannot save '%s': %s: %s\n", path.c_str(), what, std::strerror(error));
    return false;
}
}

bool WholeFile::Read(const std::string& path, std::string& bytes)
{
    return ReadInto(path, bytes);
}

bool WholeFile::Read(const std::string& path, std::vector<unsigned char>& bytes)
{
    return ReadInto(path, bytes);
}

bool WholeFile::Replace(const std::string& path, const void* bytes, size_t size)
{
    std::string temporary = path + ".XXXXXX";
    const int fd = mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return Fail(path, "cannot create a temporary file", errno);

    const bool written = WriteAll(fd, static_cast<const char*>(bytes), size) && fsync(fd) == 0;
    const int writeError = errno;
    if (close(fd) != 0 || !written)
    {
        unlink(temporary.c_str());
        return Fail(path, "cannot write", written ? errno : writeError);
    }
    if (rename(temporary.c_str(), path.c_str()) != 0)
    {
        const int renameError = errno;
        unlink(temporary.c_str());
        return Fail(path, "cannot replace", renameError);
    }
    return true;
}

}
