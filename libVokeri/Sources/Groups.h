#pragma once
#include <mutex>

#include "Group.h"
#include "someVector.h"

namespace Vokeri
{

class Documents;
class TextLocalizer;

// The user's groups of people, kept in "Groups.txt" in the cache folder and, as the same
// text, on the server. Groups 2, 3 and 100 to 103 always exist and are named by the
// translations of their keys again after every load. Ids 0 and 1 are the facade's
// virtual groups and are never stored.
//
// Threads: the UI thread calls every operation through the facade; the engine thread
// reads the signature, replaces the groups and merges their members at log-in. `lock`
// makes each operation whole with respect to the other thread.
class Groups : public someVector<Group*>
{
public:
    explicit Groups(Documents& documents);
    Groups(const Groups&) = delete;
    Groups& operator=(const Groups&) = delete;

    void EraseAll() override;
    void Setup(TextLocalizer* localizer);

    int GetSignature();
    int NewSignature();

    int GetGroupsCount();
    int GetGroupIndex(int id);
    int GetGroupID(int index);
    bool HasGroupID(int id);
    void GetGroupName(int id, Text& out);
    void SetGroupName(int id, Text& name);

    int GetGroupUsersCount(int id);
    int GetGroupUserID(int id, int index);
    bool HasGroupUserID(int id, int user);
    void AddGroupUserID(int id, int user);
    void RemoveGroupUserID(int id, int user);

    int CreateGroup(Text& name);
    void DeleteGroup(int id);
    void MergeAll(PeopleSet& set);

    void FillDefaultGroup(int id, const char* key);
    void CompleteDefaults();
    void SortByID();

    void Save(Text& out);
    bool Save();
    void Load(Text& in);
    void Load();
    void Dump();

private:
    Text FilePath() const;
    Group* Find(int id) const;
    int IndexOf(int id) const;
    void FillDefaultLocked(int id, const char* key);
    void CompleteDefaultsLocked();
    void SortLocked();

    std::mutex lock;
    Documents& documents;               // gives the cache folder when saving or loading
    int signature = 0;                  // seconds since the epoch; guarded by lock
    TextLocalizer* localizer = nullptr; // not owned; set once by Setup
};

} // namespace Vokeri
