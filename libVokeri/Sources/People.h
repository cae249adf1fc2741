#pragma once
#include "ImageInfo.h"
#include "PeopleSet.h"
#include "Text.h"
#include "someVector.h"

#include <mutex>

namespace Vokeri
{

class Documents;

// One person the engine has come across.
struct PeopleEntry
{
    int id = 0;
    Text name;
    // The server's stamp of the person's details; another stamp means they must be
    // fetched again; 0 = no stamp known.
    int ts = 0;
    // Cached picture path and its server stamp ("its" in the file).
    ImageInfo picture;
    // The name and flags are known.
    bool loaded = false;
    // The last position text received on the push link.
    Text position;
    bool dnd = false;
    bool stf = false;
};

// The cache of every person met (on channels, as message senders, as group members),
// one entry per id, kept in "UsersList.txt" between runs.
//
// Threads: the engine thread adds entries, changes stamps and details and sorts; the UI
// thread reads names and details and empties the cache. Every operation holds the
// cache's lock; code that reads or writes an entry's fields through a pointer from
// Get/GetOrAdd holds Lock() around that use. Entries are only freed by EraseAll.
class People : public someVector<PeopleEntry*>
{
public:
    std::unique_lock<std::recursive_mutex> Lock() const;

    void EraseAll() override;

    // Linear search in list order; null when the id is not held.
    PeopleEntry* Get(int id) const;
    // The entry with that id, appended (not loaded) when missing.
    PeopleEntry* GetOrAdd(int id);
    // As GetOrAdd(id); another stamp is stored and marks the entry not loaded.
    PeopleEntry* GetOrAdd(int id, int ts);
    void AddSet(const PeopleSet& set);
    // Every id in list order.
    void ListAll(PeopleSet& out) const;
    // The ids of entries not loaded (with a known stamp unless all); true when any.
    bool GetNeedsLoad(PeopleSet& out, bool all) const;
    // "[id]" for an entry not loaded yet; false and an empty text for an unknown id.
    bool GetName(int id, Text& out) const;
    // Stable sort by name, letters compared without regard to ASCII case.
    void Sort();

    // Writes the whole cache into the cache folder; false when it cannot be written.
    bool Save(const Documents& documents) const;
    // Replaces the cache by the file; a missing, damaged or other-version file leaves
    // the cache empty. Ends sorted either way.
    bool Load(const Documents& documents);

    // The file's bytes for this cache, and the reverse: true when the text passed its
    // check and version, which replaces the entries; else the cache is left empty.
    Text Serialize() const;
    bool Parse(const Text& file);

private:
    // inOrder: whether the entries read came in name order (true when none were read).
    bool ParseLocked(const Text& file, bool& inOrder);

    mutable std::recursive_mutex mutex;
};

} // namespace Vokeri
