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

enum UserField
{
    FieldId,
    FieldTs,
    FieldIts,
    FieldDnd,
    FieldStf,
    FieldName,
    UserFieldsCount
};
const char* const cUserFields[UserFieldsCount] = {"id", "ts", "its", "dnd", "stf", "name"};

PeopleEntry* NewEntry(const XmlChunk& user)
{
    XmlChunk fields[UserFieldsCount];
    CacheXml::FindFields(user, cUserFields, fields, UserFieldsCount);
    PeopleEntry* entry = new PeopleEntry;
    entry->id = static_cast<int>(CacheXml::Number(fields[FieldId]));
    entry->ts = static_cast<int>(CacheXml::Number(fields[FieldTs]));
    entry->picture.timestamp = static_cast<int>(CacheXml::Number(fields[FieldIts]));
    entry->dnd = CacheXml::Number(fields[FieldDnd]) != 0;
    entry->stf = CacheXml::Number(fields[FieldStf]) != 0;
    entry->name = CacheXml::Decoded(fields[FieldName]);
    if (entry->name.empty())
        entry->name.Set("Guest");
    entry->loaded = true;
    return entry;
}

// A key whose plain byte order is SimilarCompare's order: ASCII letters folded to
// upper case and every byte's sign bit flipped, so signed byte order becomes unsigned
// order; the name ends at its first NUL, and the terminator maps to 0x80, which no
// other byte maps to. Sorting by keys spares a fold of both names per comparison.
std::string SortKey(const Text& name)
{
    std::string key(name.c_str());
    for (char& ch : key)
    {
        const char upper = (ch >= 'a' && ch <= 'z') ? static_cast<char>(ch - 'a' + 'A') : ch;
        ch = static_cast<char>(static_cast<unsigned char>(upper) ^ 0x80);
    }
    key.push_back(static_cast<char>(0x80));
    return key;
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
    std::vector<std::pair<std::string, PeopleEntry*>> keyed;
    keyed.reserve(size());
    for (PeopleEntry* entry : *this)
        keyed.emplace_back(SortKey(entry->name), entry);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < keyed.size(); ++i)
        (*this)[i] = keyed[i].second;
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
    if (!Checksum::IsCorrectInjected(file))
        return false;
    // The check line after the last element is plain content: the reader passes it.
    XmlChunk root;
    root.get(file);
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
