/*
 * Treats a text as a slash-separated path, takes it apart, edits it and runs file system calls on
 * it. A trailing slash marks a folder, and the name, parent and removal code all depend on that
 * mark. The editing methods work on the text alone, while those that touch the disk first go
 * through SystemPath, which puts the application's base path before a relative one. Creating and
 * removing whole trees is done by recursion, with kivFolder supplying the entries to remove.
 */
#include "kivPath.h"

#include "kivApplication.h"
#include "kivFolder.h"

#include "ProgramLocation.h"
#include "SystemFolders.h"

#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// An empty folder stays empty; a slash added to it would turn "no folder" into the root.
std::string WithSlash(std::string folder)
{
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder;
}

// The folder for a code, without creating it; empty for an unknown code.
std::string FolderForCode(unsigned long code)
{
    switch (code)
    {
    case kivPath::kUserApplications:
        return SystemFolders::HomeFolder() + "/.local/bin";
    case kivPath::kUserDocuments:
        return SystemFolders::DocumentsFolder();
    case kivPath::kUserPreferences:
        return SystemFolders::PreferencesFolder();
    case kivPath::kUserApplicationSupport:
    case kivPath::kUserTemporary:
        return SystemFolders::ApplicationSupportFolder();
    case kivPath::kUserHome:
        return SystemFolders::HomeFolder();
    case kivPath::kUserDesktop:
        return SystemFolders::DesktopFolder();
    case kivPath::kSystemApplications:
        return "/usr/bin";
    case kivPath::kSystemRoot:
        return "/";
    case kivPath::kSystemTemporary:
    case kivPath::kSystemPreferences:
        // Never the shared /tmp itself: the process's private temporary folder.
        return SystemFolders::TemporaryFolder();
    case kivPath::kApplicationFolder:
        return ProgramLocation::InstallFolder();
    case kivPath::kApplicationResources:
    {
        // An empty install folder is passed on as empty, because the suffix alone would look like
        // a valid relative path. The suffix is joined without a slash, so InstallFolder has to end
        // in one.
        const std::string install = ProgramLocation::InstallFolder();
        return install.empty() ? install : install + "share/vokeri";
    }
    default:
        return std::string();
    }
}

bool IsSystemDomainCode(unsigned long code)
{
    return code == kivPath::kSystemApplications || code == kivPath::kSystemRoot;
}
}

kivPath::kivPath(const char* s)
{
    Set(s);
}

kivPath::kivPath(const kivText& t)
{
    Set(t);
}

kivPath& kivPath::Assign(const std::string& s)
{
    SetRaw(static_cast<long>(s.size()), s.data());
    return *this;
}

std::string kivPath::SystemPath(kivApplication* app) const
{
    // A null app means the global application. If there is none either, a relative path comes back
    // unchanged and the system resolves it against the current directory.
    if (!app)
        app = kivApplicationGlobalRef;
    if (IsAbsolute() || !app)
        return Str();
    const kivPath* base = app->GetBasePath();
    // The two parts are joined as they are, so the base path must end in a slash: "/base/" and
    // "a/b" give "/base/a/b".
    return base ? base->Str() + Str() : Str();
}

bool kivPath::ToSystemPath(char* out, unsigned long size, kivApplication* app) const
{
    if (!out || size == 0)
        return false;
    const std::string full = SystemPath(app);
    // The terminating zero needs room too: a path of 4 characters needs a size of at least 5. When
    // it does not fit, out becomes an empty string, since a cut path could name another file.
    if (full.size() >= size)
    {
        out[0] = 0;
        return false;
    }
    std::memcpy(out, full.c_str(), full.size() + 1);
    return true;
}

bool kivPath::ToSystemPath(kivText& out, kivApplication* app) const
{
    const std::string full = SystemPath(app);
    out.SetRaw(static_cast<long>(full.size()), full.data());
    return true;
}

kivPath& kivPath::FromSystemPath(const char* path, kivApplication*)
{
    Set(path);
    return *this;
}

kivPath& kivPath::FromSystemPath(const kivText& path, kivApplication*)
{
    Set(path);
    return *this;
}

bool kivPath::IsAbsolute() const
{
    return Length() > 0 && c_text()[0] == '/';
}

bool kivPath::AppearsFolder() const
{
    return LastChar() == '/';
}

kivPath& kivPath::AsFolder()
{
    // An empty path is left empty, as a lone slash would mean the root.
    if (!IsEmpty() && !AppearsFolder())
        AddChar('/');
    return *this;
}

kivPath& kivPath::AddAsFolder(const kivText& name)
{
    Add(name);
    return AsFolder();
}

kivPath& kivPath::AddAsFolder(const char* name)
{
    Add(name);
    return AsFolder();
}

// Keeps everything up to and including the last slash: "/a/b" becomes "/a/", "/a/b/" stays as it
// is, and "b" becomes empty.
kivPath& kivPath::StripName()
{
    const std::string s = Str();
    const std::string::size_type slash = s.find_last_of('/');
    return Assign(slash == std::string::npos ? std::string() : s.substr(0, slash + 1));
}

kivPath& kivPath::ParentFolder()
{
    // A file's parent is its folder part; a folder path drops its own last name too.
    const bool folder = AppearsFolder();
    StripName();
    if (!folder)
        return *this;
    // For "/a/b/" StripName changed nothing, so the last slash is dropped and "/a/b" is stripped
    // again to "/a/". The root "/" ends up empty, which is where RecurseCreateFolder stops
    // climbing.
    StripLast();
    return StripName();
}

std::string::size_type kivPath::NameStart() const
{
    const std::string s = Str();
    const std::string::size_type end = AppearsFolder() ? s.size() - 1 : s.size();
    // The search starts before a trailing slash: in "/a/b/" end is 4, the slash found is at 2 and
    // the name starts at 3. For "/" end is 0 and end - 1 would wrap round and find that same
    // slash, so this case is kept apart and gives an empty name.
    const std::string::size_type slash = end == 0 ? std::string::npos : s.find_last_of('/', end - 1);
    return slash == std::string::npos ? 0 : slash + 1;
}

std::string kivPath::FolderPart() const
{
    const std::string s = Str();
    const std::string::size_type slash = s.find_last_of('/');
    return slash == std::string::npos ? std::string() : s.substr(0, slash + 1);
}

kivPath kivPath::GetNoFilename() const
{
    kivPath copy(*this);
    return copy.StripName();
}

kivText kivPath::GetFileName() const
{
    const std::string s = Str();
    const std::string::size_type start = NameStart();
    const std::string::size_type end = AppearsFolder() ? s.size() - 1 : s.size();
    kivText name;
    name.SetRaw(static_cast<long>(end - start), s.data() + start);
    return name;
}

kivText kivPath::GetFileExtension() const
{
    // Takes what follows the last dot of the name: "/x/a.tar.gz" gives "gz".
    return GetFileName().LastItem('.');
}

kivText kivPath::GetFileNameNoExtension() const
{
    const kivText name = GetFileName();
    // Cuts at the last dot only, so "a.tar.gz" gives "a.tar"; a name without a dot is returned
    // whole.
    const char* dot = std::strrchr(name.c_text(), '.');
    return dot ? name.Left(dot - name.c_text()) : name;
}

kivPath& kivPath::ReplaceFilename(const char* name)
{
    // The new path is built apart from this one, so name may point into this path's own text. On a
    // folder path the name is added inside it: "/a/b/" with "c" gives "/a/b/c".
    kivPath result(FolderPart().c_str());
    result.Add(name);
    return Assign(result.Str());
}

kivPath& kivPath::ReplaceFilename(const kivText& name)
{
    return ReplaceFilename(name.c_text());
}

kivPath& kivPath::ReplaceExtension(const char* extension)
{
    kivText name = GetFileNameNoExtension();
    // The dot is added here, so the extension is passed without one: "/a/b.txt" with "md" gives
    // "/a/b.md".
    name.AddChar('.').Add(extension);
    return ReplaceFilename(name);
}

kivPath& kivPath::ReplaceExtension(const kivText& extension)
{
    return ReplaceExtension(extension.c_text());
}

kivPath& kivPath::ReplaceFilenameNoExtension(const kivText& name)
{
    kivText replaced(name);
    replaced.AddChar('.').Add(GetFileExtension());
    return ReplaceFilename(replaced);
}

kivPath& kivPath::InsertToFilenameBeforeExtension(const char* text)
{
    kivText name = GetFileNameNoExtension();
    // The old extension is read before ReplaceFilename changes the path: "/a/b.txt" with "-2"
    // gives "/a/b-2.txt".
    name.Add(text).AddChar('.').Add(GetFileExtension());
    return ReplaceFilename(name);
}

kivPath& kivPath::InsertToFilenameBeforeExtension(const kivText& text)
{
    return InsertToFilenameBeforeExtension(text.c_text());
}

bool kivPath::Exists() const
{
    struct stat info;
    // A link counts as existing even when its target does not.
    return lstat(SystemPath().c_str(), &info) == 0;
}

bool kivPath::CreateFolder() const
{
    std::string full = SystemPath();
    // Trailing slashes are removed before mkdir, but the root keeps its only one. The result is
    // false for a folder that already exists.
    while (full.size() > 1 && full.back() == '/')
        full.pop_back();
    return !full.empty() && mkdir(full.c_str(), 0777) == 0;
}

bool kivPath::RecurseCreateFolder() const
{
    kivPath parent(*this);
    parent.ParentFolder();
    // Climbs until a parent exists or is empty, then creates the folders from the outermost
    // inwards. A parent that fails is not reported on its own, as this folder's own CreateFolder
    // then fails too.
    if (!parent.IsEmpty() && !parent.Exists())
        parent.RecurseCreateFolder();
    return CreateFolder();
}

bool kivPath::Remove() const
{
    // An empty path would resolve to the application's base folder, so it is refused here.
    return !IsEmpty() && RemoveFolder();
}

bool kivPath::RemoveFolder() const
{
    return std::remove(SystemPath().c_str()) == 0;
}

bool kivPath::RecurseRemoveFolder() const
{
    kivFolder folder;
    // Hidden entries are asked for, since one left behind would keep the folder from being
    // removed. False means nothing was listed, so the folder itself is tried at once.
    if (!folder.Analyze(*this, nullptr, true, true, 0, 0, nullptr))
        return RemoveFolder();
    kivPath item;
    while (folder.Next(item))
    {
        // A link inside the folder is listed without a slash, so Remove deletes the link and
        // leaves its target alone.
        const bool removed = item.AppearsFolder() ? item.RecurseRemoveFolder() : item.Remove();
        if (!removed)
            return false;
    }
    return RemoveFolder();
}

bool kivPath::MoveTo(const kivPath&) const
{
    return false;
}

bool kivPath::CopyTo(const kivPath&) const
{
    return false;
}

unsigned long kivPath::GetFileSize() const
{
    return 0;
}

bool kivPath::SystemFolder(unsigned long code, bool create)
{
    SetEmpty();
    std::string folder = FolderForCode(code);
    // The system's own folders are never made by the program.
    if (!folder.empty() && create && !IsSystemDomainCode(code) && !SystemFolders::EnsureFolder(folder))
        folder.clear();
    // Application support falls back on the private temporary folder.
    if (folder.empty() && (code == kUserApplicationSupport || code == kUserTemporary))
        folder = SystemFolders::TemporaryFolder();
    Assign(WithSlash(folder));
    // On failure the path is left empty, since WithSlash adds nothing to an empty folder; on
    // success it ends in a slash.
    return !folder.empty();
}
