// The facade's people operations: names and details of the people the engine knows,
// the own record, the people seen, and abuse reports. UI thread; the details fetch and
// the abuse report block for their web requests.
#include "Client.h"

#include "CurrentChannel.h"
#include "Documents.h"
#include "Manager.h"
#include "PhpRequestes.h"
#include "User.h"
#include "UserCode.h"

namespace Vokeri
{
int Client::GetUserID()
{
    return manager->GetUserData()->GetUserID();
}

int Client::GetCredits()
{
    return 0;
}

int Client::GetPeopleIcon(int, std::string&)
{
    return 0;
}

bool Client::GetPeopleName(int id, std::string& name)
{
    Text found;
    if (!manager->GetUserData()->PeopleList().GetName(id, found))
        return false;
    name = found;
    return true;
}

// Every entry not loaded is fetched in one request, not only the one asked for. The
// record is filled from the entry either way; false when a fetch was needed and failed,
// so the caller knows the texts may be empty or old.
bool Client::GetPeopleInfo(int id, UserInfo& info)
{
    People& people = manager->GetUserData()->PeopleList();
    people.GetOrAdd(id);
    PeopleSet missing;
    bool fetched = true;
    if (people.GetNeedsLoad(missing, true))
        fetched = manager->GetSessionPhp()->LoadPeopleInfo(missing, people) == PhpRequestes::kOk;
    {
        auto guard = people.Lock();
        const PeopleEntry* entry = people.GetOrAdd(id);
        info.id = id;
        info.name = entry->name;
        info.image = entry->picture;
        info.position = entry->position;
        info.dnd = entry->dnd;
        info.stf = entry->stf;
    }
    info.code = UserCode::Of(id);
    return fetched;
}

bool Client::ReadUserInfo(UserInfo& info)
{
    const bool fetched = GetPeopleInfo(GetUserID(), info);
    const UserInfo mine = manager->GetUserData()->GetPrivateInfo();
    info.credit = mine.credit;
    info.authorized = mine.authorized;
    info.mail = mine.mail;
    info.zmsmode = mine.zmsmode;
    info.imgmode = mine.imgmode;
    info.gpsmode = mine.gpsmode;
    info.apnmode = mine.apnmode;
    return fetched;
}

bool Client::ReadSeenUsers(PeopleSet& set)
{
    manager->GetUserData()->PeopleList().ListAll(set);
    return true;
}

void Client::SeenPeopleClear()
{
    People& people = manager->GetUserData()->PeopleList();
    people.EraseAll();
    people.AddSet(CurrentChannel::Users());
    people.Save(*manager->GetDocuments());
    delegate->OnChannelPeopleChanged();
}

bool Client::ReportUserAbuse(int user)
{
    Text document("<reportAbuse>");
    document.AddXMLChunkInt("ui", user, true);
    document.Add("</reportAbuse>");
    return manager->GetSessionPhp()->ReportAbuse(document);
}
}
