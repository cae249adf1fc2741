/*
 * Reads one directory into a list of names and hands them out by index or through a cursor.
 * Analyze fills the list and remembers the folder, Next and NextName step through it, and Rewind
 * goes back to the start. A folder's name is stored with a trailing slash, and that slash is how
 * the code here and its callers tell folders from files. GetTextList uses the same listing to
 * write out a whole tree as text.
 */
#include "kivFolder.h"

#include <dirent.h>
#include <sys/stat.h>

#include <memory>

namespace
{
// Lets unique_ptr close the directory on every way out of Analyze; unique_ptr does not call it for
// a null handle.
struct DirCloser
{
    void operator()(DIR* dir) const { closedir(dir); }
};
}

bool kivFolder::IsAddable(const kivText& name, bool isFolder, const kivText* extensions, bool wantFolders,
                          bool wantHidden)
{
    const bool visible = wantHidden || name.c_text()[0] != '.';
    if (isFolder)
        return wantFolders && visible;
    // Without a list every visible file passes. With a list such as "jpg,png" the extension alone
    // decides, in either letter case, so "A.PNG" is accepted.
    if (!extensions)
        return visible;
    long ignored = 0;
    return kivPath(name).GetFileExtension().FindSimilarItem(*extensions, ignored);
}

bool kivFolder::Analyze(const kivPath& path, const kivText* extensions, bool wantFolders, bool wantHidden,
                        unsigned long type, unsigned long creator, kivApplication* app)
{
    entries.clear();
    folder = path;
    folder.AsFolder();
    const std::string full = folder.SystemPath(app);
    std::unique_ptr<DIR, DirCloser> dir(opendir(full.c_str()));
    if (!dir)
    {
        // The list is already empty; the cursor has to go back too, or it would keep its place
        // from an earlier listing.
        Rewind();
        return false;
    }
    // Type and creator codes do not exist here: a filter on them matches only folders.
    const bool filesMatch = type == 0 && creator == 0;
    while (const dirent* item = readdir(dir.get()))
    {
        const std::string name = item->d_name;
        if (name == "." || name == "..")
            continue;
        struct stat info;
        // lstat looks at a link itself, so a link to a folder is listed as a file and recursive
        // callers do not descend through it.
        if (lstat((full + name).c_str(), &info) != 0)
            continue;
        const bool isFolder = S_ISDIR(info.st_mode);
        if (!isFolder && !filesMatch)
            continue;
        if (IsAddable(kivText(name.c_str()), isFolder, extensions, wantFolders, wantHidden))
            entries.push_back(isFolder ? name + "/" : name);
    }
    Rewind();
    // False means that nothing was listed: the folder could not be opened, is empty, or had all
    // its entries filtered out.
    return !entries.empty();
}

kivText kivFolder::GetFileName(unsigned long i) const
{
    kivText name;
    if (i < entries.size())
        name.SetRaw(static_cast<long>(entries[i].size()), entries[i].data());
    return name;
}

kivPath kivFolder::GetPath(unsigned long i) const
{
    kivPath path;
    if (i < entries.size())
        path.Set(folder).Add(GetFileName(i));
    return path;
}

bool kivFolder::Next(kivPath& out)
{
    kivText name;
    if (!NextName(name))
        return false;
    out.Set(folder).Add(name);
    return true;
}

bool kivFolder::NextName(kivText& out)
{
    if (cursor >= entries.size())
        return false;
    out.Set(GetFileName(static_cast<unsigned long>(cursor)));
    ++cursor;
    ++index;
    return true;
}

void kivFolder::Rewind()
{
    cursor = 0;
    // One before the first item, so that after each NextName index is the number of the item just
    // handed out.
    index = -1;
}

// A null path lists the entries already held. Files give one line each; a folder gives its own
// listing with its name in front, so "a/" holding "x" and "y" becomes "a/x" and "a/y", and an
// empty folder gives no line.
void kivFolder::GetTextList(const kivPath* path, kivText& out, bool recursive)
{
    out.SetEmpty();
    if (path)
        Analyze(*path, nullptr, recursive, false, 0, 0, nullptr);
    else
        Rewind();
    kivText name;
    while (NextName(name))
    {
        if (name.LastChar() != '/')
        {
            out.Add(name).AddCRLF();
            continue;
        }
        kivFolder sub;
        kivText lines;
        const kivPath subPath(kivText(folder).Add(name));
        sub.GetTextList(&subPath, lines, true);
        const long count = lines.LinesCount();
        for (long i = 0; i < count; ++i)
            out.Add(name).Add(lines.Line(i)).AddCRLF();
    }
}
