#pragma once
#include <cstddef>
#include <list>
#include <unordered_map>
#include <utility>

// What a painter made lately, kept by key so that it is not made again: at most
// Capacity values, the one used longest ago going first; a value is found in constant
// time. Value owns what it holds (a std::unique_ptr); Find and Keep answer the held
// pointer, still owned here. UI thread only.
template <typename KeyType, typename Value, typename Hash, size_t Capacity>
class kivUiRecentlyUsed
{
public:
    using Key = KeyType;
    using Pointer = typename Value::pointer;
    static constexpr size_t kCapacity = Capacity;

    kivUiRecentlyUsed() = default;
    kivUiRecentlyUsed(const kivUiRecentlyUsed&) = delete;
    kivUiRecentlyUsed& operator=(const kivUiRecentlyUsed&) = delete;

    // The value kept for the key, null when there is none.
    Pointer Find(const Key& key)
    {
        const auto found = index.find(key);
        if (found == index.end())
            return nullptr;
        entries.splice(entries.begin(), entries, found->second);
        return entries.front().value.get();
    }
    // Keeps the value for the key, in place of one kept for it before, and answers it.
    Pointer Keep(Key key, Value value)
    {
        if (const auto kept = index.find(key); kept != index.end())
            Drop(kept->second);
        if (entries.size() >= kCapacity)
            Drop(std::prev(entries.end()));
        entries.push_front(Entry{std::move(key), std::move(value)});
        index.emplace(entries.front().key, entries.begin());
        return entries.front().value.get();
    }
    size_t Count() const { return entries.size(); }

private:
    struct Entry
    {
        Key key;
        Value value;
    };
    void Drop(typename std::list<Entry>::iterator entry)
    {
        index.erase(entry->key);
        entries.erase(entry);
    }

    // Most recently used first.
    std::list<Entry> entries;
    // Each entry by its key (the key kept in the entry).
    std::unordered_map<Key, typename std::list<Entry>::iterator, Hash> index;
};
