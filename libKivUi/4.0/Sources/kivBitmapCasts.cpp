#include "kivBitmapCasts.h"

#include "kivBitmapCast.h"
#include "kivFileDump.h"
#include "kivResources.h"

#include <cstdio>
#include <memory>

namespace
{
const char kAlphaSuffix[] = "_alpha";
// The picture drawn at twice the size, N@2x beside N (button@2x.png, with its own
// companion button@2x_alpha.png), which windows at scale factor 2 paint instead.
const char kFineSuffix[] = "@2x";
}

kivBitmapCasts::~kivBitmapCasts()
{
    for (kivBitmapCast* entry : entries)
        delete entry;
}

void kivBitmapCasts::Exit()
{
    Flush();
    for (kivBitmapCast* entry : entries)
        delete entry;
    entries.clear();
    kivApplicationObject::Exit();
}

void kivBitmapCasts::Flush()
{
}

void kivBitmapCasts::SetResources(kivResources* service)
{
    resources = service;
}

kivBitmap* kivBitmapCasts::GetBitmap(const char* name)
{
    return GetBitmap(name, kivResources::kImages);
}

kivBitmapCast* kivBitmapCasts::Find(const char* name) const
{
    for (kivBitmapCast* entry : entries)
        if (entry->GetCastName().IsEqual(name))
            return entry;
    return nullptr;
}

kivBitmap* kivBitmapCasts::GetBitmap(const char* name, unsigned long type)
{
    if (!name)
        return nullptr;
    if (kivBitmapCast* cached = Find(name))
    {
        cached->CountUse();
        return cached->GetBitmap();
    }
    kivBitmapCast* entry = CreateNewBitmapCast();
    if (!entry)
        return nullptr;
    kivBitmap* bitmap = CustomCreateNewBitmap(name, type);
    if (!bitmap)
    {
        bitmap = CreateNewBitmap();
        if (bitmap && !LoadFromResources(bitmap, name, type))
        {
            delete bitmap;
            bitmap = nullptr;
        }
        if (bitmap)
            AddFineRendition(bitmap, name, type);
    }
    if (!bitmap)
    {
        delete entry;
        return nullptr;
    }
    entry->Keep(name, bitmap);
    entries.push_back(entry);
    return bitmap;
}

bool kivBitmapCasts::LoadFromResources(kivBitmap* bitmap, const char* name, unsigned long type)
{
    std::unique_ptr<kivFileDump> image, alpha;
    kivText origin;
    return ReadFromResources(name, type, image, alpha, origin) && bitmap->LoadEncoded(image.get(), alpha.get(), origin);
}

// An image without one is painted scaled up on such windows.
void kivBitmapCasts::AddFineRendition(kivBitmap* bitmap, const char* name, unsigned long type)
{
    kivPath fineName(name);
    fineName.InsertToFilenameBeforeExtension(kFineSuffix);
    std::unique_ptr<kivFileDump> image, alpha;
    kivText origin;
    if (!ReadFromResources(fineName.c_text(), type, image, alpha, origin))
        return;
    if (!bitmap->SetEncodedFineRendition(std::move(image), std::move(alpha), origin))
        std::printf("image %s is not twice the size of %s: not used\n", fineName.c_text(), name);
}

bool kivBitmapCasts::ReadFromResources(const char* name, unsigned long type, std::unique_ptr<kivFileDump>& image,
                                       std::unique_ptr<kivFileDump>& alpha, kivText& origin)
{
    if (!resources)
        return false;
    const kivText resourceName(name);
    image = std::make_unique<kivFileDump>();
    alpha = std::make_unique<kivFileDump>();
    bool withAlpha = false;
    if (resources->IsFileOriented())
    {
        kivPath full;
        // A missing image is no error: the caller draws nothing.
        if (!resources->GetFullPath(resourceName, type, full) || !full.Exists())
            return false;
        origin.Set("image file '").Add(full).Add("'");
        if (!image->Load(full))
        {
            std::printf("cannot load %s: the file cannot be read\n", origin.c_text());
            return false;
        }
        kivPath alphaPath(full);
        alphaPath.InsertToFilenameBeforeExtension(kAlphaSuffix);
        withAlpha = alphaPath.Exists() && alpha->Load(alphaPath);
    }
    else
    {
        if (!resources->GetDataFile(resourceName, type, *image))
            return false;
        origin.Set("image data");
        kivPath alphaName(name);
        alphaName.InsertToFilenameBeforeExtension(kAlphaSuffix);
        withAlpha = resources->GetDataFile(alphaName, type, *alpha);
    }
    if (!withAlpha)
        alpha.reset();
    return true;
}

void kivBitmapCasts::ReleaseBitmap(kivBitmap*)
{
}

bool kivBitmapCasts::GetNameOfBitmap(kivBitmap* bitmap, kivText& name)
{
    for (kivBitmapCast* entry : entries)
        if (bitmap && entry->GetBitmap() == bitmap)
        {
            name.Set(entry->GetCastName());
            return true;
        }
    name.SetEmpty();
    return false;
}

kivBitmapCast* kivBitmapCasts::CreateNewBitmapCast()
{
    return new kivBitmapCast;
}

kivBitmap* kivBitmapCasts::CreateNewBitmap()
{
    return resources ? resources->CreateNewBitmap() : nullptr;
}

kivBitmap* kivBitmapCasts::CustomCreateNewBitmap(const char*, unsigned long)
{
    return nullptr;
}

const kivBitmapCast* kivBitmapCasts::GetCast(long index) const
{
    return index >= 0 && index < GetCount() ? entries[static_cast<size_t>(index)] : nullptr;
}
