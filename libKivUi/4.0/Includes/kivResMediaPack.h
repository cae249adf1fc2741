#pragma once
#include "kivResMediaFiles.h"
#include "kivResourcePack.h"

// The resources back end over a resource pack (one file, extension "prs", in the
// kivResourcePack format). Entries are named by their stored paths; a pack is read-only.
class kivResMediaPack : public kivResMediaFiles
{
public:
    bool Load(const kivPath& path) override;
    void Close() override;
    bool GetData(const kivPath& relative, kivFileDump& dump) override;
    bool SaveData(const kivPath& relative, const void* data, unsigned long length) override;
    bool Exists(const kivPath& relative) override;
    bool IsFileOriented() const override;
    bool GetFullPath(const kivPath& relative, kivPath& out) override;
    // Entry names in pack order below the folder, the folder cut off; not recursive, a
    // name with a further '/' is left out.
    void FillList(const kivPath& folder, kivText& list, bool recursive) override;

private:
    kivResourcePack pack;
};
