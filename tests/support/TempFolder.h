#pragma once
#include <string>

// A private folder for one test, removed with everything in it when the object dies.
// With pointXdg, the XDG config, data and cache variables point inside it for its
// lifetime, so code under test never touches the real user's folders.
class TempFolder
{
public:
    explicit TempFolder(bool pointXdg = false);
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return path; }
    // Path of a name inside the folder.
    std::string operator/(const std::string& name) const { return path + "/" + name; }

    static void WriteFile(const std::string& path, const std::string& bytes);
    static std::string ReadFile(const std::string& path);

private:
    std::string path;
    bool pointedXdg;
};
