/*
 * Loads whole files into memory and saves them by writing a temporary file that is renamed over
 * the target. Replace puts its process id into the temporary name and RemoveLeftovers parses it
 * back to tell a dead writer's file from a live one's, so the name's format must change in both
 * places together.
 */
#include "WholeFile.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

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
        // Zero means the file ended before the expected size, for instance because it shrank after
        // fstat; that counts as failure.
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
    // Only a regular file's st_size is used as the number of bytes to read.
    bool ok = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    Bytes content;
    if (ok)
    {
        content.resize(static_cast<size_t>(info.st_size));
        ok = ReadAll(fd, reinterpret_cast<char*>(content.data()), content.size());
    }
    close(fd);
    // The caller's buffer is touched only after a complete read.
    if (ok)
        bytes.swap(content);
    return ok;
}

const char* const kTemporaryMarker = ".vokeri-save-";
constexpr size_t kRandomLength = 6; // mkostemp's "XXXXXX"

// The process id in a temporary file's name; 0 when the name is not one of ours.
pid_t WriterOf(const std::string& name)
{
    // The last marker counts, because the target's own name may contain one too.
    const size_t marker = name.rfind(kTemporaryMarker);
    if (marker == std::string::npos || marker == 0)
        return 0;
    const char* digits = name.c_str() + marker + std::strlen(kTemporaryMarker);
    // strtol would also accept leading blanks or a sign, so a digit is demanded first.
    if (!std::isdigit(static_cast<unsigned char>(*digits)))
        return 0;
    char* end = nullptr;
    const long pid = std::strtol(digits, &end, 10);
    // "a.txt.vokeri-save-412-Ab3dE9" passes and gives 412; a suffix of five or seven characters is
    // refused.
    if (end == digits || *end != '-' || std::strlen(end + 1) != kRandomLength || pid <= 0)
        return 0;
    return static_cast<pid_t>(pid);
}

bool IsRunning(pid_t pid)
{
    // Signal 0 delivers nothing and only checks that the process exists. Any error but ESRCH, such
    // as lacking permission, counts as running, so in doubt the file is kept.
    return kill(pid, 0) == 0 || errno != ESRCH;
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
    std::string temporary = path + kTemporaryMarker + std::to_string(getpid()) + "-XXXXXX";
    // mkostemp replaces the X's in place, so from here on the string holds the real file name.
    const int fd = mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return Fail(path, "cannot create a temporary file", errno);

    // The data is flushed before the rename, so the target's name does not come to point at bytes
    // still unwritten. errno is saved next because close may overwrite it.
    const bool written = WriteAll(fd, static_cast<const char*>(bytes), size) && fsync(fd) == 0;
    const int writeError = errno;
    // close stands first so that the descriptor is released even when writing failed.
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

void WholeFile::RemoveLeftovers(const std::string& folder)
{
    DIR* listing = opendir(folder.c_str());
    if (!listing)
        return;
    while (const dirent* entry = readdir(listing))
    {
        const pid_t writer = WriterOf(entry->d_name);
        if (writer == 0 || IsRunning(writer))
            continue;
        // opendir fails on an empty name, so back() has a character to look at here.
        const std::string path = folder + (folder.back() == '/' ? "" : "/") + entry->d_name;
        struct stat info;
        // lstat does not follow links, so a symbolic link with a matching name stays.
        if (lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode))
            unlink(path.c_str());
    }
    closedir(listing);
}

}
