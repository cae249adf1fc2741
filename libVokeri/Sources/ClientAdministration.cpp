// The facade's channel administration: the user's standing on the current channel,
// taking and giving back its administration, and reading and saving its record. UI
// thread; every operation blocks for its web requests. The server knows the channel
// from the session.
#include "Client.h"

#include "CommunicationEngine.h"
#include "Manager.h"
#include "MessageCodes.h"
#include "PhpRequestes.h"
#include "User.h"

namespace Vokeri
{
namespace
{
// The message of a read or a save: what became of the request.
const char* OutcomeText(int result)
{
    switch (result)
    {
    case PhpRequestes::kOk:
        return "OK";
    case PhpRequestes::kRefused:
        return "FAIL";
    default:
        return "No reply from the server";
    }
}

// The people an administration window shows by name; the people not admitted are
// listed by id only.
void FetchAdministrationPeople(const AdministrationSettings& settings)
{
    People& people = Manager::Get()->GetUserData()->PeopleList();
    for (const PeopleSet* set : {&settings.coadmin, &settings.restricted, &settings.listenOnly})
        people.AddSet(*set);
    PeopleSet missing;
    if (people.GetNeedsLoad(missing, true))
        Manager::Get()->GetSessionPhp()->LoadPeopleInfo(missing, people);
}
}

int Client::ReadAdministrationAccess(ChannelAdminPermission& permission)
{
    return manager->GetSessionPhp()->GetUserChannelStatus(permission) ? 1 : 0;
}

bool Client::AcquireAdministration(std::string& message)
{
    message = "OK";
    return !manager->GetSessionPhp()->AdminChannel(false);
}

bool Client::ReleaseAdministration(std::string& message)
{
    message = "OK";
    return !manager->GetSessionPhp()->AdminChannel(true);
}

// The record is read into a copy, so a failed read leaves the caller's record whole and
// nothing empty can be saved back from it later.
bool Client::ReadAdministration(AdministrationSettings& settings, std::string& message)
{
    AdministrationSettings read = settings;
    const int result = manager->GetSessionPhp()->GetAdminSettings(read);
    message = OutcomeText(result);
    if (result != PhpRequestes::kOk)
        return false;
    settings = read;
    FetchAdministrationPeople(settings);
    engine->LoadChannelImages(true);
    return true;
}

// The channel is refreshed whatever became of the save, so the engine's record shows
// what the server holds.
bool Client::WriteAdministration(AdministrationSettings& settings, std::string& message)
{
    const int result = manager->GetSessionPhp()->SaveAdminSettings(settings);
    message = OutcomeText(result);
    QueueCommand(Command::RefreshChannel);
    return result == PhpRequestes::kOk;
}
}
