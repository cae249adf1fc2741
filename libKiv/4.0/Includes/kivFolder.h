#pragma once
#include "kivPath.h"

#include <string>
#include <vector>

class kivApplication;

// Lists the items of one folder, filtered by kind and extension, and walks the list.
// Linux keeps no type or creator codes and no invisible flag: a type or creator filter
// other than 0 lists no file, and hidden means a name beginning with '.'.
class kivFolder : public kivObject
{
public:
    // Empties the list, then lists the folder in the order the system gives (folder
    // names end with '/'); true when anything was listed.
    virtual bool Analyze(const kivPath& path, const kivText* extensions, bool wantFolders, bool wantHidden,
                         unsigned long type, unsigned long creator, kivApplication* app);
    virtual unsigned long GetCount() const { return static_cast<unsigned long>(entries.size()); }
    virtual kivText GetFileName(unsigned long i) const;
    virtual kivPath GetPath(unsigned long i) const;
    virtual bool Next(kivPath& out);
    virtual bool NextName(kivText& out);
    virtual void Rewind();
    // One line (ending CR LF) per file, each its path relative to the folder: with a
    // path the folder is listed first (recursively when asked), else the current list.
    virtual void GetTextList(const kivPath* path, kivText& out, bool recursive);

    static bool IsAddable(const kivText& name, bool isFolder, const kivText* extensions, bool wantFolders,
                          bool wantHidden);

private:
    kivPath folder;
    std::vector<std::string> entries;
    size_t cursor = 0;
    long index = -1;
};
