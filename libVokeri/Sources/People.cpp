// People cache file "UsersList.txt" in the cache folder, rewritten whole by Save.
// CR LF below is a carriage return and a line feed; there are no other line breaks.
//
//   "<version>4</version>" "<users>"
//   per entry, in list order:
//     "<user>"
//     "<id>%d</id>" CR LF  "<ts>%d</ts>" CR LF  "<dnd>0|1</dnd>" CR LF
//     "<stf>0|1</stf>" CR LF  "<its>%d</its>" CR LF   (its: the picture's stamp)
//     "<name>" name "</name>" CR LF                  ('&', '<', '>' as entities)
//     "</user>"
//   "</users>"
//   check line: CR and "%08X" of the CRC of every byte before that CR
//
// A file that fails its check or has another version is ignored whole. A missing
// number reads as 0, an empty name as "Guest"; a repeated id keeps its first entry.
// Picture path, position and the loaded flag are not stored.
#include "People.h"

#include "CacheXml.h"
#include "Checksum.h"
#include "Documents.h"
#include "Xml.h"

#include <algorithm>
#include <unordered_set>

namespace Vokeri
{

namespace
{
const char* const cPeopleFile = "UsersList.txt";
const int cPeopleVersion = 4;

PeopleEntry* NewEntry(XmlChunk& user)
{
    PeopleEntry* entry = new PeopleEntry;
    entry->id = static_cast<int>(user.ChunkAsIntOf("id"));
    entry->ts = static_cast<int>(user.ChunkAsIntOf("ts"));
    entry->picture.timestamp = static_cast<int>(user.ChunkAsIntOf("its"));
    entry->dnd = user.ChunkAsIntOf("dnd") != 0;
    entry->stf = user.ChunkAsIntOf("stf") != 0;
    entry->name = CacheXml::TextOf(user, "name");
    if (entry->name.empty())
        entry->name.Set("Guest");
    entry->loaded = true;
    return entry;
}
}

std::unique_lock<std::recursive_mutex> People::Lock() const
{
    return std::unique_lock<std::recursive_mutex>(mutex);
}

void People::EraseAll()
{
    auto guard = Lock();
    someVector<PeopleEntry*>::EraseAll();
}

PeopleEntry* People::Get(int id) const
{
    auto guard = Lock();
    for (PeopleEntry* entry : *this)
        if (entry->id == id)
            return entry;
    return nullptr;
}

PeopleEntry* People::GetOrAdd(int id)
{
    auto guard = Lock();
    if (PeopleEntry* entry = Get(id))
        return entry;
    PeopleEntry* entry = new PeopleEntry;
    entry->id = id;
    push_back(entry);
    return entry;
}

PeopleEntry* People::GetOrAdd(int id, int ts)
{
    auto guard = Lock();
    PeopleEntry* entry = GetOrAdd(id);
    if (entry->ts != ts)
    {
        entry->ts = ts;
        entry->loaded = false;
    }
    return entry;
}

void People::AddSet(const PeopleSet& set)
{
    auto guard = Lock();
    for (int id : set)
        GetOrAdd(id);
}

void People::ListAll(PeopleSet& out) const
{
    auto guard = Lock();
    out.clear();
    for (const PeopleEntry* entry : *this)
        out.push_back(entry->id);
}

bool People::GetNeedsLoad(PeopleSet& out, bool all) const
{
    auto guard = Lock();
    out.clear();
    for (const PeopleEntry* entry : *this)
        if (!entry->loaded && (all || entry->ts != 0))
            out.push_back(entry->id);
    return !out.empty();
}

bool People::GetName(int id, Text& out) const
{
    auto guard = Lock();
    out.SetEmpty();
    const PeopleEntry* entry = Get(id);
    if (!entry)
        return false;
    if (entry->loaded)
        out.Set(entry->name);
    else
        out.SetStdFormat("[%d]", id);
    return true;
}

void People::Sort()
{
    auto guard = Lock();
    std::stable_sort(begin(), end(), [](PeopleEntry* a, PeopleEntry* b) {
        return b->name.SimilarCompare(a->name);
    });
}

Text People::Serialize() const
{
    auto guard = Lock();
    Text file;
    file.AddXMLChunkInt("version", cPeopleVersion, false);
    file.Add("<users>");
    for (const PeopleEntry* entry : *this)
    {
        file.Add("<user>");
        file.AddXMLChunkInt("id", entry->id, true);
        file.AddXMLChunkInt("ts", entry->ts, true);
        file.AddXMLChunkInt("dnd", entry->dnd ? 1 : 0, true);
        file.AddXMLChunkInt("stf", entry->stf ? 1 : 0, true);
        file.AddXMLChunkInt("its", entry->picture.timestamp, true);
        file.AddXMLChunk("name", entry->name, true);
        file.Add("</user>");
    }
    file.Add("</users>");
    Checksum::InjectChecksum(file);
    return file;
}

bool People::Parse(const Text& file)
{
    auto guard = Lock();
    EraseAll();
    const bool parsed = ParseLocked(file);
    Sort();
    return parsed;
}

bool People::ParseLocked(const Text& file)
{
    Text checked;
    if (!CacheXml::CheckedBody(file, checked))
        return false;
    XmlChunk root;
    root.get(checked);
    if (root.ChunkAsIntOf("version") != cPeopleVersion)
        return false;
    XmlChunkEnumerator users;
    users.copy(root.chunkOf("users"));
    users.start("user");
    std::unordered_set<int> ids;
    XmlChunk user;
    while (users.next(&user, nullptr))
    {
        PeopleEntry* entry = NewEntry(user);
        if (ids.insert(entry->id).second)
            push_back(entry);
        else
            delete entry;
    }
    return true;
}

bool People::Save(const Documents& documents) const
{
    return Serialize().Save(Text(documents.BasePath() + cPeopleFile));
}

bool People::Load(const Documents& documents)
{
    Text file;
    if (!file.Load(Text(documents.BasePath() + cPeopleFile)))
    {
        EraseAll();
        return false;
    }
    return Parse(file);
}

} // namespace Vokeri
