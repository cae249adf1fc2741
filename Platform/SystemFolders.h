#pragma once
#include <string>

// The user's folders, from the XDG base-directory variables with their usual defaults.
// Every path is returned without a trailing '/'.
class SystemFolders
{
public:
    // $XDG_CONFIG_HOME, else ~/.config: where the preferences file lives.
    static std::string PreferencesFolder();
    // $XDG_DATA_HOME, else ~/.local/share: the application-support folder.
    static std::string ApplicationSupportFolder();
    // $XDG_CACHE_HOME, else ~/.cache.
    static std::string CachesFolder();
    // $XDG_RUNTIME_DIR when set, else a private folder made once per process with mkdtemp
    // and removed, with what it holds, when that process exits normally.
    static std::string TemporaryFolder();
    // The user's home folder: $HOME, else the password database's entry.
    static std::string HomeFolder();
    // The XDG user folders (user-dirs.dirs), else ~/Documents and ~/Desktop.
    static std::string DocumentsFolder();
    static std::string DesktopFolder();

    // Creates the folder and any missing parents with mode 0700; true when it exists afterwards.
    static bool EnsureFolder(const std::string& path);

private:
    static std::string FromEnvironment(const char* variable, const char* homeRelativeDefault);
};
