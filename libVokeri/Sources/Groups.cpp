// The groups text, the file "Groups.txt" and the server's document "usergroups"
// (CR LF ends the lines marked so; no check line):
//
//   <vokerigroups><version>1</version> CR LF
//   <signature>SECONDS</signature> CR LF
//   <groups>
//     <group><name>NAME</name> CR LF          NAME with '&' '<' '>' as entities
//            <id>ID</id> CR LF
//            <items><id>USER</id> CR LF ... </items></group>     members in order
//   </groups></vokerigroups>
//
// A text of another version, or without the closing "</vokerigroups>" (a truncated
// file), gives the default groups alone.
#include "Groups.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>

#include "CacheXml.h"
#include "Documents.h"
#include "TextLocalizer.h"
#include "Xml.h"

namespace Vokeri
{

namespace
{
const int kVersion = 1;
// The default groups occupy 100 to 103, so with all of them present the first created group gets
// 104.
const int kFirstFreeId = 100;
const char* const kFileName = "Groups.txt";

struct DefaultGroup
{
    int id;
    const char* key;
};

// Rows are matched to groups by id, and the key is what the localizer turns into the shown name.
const DefaultGroup kDefaults[] = {
    {2, "]Friends["}, {3, "]Blockeds["}, {100, "]Group A["}, {101, "]Group B["}, {102, "]Group C["}, {103, "]Group D["},
};

// The virtual groups of the facade: all known people and the people on the channel.
bool IsVirtualId(int id)
{
    return id == 0 || id == 1;
}

std::unique_ptr<Group> ReadGroup(XmlChunk& content)
{
    std::unique_ptr<Group> group(new Group);
    group->name = CacheXml::TextOf(content, "name");
    group->id = static_cast<int>(content.ChunkAsIntOf("id"));
    XmlChunkEnumerator items;
    // Narrowing to the items chunk first keeps the group's own id, which uses the same tag, from
    // being read as a member.
    items.copy(content.chunkOf("items"));
    items.start("id");
    XmlChunk member;
    while (items.next(&member, nullptr))
        group->members.push_back(static_cast<int>(member.toPureText().ToLong()));
    return group;
}
} // namespace

Groups::Groups(Documents& documents) : documents(documents)
{
}

void Groups::EraseAll()
{
    std::lock_guard<std::mutex> guard(lock);
    // The qualified call runs the base version; an unqualified one would call this method again
    // and lock the non-recursive mutex twice.
    someVector<Group*>::EraseAll();
}

// The localizer must be stored before the defaults are completed, because their names come from
// it. Only the pointer is kept, so the object has to outlive later completions. The signature
// starts as the current time in seconds, and loading a text of the known version replaces it.
void Groups::Setup(TextLocalizer* textLocalizer)
{
    std::lock_guard<std::mutex> guard(lock);
    localizer = textLocalizer;
    signature = static_cast<int>(time(nullptr));
    CompleteDefaultsLocked();
    SortLocked();
}

int Groups::GetSignature()
{
    std::lock_guard<std::mutex> guard(lock);
    return signature;
}

int Groups::NewSignature()
{
    std::lock_guard<std::mutex> guard(lock);
    signature = static_cast<int>(time(nullptr));
    return signature;
}

// The caller must hold the lock, and may use the returned pointer only while holding it, since
// another thread could delete the group afterwards.
Group* Groups::Find(int id) const
{
    for (Group* group : *this)
        if (group->id == id)
            return group;
    return nullptr;
}

// Expects the lock to be held. The position is valid until the next sort, deletion or reload.
int Groups::IndexOf(int id) const
{
    for (size_t i = 0; i < size(); ++i)
        if ((*this)[i]->id == id)
            return static_cast<int>(i);
    return -1;
}

int Groups::GetGroupsCount()
{
    std::lock_guard<std::mutex> guard(lock);
    return static_cast<int>(size());
}

int Groups::GetGroupIndex(int id)
{
    std::lock_guard<std::mutex> guard(lock);
    return IndexOf(id);
}

// Every call locks separately, so the list may shrink between reading the count and asking for an
// index; such an index gives -1. The negative test comes before the cast, which would turn -1 into
// a huge position.
int Groups::GetGroupID(int index)
{
    std::lock_guard<std::mutex> guard(lock);
    if (index < 0 || static_cast<size_t>(index) >= size())
        return -1;
    return (*this)[static_cast<size_t>(index)]->id;
}

bool Groups::HasGroupID(int id)
{
    std::lock_guard<std::mutex> guard(lock);
    return Find(id) != nullptr;
}

// An unknown id sets an empty text, so the caller's earlier content does not remain.
void Groups::GetGroupName(int id, Text& out)
{
    std::lock_guard<std::mutex> guard(lock);
    const Group* group = Find(id);
    out.Set(group ? group->name : Text());
}

void Groups::SetGroupName(int id, Text& name)
{
    std::lock_guard<std::mutex> guard(lock);
    if (Group* group = Find(id))
        group->name = name;
}

int Groups::GetGroupUsersCount(int id)
{
    std::lock_guard<std::mutex> guard(lock);
    const Group* group = Find(id);
    return group ? static_cast<int>(group->members.size()) : 0;
}

// Gives 0 both for an unknown group and for a position outside its members.
int Groups::GetGroupUserID(int id, int index)
{
    std::lock_guard<std::mutex> guard(lock);
    const Group* group = Find(id);
    if (!group || index < 0 || static_cast<size_t>(index) >= group->members.size())
        return 0;
    return group->members[static_cast<size_t>(index)];
}

bool Groups::HasGroupUserID(int id, int user)
{
    std::lock_guard<std::mutex> guard(lock);
    const Group* group = Find(id);
    return group && std::find(group->members.begin(), group->members.end(), user) != group->members.end();
}

// A user already in the group keeps the old position, and an unknown group is ignored. The change
// stays in memory until Save() writes the file.
void Groups::AddGroupUserID(int id, int user)
{
    std::lock_guard<std::mutex> guard(lock);
    Group* group = Find(id);
    if (group && std::find(group->members.begin(), group->members.end(), user) == group->members.end())
        group->members.push_back(user);
}

void Groups::RemoveGroupUserID(int id, int user)
{
    std::lock_guard<std::mutex> guard(lock);
    Group* group = Find(id);
    if (!group)
        return;
    auto found = std::find(group->members.begin(), group->members.end(), user);
    if (found != group->members.end())
        group->members.erase(found);
}

// Takes the lowest free id from 100 upwards: with 100, 101 and 103 in use the result is 102. The
// group is appended, so the list may be out of id order until the next sort.
int Groups::CreateGroup(Text& name)
{
    std::lock_guard<std::mutex> guard(lock);
    int id = kFirstFreeId;
    while (Find(id))
        ++id;
    Group* group = new Group;
    group->id = id;
    group->name = name;
    push_back(group);
    return id;
}

void Groups::DeleteGroup(int id)
{
    std::lock_guard<std::mutex> guard(lock);
    const int index = IndexOf(id);
    if (index < 0)
        return;
    // The list holds plain pointers, so the group is freed before its slot is erased. Later groups
    // then move down one position.
    delete (*this)[static_cast<size_t>(index)];
    erase(begin() + index);
}

// Adds to what the set already holds, without repeats: {5, 7} merged with groups [7, 9] and [9, 3]
// becomes {5, 7, 9, 3}.
void Groups::MergeAll(PeopleSet& set)
{
    std::lock_guard<std::mutex> guard(lock);
    for (const Group* group : *this)
        for (int member : group->members)
            if (std::find(set.begin(), set.end(), member) == set.end())
                set.push_back(member);
}

void Groups::FillDefaultGroup(int id, const char* key)
{
    std::lock_guard<std::mutex> guard(lock);
    FillDefaultLocked(id, key);
}

// Needs the lock held. An existing group keeps its members and has its name set again from the
// localizer; a missing one is appended empty. Without a localizer the name becomes empty.
void Groups::FillDefaultLocked(int id, const char* key)
{
    Group* group = Find(id);
    if (!group)
    {
        group = new Group;
        group->id = id;
        push_back(group);
    }
    std::string name;
    if (localizer)
        localizer->GetText(key, name);
    group->name.Set(name);
}

void Groups::CompleteDefaults()
{
    std::lock_guard<std::mutex> guard(lock);
    CompleteDefaultsLocked();
}

// Runs under the caller's lock. Missing defaults land at the end of the list, which is why Setup
// and both Load methods sort afterwards.
void Groups::CompleteDefaultsLocked()
{
    for (const DefaultGroup& row : kDefaults)
        FillDefaultLocked(row.id, row.key);
}

void Groups::SortByID()
{
    std::lock_guard<std::mutex> guard(lock);
    SortLocked();
}

void Groups::SortLocked()
{
    std::stable_sort(begin(), end(), [](const Group* a, const Group* b) { return a->id < b->id; });
}

// Appends to the given text. One lock spans the whole output, so signature, groups and members
// come from the same moment.
void Groups::Save(Text& out)
{
    std::lock_guard<std::mutex> guard(lock);
    out.Add("<vokerigroups>");
    out.AddXMLChunkInt("version", kVersion, true);
    out.AddXMLChunkInt("signature", signature, true);
    out.Add("<groups>");
    for (const Group* group : *this)
    {
        out.Add("<group>");
        out.AddXMLChunk("name", group->name, true);
        out.AddXMLChunkInt("id", group->id, true);
        out.Add("<items>");
        for (int member : group->members)
            out.AddXMLChunkInt("id", member, true);
        out.Add("</items>");
        out.Add("</group>");
    }
    out.Add("</groups>");
    out.Add("</vokerigroups>");
}

Text Groups::FilePath() const
{
    // Without a cache folder the name alone would land in the working folder.
    Text folder = documents.BasePath();
    if (folder.empty())
        return folder;
    return folder.Add(kFileName);
}

bool Groups::Save()
{
    const Text path = FilePath();
    if (path.empty())
    {
        std::printf("cannot save the groups: no cache folder\n");
        return false;
    }
    Text text;
    // This call takes and releases the lock itself, so the file is written without holding it and
    // other threads need not wait for the disk.
    Save(text);
    return text.Save(path);
}

// Replaces the groups even when the version is unknown; the list then holds just the defaults and
// the signature stays as it was.
void Groups::Load(Text& in)
{
    // Read aside, then swap in whole, so the other thread never sees a half-read list.
    XmlChunk whole;
    whole.get(in);
    XmlChunk top = whole.chunkOf("vokerigroups");
    const bool known = top.ChunkAsIntOf("version") == kVersion;
    std::vector<std::unique_ptr<Group>> read;
    if (known)
    {
        XmlChunkEnumerator groups;
        groups.copy(top.chunkOf("groups"));
        groups.start("group");
        XmlChunk content;
        while (groups.next(&content, nullptr))
        {
            std::unique_ptr<Group> group = ReadGroup(content);
            // Ids stay unique, and the virtual groups' ids are never stored.
            const bool taken = std::any_of(read.begin(), read.end(),
                                           [&](const std::unique_ptr<Group>& g) { return g->id == group->id; });
            // The first group with an id wins and rejected ones are freed with their unique_ptr:
            // ids 5, 1, 5 leave only the first 5.
            if (!taken && !IsVirtualId(group->id))
                read.push_back(std::move(group));
        }
    }
    std::lock_guard<std::mutex> guard(lock);
    someVector<Group*>::EraseAll();
    if (known)
        signature = static_cast<int>(top.ChunkAsIntOf("signature"));
    // Ownership passes from the unique_ptr to the list, whose EraseAll or DeleteGroup frees the
    // group later.
    for (std::unique_ptr<Group>& group : read)
        push_back(group.release());
    // Completing after the stored groups are in lets a saved default be found by its id and keep
    // its members, instead of being added a second time.
    CompleteDefaultsLocked();
    SortLocked();
}

void Groups::Load()
{
    const Text path = FilePath();
    Text text;
    if (!path.empty() && text.Load(path))
    {
        // Load(text) locks by itself, so the lock must not be taken before this call.
        Load(text);
        return;
    }
    // With no readable file the groups already in memory stay, and just the defaults are filled
    // in.
    std::lock_guard<std::mutex> guard(lock);
    CompleteDefaultsLocked();
    SortLocked();
}

void Groups::Dump()
{
    std::lock_guard<std::mutex> guard(lock);
    std::printf("Dump\n");
    // The printed number is the position in the list, not the group's id.
    for (size_t i = 0; i < size(); ++i)
        std::printf("  %d %s\n", static_cast<int>(i), (*this)[i]->name.c_text());
}

} // namespace Vokeri
