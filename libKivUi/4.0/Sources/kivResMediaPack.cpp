/*
 * Serves resources out of a single pack file, opened by Load and closed by Close. It is read-only:
 * saving is refused, and as entries are not files of their own there is no full path to give.
 */
#include "kivResMediaPack.h"

#include "kivFileDump.h"

bool kivResMediaPack::Load(const kivPath& path)
{
    basePath = Absolute(path);
    return pack.Open(basePath);
}

void kivResMediaPack::Close()
{
    pack.Close();
}

bool kivResMediaPack::GetData(const kivPath& relative, kivFileDump& dump)
{
    return pack.GetResource(relative, dump);
}

bool kivResMediaPack::SaveData(const kivPath&, const void*, unsigned long)
{
    return false;
}

bool kivResMediaPack::Exists(const kivPath& relative)
{
    return pack.ResourceExists(relative);
}

bool kivResMediaPack::IsFileOriented() const
{
    return false;
}

bool kivResMediaPack::GetFullPath(const kivPath&, kivPath& out)
{
    out.SetEmpty();
    return false;
}

void kivResMediaPack::FillList(const kivPath& folder, kivText& list, bool recursive)
{
    list.SetEmpty();
    // Names in the pack are matched with a leading slash: folder "layouts/" becomes "/layouts/",
    // and an empty folder becomes "/", which matches from the root.
    kivText prefix("/");
    prefix.Add(folder);
    if (prefix.LastChar() != '/')
        prefix.AddChar('/');
    const unsigned long count = pack.GetResourcesCount();
    for (unsigned long i = 0; i < count; ++i)
    {
        kivPath name;
        pack.GetResourceName(i, name);
        if (!name.StartWith(prefix))
            continue;
        // What is left is relative to the folder: "/layouts/a/b.xml" gives "a/b.xml", which is
        // listed only when recursive because of its slash.
        const kivText rest = name.Middle(prefix.Length(), name.Length());
        if (rest.IsEmpty() || (!recursive && rest.HasCharacter('/')))
            continue;
        list.Add(rest).AddCRLF();
    }
}
