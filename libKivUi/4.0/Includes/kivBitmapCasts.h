#pragma once
#include "kivApplicationObject.h"

#include <vector>

class kivBitmap;
class kivBitmapCast;
class kivPath;
class kivResources;
class kivText;

// The named bitmap cache: every image the user interface loads by name, decoded once and
// shared by every widget that shows it. An image N may have a transparency companion,
// N with "_alpha" before its extension (button.png, button_alpha.png), whose grey levels
// become the bitmap's plane. N@2x (button@2x.png), when there, is the same picture at
// twice the size, painted in its place on windows at scale factor 2; it is loaded only
// while the display is at that scale (an image loaded before the scale rose is painted
// scaled up, as one without a rendition at twice the size). Bitmaps handed out
// belong to the cache and stay valid until its Exit. Owned by the resources service;
// main thread only.
class kivBitmapCasts : public kivApplicationObject
{
public:
    kivBitmapCasts() = default;
    kivBitmapCasts(const kivBitmapCasts&) = delete;
    kivBitmapCasts& operator=(const kivBitmapCasts&) = delete;
    ~kivBitmapCasts() override;

    // Frees every entry with its bitmap.
    void Exit() override;
    virtual void Flush();
    virtual void SetResources(kivResources* service);
    // An image of the resources' "images/" folder.
    virtual kivBitmap* GetBitmap(const char* name);
    // The bitmap cached under exactly that name (letter case counts), else the image
    // loaded from the resources and cached; null when it is missing or cannot be decoded,
    // and then nothing is cached, so the next request tries again.
    virtual kivBitmap* GetBitmap(const char* name, unsigned long type);
    // Bitmaps stay cached until Exit: nothing to do.
    virtual void ReleaseBitmap(kivBitmap* bitmap);
    // The name the bitmap is cached under; false and an empty name for another bitmap.
    virtual bool GetNameOfBitmap(kivBitmap* bitmap, kivText& name);
    virtual kivBitmapCast* CreateNewBitmapCast();
    // Through the resources service, so the application's factory picks the class.
    virtual kivBitmap* CreateNewBitmap();
    // A hook for a subclass to supply a ready bitmap for a name; null here.
    virtual kivBitmap* CustomCreateNewBitmap(const char* name, unsigned long type);

    long GetCount() const { return static_cast<long>(entries.size()); }
    const kivBitmapCast* GetCast(long index) const;

private:
    kivBitmapCast* Find(const char* name) const;
    bool LoadFromResources(kivBitmap* bitmap, const char* name, unsigned long type);
    // The image's rendition at twice the size, when the resources hold one.
    void AddFineRendition(kivBitmap* bitmap, const char* name, unsigned long type);
    bool LoadFromFolder(kivBitmap* bitmap, const kivPath& full);
    bool LoadFromPack(kivBitmap* bitmap, const kivText& name, unsigned long type);

    // In the order the names were first asked for; owned.
    std::vector<kivBitmapCast*> entries;
    kivResources* resources = nullptr;
};
