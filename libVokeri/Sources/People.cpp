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
// Picture path, position and the loaded flag are not stored. A file in exactly this
// layout is read in one pass; any other goes through the general XML reader, with the
// same result for a file of this layout.
#include "People.h"

#include "CacheScanner.h"
#include "CacheXml.h"
#include "Checksum.h"
#include "Documents.h"
#include "DropRepeats.h"
#include "Xml.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace Vokeri
{

namespace
{
const char* const cPeopleFile = "UsersList.txt";
const int cPeopleVersion = 4;

// The stored fields, in file order.
enum UserField
{
    FieldId,
    FieldTs,
    FieldDnd,
    FieldStf,
    FieldIts,
    FieldName,
    UserFieldsCount
};
const char* const cUserFields[UserFieldsCount] = {"id", "ts", "dnd", "stf", "its", "name"};

const CacheScanner::Layout& UserLayout()
{
    static const CacheScanner::Layout layout("user", cUserFields, UserFieldsCount);
    return layout;
}

PeopleEntry* NewEntry(const XmlChunk fields[UserFieldsCount])
{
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

// What comes before the first entry.
Text FileHead()
{
    Text head;
    head.AddXMLChunkInt("version", cPeopleVersion, false);
    return head.Add("<users>");
}

// What comes after the last entry.
const char* const cFileTail = "</users>";

// Room for the whole file as Serialize writes it: numbers at their widest, names
// without entities (a name with one grows the text once more).
size_t SerializedBytes(const People& people)
{
    static const size_t recordBytes =
        UserLayout().FixedBytes() + (UserFieldsCount - 1) * CacheRecordWriter::cNumberBytes;
    size_t bytes = FileHead().size() + std::strlen(cFileTail) + Checksum::cInjectedBytes;
    for (const PeopleEntry* entry : people)
        bytes += recordBytes + entry->name.size();
    return bytes;
}

// Appends the entries read from a file and notes whether they come in name order, as
// the engine stores them: each new name is compared with the one before while both are
// still in the processor's cache, which a pass over the list afterwards would not find.
class EntryAppender
{
public:
    explicit EntryAppender(People& people) : people(people) {}

    void Append(PeopleEntry* entry)
    {
        if (inOrder && !people.empty() && people.back()->name.SimilarCompare(entry->name))
            inOrder = false;
        people.push_back(entry);
    }
    bool InOrder() const { return inOrder; }
    // Empties the cache for another reading of the file.
    void Restart()
    {
        people.EraseAll();
        inOrder = true;
    }

private:
    People& people;
    bool inOrder = true;
};

// The entries of a file laid out exactly as Serialize writes it, repeats included, in
// one pass; false at the first byte that differs, with the entries read so far appended.
bool ReadWritten(EntryAppender& people, const Text& file)
{
    return CacheScanner(file).List(FileHead().c_str(), cFileTail, [&people](CacheScanner& scanner) {
        XmlChunk fields[UserFieldsCount];
        if (!scanner.Record(UserLayout(), fields))
            return false;
        people.Append(NewEntry(fields));
        return true;
    });
}

// The general reading, for a file of any other layout; repeats included.
bool ReadAny(EntryAppender& people, const Text& file)
{
    // The check line after the last element is plain content: the reader passes it.
    XmlChunk root;
    root.get(file);
    if (root.ChunkAsIntOf("version") != cPeopleVersion)
        return false;
    XmlChunkEnumerator users;
    users.copy(root.chunkOf("users"));
    users.start("user");
    XmlChunk user;
    XmlChunk fields[UserFieldsCount];
    while (users.next(&user, nullptr))
    {
        CacheXml::FindFields(user, cUserFields, fields, UserFieldsCount);
        people.Append(NewEntry(fields));
    }
    return true;
}

// A name's sort key, a byte string whose plain byte order is SimilarCompare's order:
// ASCII letters folded to upper case and every byte's sign bit flipped, so signed
// byte order becomes unsigned order; the name ends at its first NUL, and the
// terminator maps to 0x80, which no other byte maps to, so no key is a prefix of
// another. The first 24 bytes sit in three words (big-endian, zero-padded) that decide
// most comparisons; the rest, with its terminator, lies in a buffer shared by all
// keys, where a key without a rest points at the buffer's first byte, a lone 0x80.
struct SortKey
{
    uint64_t head[3] = {0, 0, 0};
    size_t tailAt = 0;
    // Place in the list before sorting: equal names keep their order through it.
    size_t position = 0;
};

const size_t cKeyHeadBytes = sizeof(SortKey::head);
const unsigned char cKeyEnd = 0x80;

unsigned char KeyByte(char ch)
{
    const char upper = (ch >= 'a' && ch <= 'z') ? static_cast<char>(ch - 'a' + 'A') : ch;
    return static_cast<unsigned char>(upper) ^ 0x80;
}

SortKey MakeKey(const Text& name, size_t position, std::string& tails)
{
    SortKey key;
    key.position = position;
    const char* bytes = name.c_str();
    size_t i = 0;
    for (; i < cKeyHeadBytes; ++i)
    {
        const unsigned char byte = bytes[i] ? KeyByte(bytes[i]) : cKeyEnd;
        key.head[i / 8] |= uint64_t(byte) << (56 - 8 * (i % 8));
        if (!bytes[i])
            return key;
    }
    key.tailAt = tails.size();
    for (; bytes[i]; ++i)
        tails.push_back(static_cast<char>(KeyByte(bytes[i])));
    tails.push_back(static_cast<char>(cKeyEnd));
    return key;
}

// Equal heads with the terminator inside them are equal keys, both without a rest;
// else both have a rest, and the rests differ at the latest at the shorter one's
// terminator, or are equal. Equal keys are ordered by position, which makes any sort
// a stable one.
inline bool KeyLess(const SortKey& a, const SortKey& b, const unsigned char* tails)
{
    for (size_t i = 0; i < 3; ++i)
        if (a.head[i] != b.head[i])
            return a.head[i] < b.head[i];
    const unsigned char* x = tails + a.tailAt;
    const unsigned char* y = tails + b.tailAt;
    for (; *x == *y && *x != cKeyEnd; ++x, ++y)
    {
    }
    return *x != *y ? *x < *y : a.position < b.position;
}

// Whether no entry sorts after the next one: then the stable sort keeps every entry
// where it is.
bool InNameOrder(const People& people)
{
    for (size_t i = 1; i < people.size(); ++i)
        if (people[i - 1]->name.SimilarCompare(people[i]->name))
            return false;
    return true;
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
    // The engine sorts after every fetch and load, so the lists it stores, and most it
    // sorts, are in order already: one pass finds that and saves the sort.
    if (InNameOrder(*this))
        return;
    const std::vector<PeopleEntry*> entries(begin(), end());
    std::vector<SortKey> keys;
    keys.reserve(entries.size());
    std::string tails(1, static_cast<char>(cKeyEnd));
    // Entries and their names lie all over the heap: each is fetched a few steps
    // ahead, so that the keys are not made at the pace of two cache misses each.
    const size_t ahead = 8;
    for (size_t i = 0; i < entries.size(); ++i)
    {
        if (i + 2 * ahead < entries.size())
            __builtin_prefetch(entries[i + 2 * ahead]);
        if (i + ahead < entries.size())
            __builtin_prefetch(entries[i + ahead]->name.data());
        keys.push_back(MakeKey(entries[i]->name, i, tails));
    }
    // No two keys are equal: the unstable sort, cheaper in moves, gives the stable order.
    const unsigned char* tailBytes = reinterpret_cast<const unsigned char*>(tails.data());
    std::sort(keys.begin(), keys.end(),
              [tailBytes](const SortKey& a, const SortKey& b) { return KeyLess(a, b, tailBytes); });
    for (size_t i = 0; i < keys.size(); ++i)
        (*this)[i] = entries[keys[i].position];
}

Text People::Serialize() const
{
    auto guard = Lock();
    Text file = FileHead();
    // The estimate counts the whole file: written after the head, it leaves room for
    // the check line too.
    CacheTextWriter writer(file, SerializedBytes(*this));
    for (const PeopleEntry* entry : *this)
        // In the order of cUserFields.
        CacheRecordWriter(writer, UserLayout())
            .Number(entry->id)
            .Number(entry->ts)
            .Number(entry->dnd ? 1 : 0)
            .Number(entry->stf ? 1 : 0)
            .Number(entry->picture.timestamp)
            .Escaped(entry->name)
            .End();
    writer.Append(cFileTail, std::strlen(cFileTail));
    writer.Finish();
    Checksum::InjectChecksum(file);
    return file;
}

bool People::Parse(const Text& file)
{
    auto guard = Lock();
    EraseAll();
    bool inOrder = true;
    const bool parsed = ParseLocked(file, inOrder);
    // Dropping repeats keeps the order of the rest.
    if (!inOrder)
        Sort();
    return parsed;
}

bool People::ParseLocked(const Text& file, bool& inOrder)
{
    if (!Checksum::IsCorrectInjected(file))
        return false;
    EntryAppender entries(*this);
    if (!ReadWritten(entries, file))
    {
        entries.Restart();
        if (!ReadAny(entries, file))
            return false;
    }
    inOrder = entries.InOrder();
    DropRepeats(*this, 0, [](const PeopleEntry& entry) { return entry.id; });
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
