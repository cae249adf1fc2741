/*
 * Creates a uniquely named folder under the system's temporary directory, can point the XDG
 * variables of the whole process into it, and undoes both at destruction.
 */
#include "TempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace
{
// Paired by index with kXdgFolders: entry 1 sets XDG_DATA_HOME to the data subfolder. The
// constructor's loop bound must match both lengths.
const char* const kXdgVariables[] = {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"};
const char* const kXdgFolders[] = {"config", "data", "cache"};
}

TempFolder::TempFolder(bool pointXdg) : pointedXdg(pointXdg)
{
    std::string pattern = std::filesystem::temp_directory_path().string() + "/vokeri-test-XXXXXX";
    // mkdtemp replaces the six X characters in place, so pattern holds the real folder name
    // afterwards.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary folder");
    path = pattern;
    if (!pointXdg)
        return;
    for (int i = 0; i < 3; ++i)
    {
        const std::string folder = path + "/" + kXdgFolders[i];
        std::filesystem::create_directories(folder);
        setenv(kXdgVariables[i], folder.c_str(), 1);
    }
}

TempFolder::~TempFolder()
{
    if (pointedXdg)
        for (const char* variable : kXdgVariables)
            unsetenv(variable);
    // The error_code overload reports a failed removal without throwing, which a destructor must
    // not do.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

void TempFolder::WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

std::string TempFolder::ReadFile(const std::string& path)
{
    // A file that cannot be opened reads as "", the same as an empty one.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}
