#pragma once
#include "kivPath.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class kivAtomsFile;
class kivFileDump;

// A folder tree of resources in one atoms file. Opening reads only the directory (each
// entry's name, data offset and size); a resource's bytes are read when asked for.
// Layout in kivResourcePack.cpp. One thread at a time: serving moves the file position.
class kivResourcePack : public kivObject
{
public:
    // One entry: its name as stored (beginning with '/') and where its bytes lie.
    class fileElem : public kivPath
    {
    public:
        unsigned long dataOffset = 0;
        unsigned long dataSize = 0;
    };

    kivResourcePack() = default;
    kivResourcePack(const kivResourcePack&) = delete;
    kivResourcePack& operator=(const kivResourcePack&) = delete;
    ~kivResourcePack() override;

    bool Open(const kivPath& packPath);
    // Reads the directory from an atoms file that stands just after its header; null
    // reads from the pack's own atoms file. A damaged directory is rejected whole.
    bool Open(kivAtomsFile* atoms);
    void Close();
    void Cleanup();

    unsigned long GetResourcesCount() const { return static_cast<unsigned long>(directory.size()); }
    bool GetResourceName(unsigned long i, kivPath& out) const;
    // The first entry named path (a '/' is put before a path without one); exact case.
    bool GetResourceElement(const kivPath& path, fileElem*& out) const;
    bool ResourceExists(const kivPath& path) const;
    bool GetResource(const kivPath& path, kivFileDump& dump);

    // Packs every file under folder (given without a trailing '/'), names beginning with
    // '.' left out; true only when every file was read and every write succeeded, and
    // no pack file is left behind otherwise.
    bool Pack(const kivPath& folder, const kivPath& packPath);
    // Writes every entry under destination (given without a trailing '/'), creating the
    // folders between; an entry whose name would leave the destination stops it.
    bool Unpack(const kivPath& packPath, const kivPath& destination);

    // Whether an entry name ("/a/b") names a file below its root: '/' first, then plain
    // names (not empty, "." or "..") between single slashes, no NUL byte.
    static bool StaysInside(const kivText& name);

private:
    void PackFolder(const kivPath& folder);
    bool WritePack(kivAtomsFile& atoms, long folderLength);
    bool UnpackEntry(kivAtomsFile& atoms, const kivPath& destination);
    static void UnpackCreateTree(const kivPath& folder, long minimum);
    void ClearDirectory();
    void DropAtoms();

    std::vector<std::unique_ptr<fileElem>> directory;
    std::unordered_map<std::string, size_t> byName; // first entry of each name
    kivAtomsFile* atoms = nullptr;
    bool owned = true;
};
