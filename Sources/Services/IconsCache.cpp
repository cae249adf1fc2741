/*
 * Loads pictures that the inline lookup did not find and files them by id. The items vector owns
 * the entries and keeps their order, while byId holds plain pointers to them, so both have to be
 * filled and emptied together.
 */
#include "Services/IconsCache.h"

#include "ChannelInfo.h"
#include "UserInfo.h"
#include "kivPath.h"

namespace VokeriApplication
{
namespace
{
constexpr int kChannelIconKind = 1;
}

IconsCache::~IconsCache()
{
    EraseAll();
}

void IconsCache::EraseAll()
{
    byId.clear();
    items.clear();
}

IconsCacheItem& IconsCache::NewItem(uint32_t id)
{
    // Each entry is allocated on its own, so the pointers in byId and the bitmaps handed out
    // survive growth of the vector.
    items.push_back(std::make_unique<IconsCacheItem>());
    IconsCacheItem& item = *items.back();
    item.id = id;
    byId.emplace(id, &item);
    return item;
}

kivBitmap* IconsCache::Load(IconsCacheItem& item, uint32_t stamp, const std::string& path)
{
    if (path.empty())
        return nullptr;
    kivPath file;
    file.FromSystemPath(path.c_str());
    if (!item.bitmap.Load(&file, nullptr))
        return nullptr;
    item.stamp = stamp;
    item.loaded = true;
    return &item.bitmap;
}

kivBitmap* IconsCache::Get(uint32_t id, const Vokeri::UserInfo& user)
{
    // Stamps are compared for equality only, so an older timestamp causes a reload just as a newer
    // one does.
    return Get(id, static_cast<uint32_t>(user.image.timestamp), user.image.path);
}

kivBitmap* IconsCache::Get(uint32_t id, const Vokeri::ChannelInfo& channel)
{
    const Vokeri::ImageInfo& icon = channel.images[kChannelIconKind];
    return Get(id, static_cast<uint32_t>(icon.timestamp), icon.path);
}
}
