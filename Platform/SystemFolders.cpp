#include "SystemFolders.h"

#include <glib.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
std::string WithoutTrailingSlash(std::string path)
{
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

// The process's private temporary folder, removed with what it holds when the process
// that made it exits normally (a child forked from it leaves it to its maker).
class PrivateFolder
{
public:
    PrivateFolder()
    {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && tmp[0] == '/' ? tmp : "/tmp") + "/vokeri-XXXXXX";
        if (mkdtemp(pattern.data()))
            path = pattern;
    }
    ~PrivateFolder()
    {
        std::error_code ignored;
        if (!path.empty() && getpid() == maker)
            std::filesystem::remove_all(path, ignored);
    }
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;

    std::string path; // empty when mkdtemp failed

private:
    const pid_t maker = getpid();
};
}

std::string SystemFolders::HomeFolder()
{
    const char* home = std::getenv("HOME");
    if (home && *home)
        return WithoutTrailingSlash(home);
    const passwd* entry = getpwuid(getuid());
    return entry && entry->pw_dir ? WithoutTrailingSlash(entry->pw_dir) : std::string("/tmp");
}

namespace
{
std::string UserFolder(GUserDirectory directory, const char* homeRelativeDefault)
{
    const char* special = g_get_user_special_dir(directory);
    if (special && *special)
        return WithoutTrailingSlash(special);
    return SystemFolders::HomeFolder() + "/" + homeRelativeDefault;
}
}

std::string SystemFolders::DocumentsFolder()
{
    return UserFolder(G_USER_DIRECTORY_DOCUMENTS, "Documents");
}

std::string SystemFolders::DesktopFolder()
{
    return UserFolder(G_USER_DIRECTORY_DESKTOP, "Desktop");
}

std::string SystemFolders::FromEnvironment(const char* variable, const char* homeRelativeDefault)
{
    const char* value = std::getenv(variable);
    // The XDG rules ignore relative paths in these variables.
    if (value && value[0] == '/')
        return WithoutTrailingSlash(value);
    return HomeFolder() + "/" + homeRelativeDefault;
}

std::string SystemFolders::PreferencesFolder()
{
    return FromEnvironment("XDG_CONFIG_HOME", ".config");
}

std::string SystemFolders::ApplicationSupportFolder()
{
    return FromEnvironment("XDG_DATA_HOME", ".local/share");
}

std::string SystemFolders::CachesFolder()
{
    return FromEnvironment("XDG_CACHE_HOME", ".cache");
}

std::string SystemFolders::TemporaryFolder()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && runtime[0] == '/')
        return WithoutTrailingSlash(runtime);

    // Never a shared, guessable name in /tmp: one private folder for the whole process
    // (made on first use; a function's static is made once, also across threads).
    static const PrivateFolder privateFolder;
    return privateFolder.path;
}

bool SystemFolders::EnsureFolder(const std::string& path)
{
    if (path.empty())
        return false;
    struct stat info;
    if (stat(path.c_str(), &info) == 0)
        return S_ISDIR(info.st_mode);

    const std::string::size_type slash = path.find_last_of('/');
    if (slash != std::string::npos && slash > 0 && !EnsureFolder(path.substr(0, slash)))
        return false;
    return mkdir(path.c_str(), 0700) == 0 || errno == EEXIST;
}
