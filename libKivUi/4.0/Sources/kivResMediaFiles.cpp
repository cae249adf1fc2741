/*
 * Serves resources from a plain folder on disk. Load fixes the base path, and each later access
 * joins its relative path to that through Inside, so Load has to come first.
 */
#include "kivResMediaFiles.h"

#include "kivFileDump.h"
#include "kivFolder.h"

namespace
{
const char kMarkerFile[] = "kiv.frs";
}

kivPath kivResMediaFiles::Absolute(const kivPath& path) const
{
    return kivPath(path.SystemPath(GetApplication()).c_str());
}

// Joins the path as given; kivResources passes names through Locate before it reads, saves or asks
// for a full path.
kivPath kivResMediaFiles::Inside(const kivPath& relative) const
{
    kivPath full(basePath);
    full.Add(relative);
    return full;
}

bool kivResMediaFiles::Load(const kivPath& path)
{
    basePath = Absolute(path);
    basePath.AsFolder();
    // A folder counts as resources only if it holds the marker file. On failure basePath stays
    // set, but kivResources then deletes the object.
    return Inside(kivPath(kMarkerFile)).Exists();
}

bool kivResMediaFiles::Load(unsigned long, long)
{
    return false;
}

void kivResMediaFiles::Close()
{
    basePath.SetEmpty();
}

bool kivResMediaFiles::GetData(const kivPath& relative, kivFileDump& dump)
{
    return dump.Load(Inside(relative));
}

bool kivResMediaFiles::SaveData(const kivPath& relative, const void* data, unsigned long length)
{
    kivFileDump writer;
    return writer.Save(Inside(relative), data, length, 0, 0);
}

bool kivResMediaFiles::Exists(const kivPath& relative)
{
    return Inside(relative).Exists();
}

const kivPath& kivResMediaFiles::GetBasePath() const
{
    return basePath;
}

bool kivResMediaFiles::IsFileOriented() const
{
    return true;
}

bool kivResMediaFiles::GetFullPath(const kivPath& relative, kivPath& out)
{
    // The path is only put together, so true doesn't mean that the file exists.
    out = Inside(relative);
    return true;
}

void kivResMediaFiles::FillList(const kivPath& folder, kivText& list, bool recursive)
{
    const kivPath listed = Inside(folder);
    kivFolder().GetTextList(&listed, list, recursive);
}
