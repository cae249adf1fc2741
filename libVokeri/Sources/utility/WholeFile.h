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
    // " error saving file" on standard output and the cause on standard error.
    static bool Replace(const std::string& path, const void* bytes, size_t size);
};

}
