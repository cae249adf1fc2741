#pragma once
#include "kivText.h"

#include <string>

class kivApplication;

// A '/'-separated file path. A path that does not begin with '/' is relative to the
// application's base path; a path that ends with '/' names a folder. The file name is
// the text after the last '/' (for a folder path, the last folder's name); its extension
// is the last '.'-item of the name, the whole name when it has no '.'.
class kivPath : public kivText
{
public:
    // System folder codes for SystemFolder.
    static constexpr unsigned long kUserApplications = kivCode("uApp");
    static constexpr unsigned long kUserDocuments = kivCode("uDoc");
    static constexpr unsigned long kUserPreferences = kivCode("uPrf");
    static constexpr unsigned long kUserApplicationSupport = kivCode("uAps");
    static constexpr unsigned long kUserTemporary = kivCode("uTmp");
    static constexpr unsigned long kUserHome = kivCode("uHom");
    static constexpr unsigned long kUserDesktop = kivCode("uDes");
    static constexpr unsigned long kSystemApplications = kivCode("sApp");
    static constexpr unsigned long kSystemRoot = kivCode("sRot");
    static constexpr unsigned long kSystemTemporary = kivCode("sTmp");
    static constexpr unsigned long kSystemPreferences = kivCode("sPrf");
    static constexpr unsigned long kApplicationFolder = kivCode("cApp");
    static constexpr unsigned long kApplicationResources = kivCode("cRes");

    kivPath() = default;
    explicit kivPath(const char* s);
    explicit kivPath(const kivText& t);

    // The full path: the base path of app (else of the process's application) followed
    // by this path when it is relative and an application is known, else this path.
    std::string SystemPath(kivApplication* app = nullptr) const;
    // Writes the full path with its terminating zero into a buffer of size bytes; a path
    // that does not fit writes an empty string and returns false (it is never cut).
    virtual bool ToSystemPath(char* out, unsigned long size, kivApplication* app = nullptr) const;
    bool ToSystemPath(kivText& out, kivApplication* app = nullptr) const;
    virtual kivPath& FromSystemPath(const char* path, kivApplication* app = nullptr);
    kivPath& FromSystemPath(const kivText& path, kivApplication* app = nullptr);

    virtual kivPath& StripName();
    virtual kivPath& AsFolder();
    virtual kivPath& AddAsFolder(const kivText& name);
    virtual kivPath& AddAsFolder(const char* name);
    virtual kivPath& ParentFolder();
    virtual bool AppearsFolder() const;
    virtual bool Exists() const;
    virtual bool IsAbsolute() const;

    kivPath GetNoFilename() const;
    kivText GetFileName() const;
    kivText GetFileNameNoExtension() const;
    kivText GetFileExtension() const;
    kivPath& ReplaceFilename(const char* name);
    kivPath& ReplaceFilename(const kivText& name);
    kivPath& ReplaceExtension(const char* extension);
    kivPath& ReplaceExtension(const kivText& extension);
    kivPath& ReplaceFilenameNoExtension(const kivText& name);
    kivPath& InsertToFilenameBeforeExtension(const char* text);
    kivPath& InsertToFilenameBeforeExtension(const kivText& text);

    // One level: the parent folder must exist. True when the folder was created.
    bool CreateFolder() const;
    bool RecurseCreateFolder() const;
    // Deletes the file or empty folder; false for an empty path.
    bool Remove() const;
    bool RemoveFolder() const;
    // Deletes the folder and everything in it; symbolic links are removed, not followed.
    bool RecurseRemoveFolder() const;
    bool MoveTo(const kivPath& destination) const;
    bool CopyTo(const kivPath& destination) const;
    unsigned long GetFileSize() const;

    // Sets the path to one of the system folders by code (ending with '/'), creating it
    // when create is true; an unknown code gives an empty path. True when set.
    bool SystemFolder(unsigned long code, bool create);

private:
    std::string Str() const { return std::string(c_text(), static_cast<size_t>(Length())); }
    kivPath& Assign(const std::string& s);
    std::string::size_type NameStart() const;
    std::string FolderPart() const;
};
