#pragma once
#include "kivApplicationObject.h"
#include "kivPath.h"

class kivFileDump;

// The resources back end over a resource folder: a directory (extension "frs") that
// holds the marker file "kiv.frs". Relative names are taken from that folder. The base
// of the pack back ends, which share its interface. Main thread only.
class kivResMediaFiles : public kivApplicationObject
{
public:
    // Takes the folder (relative paths against the application's base path); true when
    // it holds the marker file.
    virtual bool Load(const kivPath& path);
    // Resources by number do not exist here.
    virtual bool Load(unsigned long id, long param);
    virtual void Close();
    virtual bool GetData(const kivPath& relative, kivFileDump& dump);
    // Replaces the file with the bytes; true when all were written.
    virtual bool SaveData(const kivPath& relative, const void* data, unsigned long length);
    virtual bool Exists(const kivPath& relative);
    // Absolute, ending in '/' for a folder; empty before a Load.
    virtual const kivPath& GetBasePath() const;
    virtual bool IsFileOriented() const;
    virtual bool GetFullPath(const kivPath& relative, kivPath& out);
    // The names under the folder, each followed by CR LF, sub-folders' names with their
    // folder ("sub/a.xml") when recursive; an empty list when the folder does not exist.
    virtual void FillList(const kivPath& folder, kivText& list, bool recursive);

protected:
    // The path as the system sees it, relative paths resolved against the application.
    kivPath Absolute(const kivPath& path) const;
    kivPath Inside(const kivPath& relative) const;

    kivPath basePath;
};
