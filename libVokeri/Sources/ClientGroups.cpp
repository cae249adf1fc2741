// The facade's groups: two virtual groups in front of the stored ones (Groups), and
// the upload of the stored groups.
//
//   facade index   group id             members, in order
//   0              0                    every entry of the people cache
//   1              1                    the users present on the current channel; none
//                                       while its permissions hide them (2)
//   i >= 2         stored group i - 2   that group's members
//
// The virtual groups are never stored, renamed or deleted. The UI thread calls every
// operation except GroupsGroupUsersToPeopleSet, which the engine thread calls when it
// sends a message addressed to a group.
#include "Client.h"

#include "ChannelsList.h"
#include "Groups.h"
#include "Manager.h"
#include "PhpRequestes.h"
#include "TextLocalizer.h"
#include "User.h"

namespace Vokeri
{
namespace
{
constexpr int kAllPeople = 0;
constexpr int kChannelPeople = 1;
constexpr int kVirtualGroups = 2;
constexpr int kHiddenPeople = 2;

bool IsVirtual(int id)
{
    return id == kAllPeople || id == kChannelPeople;
}

PeopleSet MembersOfVirtual(int id)
{
    Manager* manager = Manager::Get();
    PeopleSet members;
    if (id == kAllPeople)
    {
        manager->GetUserData()->PeopleList().ListAll(members);
        return members;
    }
    auto guard = manager->GetChannelsList()->Lock();
    const ChannelElement* channel = manager->GetUserData()->Channel();
    if (channel && channel->permissions != kHiddenPeople)
        members = channel->users;
    return members;
}
}

int Client::GroupsGetGroupsCount()
{
    return groups->GetGroupsCount() + kVirtualGroups;
}

int Client::GroupsGetGroupID(int index)
{
    return index < kVirtualGroups ? index : groups->GetGroupID(index - kVirtualGroups);
}

bool Client::GroupsHasGroupID(int id)
{
    return IsVirtual(id) || groups->HasGroupID(id);
}

void Client::GroupsGetGroupName(int id, std::string& name)
{
    if (!IsVirtual(id))
    {
        Text stored;
        groups->GetGroupName(id, stored);
        name = stored;
        return;
    }
    char all[] = "]All[";
    char channel[] = "]Channel[";
    name = textLocalizer->GetStr(id == kAllPeople ? all : channel);
}

void Client::GroupsSetGroupName(int id, std::string& name)
{
    if (IsVirtual(id))
        return;
    Text text(name);
    groups->SetGroupName(id, text);
}

int Client::GroupsCreateGroup(std::string& name)
{
    Text text(name);
    return groups->CreateGroup(text);
}

void Client::GroupsDeleteGroup(int id)
{
    if (!IsVirtual(id))
        groups->DeleteGroup(id);
}

int Client::GroupsGetGroupUsersCount(int id)
{
    if (IsVirtual(id))
        return static_cast<int>(MembersOfVirtual(id).size());
    return groups->GetGroupUsersCount(id);
}

int Client::GroupsGetGroupUserID(int id, int index)
{
    if (!IsVirtual(id))
        return groups->GetGroupUserID(id, index);
    const PeopleSet members = MembersOfVirtual(id);
    if (index < 0 || index >= static_cast<int>(members.size()))
        return 0;
    return members[static_cast<size_t>(index)];
}

void Client::GroupsAddGroupUserID(int id, int user)
{
    if (!IsVirtual(id))
        groups->AddGroupUserID(id, user);
}

void Client::GroupsRemoveGroupUserID(int id, int user)
{
    if (!IsVirtual(id))
        groups->RemoveGroupUserID(id, user);
}

bool Client::GroupsHasGroupUserID(int id, int user)
{
    if (!IsVirtual(id))
        return groups->HasGroupUserID(id, user);
    const PeopleSet members = MembersOfVirtual(id);
    for (int member : members)
        if (member == user)
            return true;
    return false;
}

// The members are asked one by one through the facade's own operations, the count again
// before each, so a group that shrinks meanwhile ends the list early.
int Client::GroupsGroupUsersToPeopleSet(int id, PeopleSet& set)
{
    set.clear();
    int count = GroupsGetGroupUsersCount(id);
    for (int i = 0; i < count; ++i)
    {
        set.push_back(GroupsGetGroupUserID(id, i));
        count = GroupsGetGroupUsersCount(id);
    }
    return count;
}

// The server's copy and the local one carry the same signature only once the upload
// has worked: a failed upload keeps the old signature, so the next log-in does not
// replace the local edits by the server's older copy. The edits are written to the
// cache file either way.
bool Client::GroupsSendUpdates()
{
    Text previous;
    groups->Save(previous);
    groups->NewSignature();
    Text document;
    groups->Save(document);
    const bool sent = manager->GetSessionPhp()->SendUserGroups(document);
    if (!sent)
        groups->Load(previous);
    groups->Save();
    return sent;
}
}
