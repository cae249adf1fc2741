/*
 * Moves a whole text between memory and a file in a single read or write, the name overloads
 * handing a kivPath to the path overloads.
 */
#include "kivTextFile.h"

#include "kivFile.h"
#include "kivPath.h"

#include <string>

bool kivTextFile::Load(const kivPath& path)
{
    // Emptied first, so a failed open or read does not leave the previous text behind.
    SetEmpty();
    kivFile file;
    if (!file.Open(path, kivFile::kOpenRead, 0, 0))
        return false;
    std::string bytes(static_cast<size_t>(file.GetFileLength()), '\0');
    if (!file.Read(bytes.data(), bytes.size(), nullptr))
        return false;
    SetRaw(static_cast<long>(bytes.size()), bytes.data());
    return true;
}

bool kivTextFile::Load(const char* name)
{
    return Load(kivPath(name));
}

bool kivTextFile::Save(const kivPath& path, unsigned long type, unsigned long creator) const
{
    kivFile file;
    if (!file.Open(path, kivFile::kOpenWrite, type, creator))
        return false;
    const bool written = file.Write(c_text(), static_cast<unsigned long>(Length()), nullptr);
    // Close is tested first so that it runs even after a failed write, and before Remove.
    if (file.Close() && written)
        return true;
    path.Remove();
    return false;
}

bool kivTextFile::Save(const char* name, unsigned long type, unsigned long creator) const
{
    return Save(kivPath(name), type, creator);
}
