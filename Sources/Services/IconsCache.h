#pragma once
#include "kivBitmap.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Vokeri
{
struct ChannelInfo;
struct UserInfo;
}

namespace VokeriApplication
{
// One picture of the cache: the user id or channel number and the image loaded for a
// stamp.
struct IconsCacheItem
{
    uint32_t stamp = 0; // of the loaded image; 0 until loaded
    uint32_t id = 0;
    bool loaded = false;
    kivBitmap bitmap;
};

// The pictures of users or channels that one window shows, each decoded once per stamp
// from the engine's cached image file and reloaded when the stamp changes. Items stay in
// the order of first request and are never evicted. A hit costs one hash lookup, so a
// window can ask for every picture on every redraw. Main thread only.
class IconsCache
{
public:
    IconsCache() = default;
    IconsCache(const IconsCache&) = delete;
    IconsCache& operator=(const IconsCache&) = delete;
    virtual ~IconsCache();

    // The picture of the id for the stamp, null when it is not loaded: an empty path, a
    // file that cannot be decoded (tried again with the next new stamp), or a stamp whose
    // picture failed before. The bitmap belongs to the cache and stays valid until a Get
    // for the same id reloads it, EraseAll or the cache's end.
    kivBitmap* Get(uint32_t id, uint32_t stamp, const std::string& path)
    {
        // The hit is inline: windows ask for every shown picture on every redraw.
        auto found = byId.find(id);
        if (found != byId.end() && found->second->stamp == stamp)
            return found->second->loaded ? &found->second->bitmap : nullptr;
        return Load(found != byId.end() ? *found->second : NewItem(id), stamp, path);
    }
    kivBitmap* Get(uint32_t id, const Vokeri::UserInfo& user);
    // The channel's icon picture.
    kivBitmap* Get(uint32_t id, const Vokeri::ChannelInfo& channel);
    virtual void EraseAll();

    size_t Count() const { return items.size(); }
    // In order of first request; null past the end.
    const IconsCacheItem* Item(size_t index) const { return index < items.size() ? items[index].get() : nullptr; }

private:
    IconsCacheItem& NewItem(uint32_t id);
    // Decodes the picture into the item for the stamp; null when the path is empty or the
    // file cannot be decoded (the item keeps its stamp then).
    kivBitmap* Load(IconsCacheItem& item, uint32_t stamp, const std::string& path);

    std::vector<std::unique_ptr<IconsCacheItem>> items;
    std::unordered_map<uint32_t, IconsCacheItem*> byId;
};
}
