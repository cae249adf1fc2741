/*
 * Finds an application's resources and serves them by name and type. Load chooses a folder or a
 * pack reader by the path's extension and keeps it in media; each read or write then goes through
 * Locate, which checks the name and adds the type's folder, before media sees it. One media is
 * open at a time, and Close drops it together with the layouts read from it. Init must run before
 * fonts or bitmaps are used, since it gives both their link to this object.
 */
#include "kivResources.h"

#include "kivBitmap.h"
#include "kivBitmapCasts.h"
#include "kivFileDump.h"
#include "kivLayoutDescription.h"
#include "kivLayoutHeader.h"
#include "kivResMediaFiles.h"
#include "kivResMediaNativePack.h"
#include "kivResMediaPack.h"
#include "kivResourcePack.h"
#include "kivTextFile.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace
{
struct SubFolder
{
    unsigned long type;
    const char* folder;
};

// The folders end in a slash because ComposePath simply appends the name. A type not listed here
// gets no folder.
const SubFolder kSubFolders[] = {
    {kivResources::kAux, "aux/"},       {kivResources::kFonts, "fonts/"},     {kivResources::kTextures, "textures/"},
    {kivResources::kImages, "images/"}, {kivResources::kLayouts, "layouts/"}, {kivResources::kLinks, "links/"},
    {kivResources::kModels, "models/"}, {kivResources::kMenus, "menus/"},     {kivResources::kScripts, "scripts/"},
    {kivResources::kTexts, "texts/"},
};

// The search's places, in order, each tried as a folder and then as a pack.
const char kBundleResources[] = ".app/Contents/Resources/";
const char kBesideResources[] = "../Resources/";
// Linux's place for them, in the build tree as in the install prefix.
const char kSharedResources[] = "share/vokeri/";
// Names the resources to load (a .frs folder or a .prs pack) in place of the search.
const char kResourcesVariable[] = "VOKERI_RESOURCES";
}

// The object is owned through a plain pointer and deleted in the destructor.
kivResources::kivResources() : casts(new kivBitmapCasts)
{
}

kivResources::~kivResources()
{
    Close();
    delete casts;
}

bool kivResources::Init()
{
    if (!kivApplicationObject::Init())
        return false;
    fonts.SetApplication(GetApplication());
    fonts.SetResources(this);
    casts->SetApplication(GetApplication());
    casts->SetResources(this);
    // Comes last, when casts already has its application and resources.
    return casts->Init();
}

void kivResources::Exit()
{
    Close();
    casts->Exit();
    kivApplicationObject::Exit();
}

kivBitmap* kivResources::GetBitmap(const char* name)
{
    return casts->GetBitmap(name);
}

kivBitmap* kivResources::GetBitmap(const kivText& name)
{
    return casts->GetBitmap(name.c_text());
}

void kivResources::ReleaseBitmap(kivBitmap* bitmap)
{
    casts->ReleaseBitmap(bitmap);
}

kivBitmapCasts* kivResources::GetCasts()
{
    return casts;
}

kivFonts* kivResources::GetFonts()
{
    return &fonts;
}

kivBitmap* kivResources::CreateNewBitmap()
{
    kivObject* made = NewObject(kivCode("GrUi"), kivCode("iBmp"), 0);
    auto* bitmap = dynamic_cast<kivBitmap*>(made);
    // Freshly made and owned by no one: something that is no bitmap is of no use here.
    if (!bitmap)
        delete made;
    return bitmap;
}

bool kivResources::Load(const char* path)
{
    return path && Load(kivPath(path));
}

// Gives null for any other extension. The caller owns the result and hands it to Keep.
kivResMediaFiles* kivResources::NewMedia(const kivPath& path) const
{
    const kivText extension = path.GetFileExtension();
    kivResMediaFiles* made = nullptr;
    if (extension.Similar("frs"))
        made = new kivResMediaFiles;
    else if (extension.Similar("prs"))
        made = new kivResMediaPack;
    if (made)
        made->SetApplication(GetApplication());
    return made;
}

// Takes ownership either way: made becomes media or is deleted. The old pointer is overwritten, so
// callers run Close first.
bool kivResources::Keep(kivResMediaFiles* made, bool loaded)
{
    if (!loaded)
    {
        delete made;
        return false;
    }
    media = made;
    return true;
}

bool kivResources::Load(const kivPath& path)
{
    // The old resources go before the new ones are tried, so after a failed load none are open.
    Close();
    kivResMediaFiles* made = NewMedia(path);
    return made && Keep(made, made->Load(path));
}

bool kivResources::LoadNativeResource(unsigned long id, long param)
{
    Close();
    kivResMediaFiles* native = new kivResMediaNativePack;
    native->SetApplication(GetApplication());
    return Keep(native, native->Load(id, param));
}

bool kivResources::LoadFirst(const char* folder, const char* base)
{
    // A folder wins over a pack of the same name: "share/vokeri/" with "demo" tries
    // share/vokeri/demo.frs, then share/vokeri/demo.prs.
    for (const char* extension : {"frs", "prs"})
    {
        kivPath candidate(folder);
        candidate.Add(base);
        candidate.ReplaceExtension(extension);
        if (Load(candidate))
            return true;
    }
    return false;
}

bool kivResources::LoadNamedByEnvironment(const char* named)
{
    // With an error code passed in, a path that can't be resolved is reported there and tested
    // below.
    std::error_code failure;
    std::string absolute = std::filesystem::absolute(named, failure).string();
    // Trailing slashes would hide the extension NewMedia goes by: "/data/demo.frs/" becomes
    // "/data/demo.frs". The size test keeps a lone "/" whole.
    while (absolute.size() > 1 && absolute.back() == '/')
        absolute.pop_back();
    if (!failure && Load(kivPath(absolute.c_str())))
        return true;
    std::printf("Resources not loaded from %s=%s\n", kResourcesVariable, named);
    return false;
}

// The first place that loads ends the search. With application "Demo" and resources "skin" it
// looks for skin.frs and skin.prs, then for both in Demo.app/Contents/Resources/, ../Resources/
// and share/vokeri/. Without resourcesName the application's name serves for the files too.
bool kivResources::LoadApplicationDefaults(const char* applicationName, const char* resourcesName)
{
    const char* named = std::getenv(kResourcesVariable);
    // Once the variable is set its result is final, so a wrong value shows up as a failure instead
    // of other resources being loaded quietly. An empty value counts as unset.
    if (named && *named)
        return LoadNamedByEnvironment(named);
    if (LoadNativeResource(0, 0))
        return true;
    const char* base = resourcesName ? resourcesName : applicationName;
    if (!base)
        return false;
    if (LoadFirst("", base))
        return true;
    // The bundle folder is named after the application, so this place is skipped when only
    // resourcesName is given.
    if (applicationName && LoadFirst((std::string(applicationName) + kBundleResources).c_str(), base))
        return true;
    return LoadFirst(kBesideResources, base) || LoadFirst(kSharedResources, base);
}

void kivResources::Close()
{
    // Cleared even with no media open, so that a layout from the old resources can't answer for
    // the next ones. Callers still holding a description keep it alive through their shared
    // pointer. A second Close does no harm, as media is null by then.
    layouts.clear();
    if (!media)
        return;
    media->Close();
    delete media;
    media = nullptr;
}

// Appends to path, so callers pass an empty one. kLayouts with "main.xml" gives
// "layouts/main.xml"; an empty name gives the folder alone, which FillResourceList relies on.
void kivResources::ComposePath(const kivText& name, unsigned long type, kivText& path)
{
    for (const SubFolder& sub : kSubFolders)
    {
        if (sub.type == type)
            path.Add(sub.folder);
    }
    path.Add(name);
}

bool kivResources::Locate(const kivText& name, unsigned long type, kivPath& path) const
{
    kivText rooted("/");
    rooted.Add(name);
    // The name is tested by itself, before the type's folder is put in front, and path is not
    // touched when it is refused.
    if (!kivResourcePack::StaysInside(rooted))
    {
        std::printf("Resource name \"%s\" refused: it leaves the resources\n", name.c_text());
        return false;
    }
    path.SetEmpty();
    ComposePath(name, type, path);
    return true;
}

bool kivResources::GetTextFile(const char* name, unsigned long type, kivTextFile& file)
{
    return name && GetTextFile(kivText(name), type, file);
}

bool kivResources::GetTextFile(const kivText& name, unsigned long type, kivTextFile& file)
{
    // On failure file keeps its old contents.
    kivFileDump data;
    if (!GetDataFile(name, type, data))
        return false;
    file.SetRaw(static_cast<long>(data.GetLength()), static_cast<const char*>(data.GetData()));
    return true;
}

bool kivResources::PutTextFile(const char* name, unsigned long type, const kivTextFile& file)
{
    return name && PutTextFile(kivText(name), type, file);
}

bool kivResources::PutTextFile(const kivText& name, unsigned long type, const kivTextFile& file)
{
    kivPath path;
    // Writing any layout drops all kept descriptions, whether or not the save succeeds, so the
    // next request reads afresh.
    if (type == kLayouts)
        layouts.clear();
    return media && Locate(name, type, path) &&
           media->SaveData(path, file.c_text(), static_cast<unsigned long>(file.Length()));
}

bool kivResources::GetDataFile(const kivText& name, unsigned long type, kivFileDump& dump)
{
    kivPath path;
    return media && Locate(name, type, path) && media->GetData(path, dump);
}

bool kivResources::IsFileOriented() const
{
    return media && media->IsFileOriented();
}

bool kivResources::GetFullPath(const kivText& name, unsigned long type, kivPath& out)
{
    // Cleared first, so no old path is left in out when a later test fails.
    out.SetEmpty();
    kivPath path;
    // IsFileOriented is false without media, which guards the call through media at the end.
    return IsFileOriented() && Locate(name, type, path) && media->GetFullPath(path, out);
}

std::shared_ptr<const kivLayoutDescription> kivResources::GetLayoutDescription(const char* name)
{
    if (!name)
        return nullptr;
    const auto kept = layouts.find(name);
    if (kept != layouts.end())
        return kept->second;
    std::shared_ptr<const kivLayoutDescription> read = kivUiResourceTexts::GetLayoutDescription(name);
    // Only successful reads are kept; a layout that failed is tried again on the next call. Later
    // callers share the same read-only object.
    if (read)
        layouts.emplace(name, read);
    return read;
}

bool kivResources::GetLayoutSize(const char* name, long& width, long& height)
{
    kivTextFile layout;
    // Reads the file each time, past the kept descriptions; width and height are unchanged on
    // failure.
    return GetTextFile(name, kLayouts, layout) && kivLayoutHeader::Size(layout, width, height);
}

void kivResources::FillResourceList(unsigned long type, kivText& list, bool recursive)
{
    list.SetEmpty();
    if (!media)
        return;
    kivPath folder;
    ComposePath(kivText(), type, folder);
    media->FillList(folder, list, recursive);
}

bool kivResources::SearchElementBySignature(unsigned long type, unsigned long code, kivText& name)
{
    kivText list;
    // Listed names are relative to the type's folder, so each line can go straight back into
    // GetTextFile.
    FillResourceList(type, list, true);
    const long count = list.LinesCount();
    for (long i = 0; i < count; ++i)
    {
        const kivText line = list.Line(i);
        kivTextFile layout;
        // The extension is tested first, so other files are not opened at all.
        if (!kivPath(line).GetFileExtension().Similar("xml") || !GetTextFile(line, type, layout))
            continue;
        const unsigned long found = kivLayoutHeader::Name(layout);
        // A code of 0 never matches, and the first match in list order wins. name is written only
        // here.
        if (found != 0 && found == code)
        {
            name = line;
            return true;
        }
    }
    return false;
}
