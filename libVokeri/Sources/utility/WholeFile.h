#pragma once
#include <string>
#include <vector>

namespace Vokeri
{

// Whole-file reading and writing as raw bytes, shared by the text and the byte block.
class WholeFile
{
public:
    // Reads every byte of a regular file. False when it cannot be opened or reads
    // short; `bytes` is then left as it was.
    static bool Read(const std::string& path, std::string& bytes);
    static bool Read(const std::string& path, std::vector<unsigned char>& bytes);

    // Replaces the file with the bytes: they go to a temporary file (mode 0600) in the
    // same folder, which is then renamed over the old one, so a crash or a full disk
    // leaves either the old file or the new one, never a short one. On failure prints
    // " error saving file" on standard output and the cause on standard error. The
    // temporary file is named "<name>.vokeri-save-<process id>-<six characters>".
    static bool Replace(const std::string& path, const void* bytes, size_t size);

    // Removes the temporary files of Replace that a process killed during a save left
    // in the folder (not its subfolders); those of a running process stay.
    static void RemoveLeftovers(const std::string& folder);
};

}
