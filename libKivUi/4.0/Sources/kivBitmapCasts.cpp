/*
 * Caches bitmaps by name: the first request loads the image, and later ones return the same
 * pointer and raise its use count. The cache owns the bitmaps through its entries and deletes them
 * in Exit or in the destructor, so a pointer it handed out must not be used after that. Images
 * come through the resource service, either from single files or from a pack, each with an
 * optional alpha companion. SetResources therefore has to run before the first GetBitmap, unless
 * CustomCreateNewBitmap supplies the bitmap.
 */
#include "kivBitmapCasts.h"

#include "kivBitmapCast.h"
#include "kivFileDump.h"
#include "kivResources.h"
#include "kivUiDisplay.h"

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
    // Clearing the list keeps the destructor from deleting the same entries a second time.
    entries.clear();
    kivApplicationObject::Exit();
}

void kivBitmapCasts::Flush()
{
}

// The service is only borrowed: neither Exit nor the destructor deletes it.
void kivBitmapCasts::SetResources(kivResources* service)
{
    resources = service;
}

kivBitmap* kivBitmapCasts::GetBitmap(const char* name)
{
    return GetBitmap(name, kivResources::kImages);
}

// The name alone is the key; the resource type matters only while an image is being loaded.
kivBitmapCast* kivBitmapCasts::Find(const char* name) const
{
    for (kivBitmapCast* entry : entries)
        if (entry->GetCastName().IsEqual(name))
            return entry;
    return nullptr;
}

// A failed load leaves no entry behind, so the next request for that name tries again.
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
    // A bitmap made by this hook is taken as it is, without loading or a fine rendition.
    kivBitmap* bitmap = CustomCreateNewBitmap(name, type);
    if (!bitmap)
    {
        bitmap = CreateNewBitmap();
        if (bitmap && !LoadFromResources(bitmap, name, type))
        {
            delete bitmap;
            bitmap = nullptr;
        }
        // Only windows at scale factor 2 paint it: on others it would be four times the
        // bitmap's memory for nothing.
        if (bitmap && kivUiDisplay::ScaleFactor() >= 2)
            AddFineRendition(bitmap, name, type);
    }
    if (!bitmap)
    {
        delete entry;
        return nullptr;
    }
    // The entry joins the list only once it holds a loaded bitmap, so Find cannot return a
    // half-made one.
    entry->Keep(name, bitmap);
    entries.push_back(entry);
    return bitmap;
}

bool kivBitmapCasts::LoadFromResources(kivBitmap* bitmap, const char* name, unsigned long type)
{
    if (!resources)
        return false;
    const kivText resourceName(name);
    if (!resources->IsFileOriented())
        return LoadFromPack(bitmap, resourceName, type);
    kivPath full;
    return resources->GetFullPath(resourceName, type, full) && LoadFromFolder(bitmap, full);
}

// An image without one is painted scaled up on such windows.
void kivBitmapCasts::AddFineRendition(kivBitmap* bitmap, const char* name, unsigned long type)
{
    kivPath fineName(name);
    fineName.InsertToFilenameBeforeExtension(kFineSuffix);
    auto fine = std::make_unique<kivBitmap>();
    // When no such picture exists, the unique_ptr frees the unused bitmap on return.
    if (!LoadFromResources(fine.get(), fineName.c_text(), type))
        return;
    if (!bitmap->SetFineRendition(fine.release()))
        std::printf("image %s is not twice the size of %s: not used\n", fineName.c_text(), name);
}

bool kivBitmapCasts::LoadFromFolder(kivBitmap* bitmap, const kivPath& full)
{
    // A missing image is no error: the caller draws nothing.
    if (!full.Exists())
        return false;
    // The companion of button.png is button_alpha.png in the same folder. A null second argument
    // to Load means there is none.
    kivPath alpha(full);
    alpha.InsertToFilenameBeforeExtension(kAlphaSuffix);
    return bitmap->Load(&full, alpha.Exists() ? &alpha : nullptr);
}

bool kivBitmapCasts::LoadFromPack(kivBitmap* bitmap, const kivText& name, unsigned long type)
{
    kivFileDump image;
    if (!resources->GetDataFile(name, type, image))
        return false;
    kivPath alphaName(name);
    alphaName.InsertToFilenameBeforeExtension(kAlphaSuffix);
    kivFileDump alpha;
    // A missing companion is no failure; the image is then loaded without alpha.
    const bool withAlpha = resources->GetDataFile(alphaName, type, alpha);
    return bitmap->Load(&image, withAlpha ? &alpha : nullptr);
}

void kivBitmapCasts::ReleaseBitmap(kivBitmap*)
{
}

bool kivBitmapCasts::GetNameOfBitmap(kivBitmap* bitmap, kivText& name)
{
    // The search compares pointers, not pixels. A null bitmap matches nothing and leaves name
    // empty.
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
    // Without a resource service there is no bitmap, and GetBitmap returns null.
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
