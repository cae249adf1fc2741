/*
 * Builds and tears down the engine facade and keeps its settings, account identity and delegates.
 * The constructor registers the object with the engine registry, takes the two message queues from
 * it, seeds defaults, then loads the stored lists; the destructor saves those it owns or shares
 * and unhooks itself in turn. Settings live in the registry's store, and ApplyRuntimeSettings
 * copies the run-time options into members that other threads read. The user name also decides
 * which web server both request objects address, so construction and each log-in or registration
 * run FixServerAddresses.
 */
#include "Client.h"

#include "AutoTalk.h"
#include "CacheFolder.h"
#include "ChannelEvents.h"
#include "ChannelsList.h"
#include "CommunicationEngine.h"
#include "Documents.h"
#include "Groups.h"
#include "Manager.h"
#include "PhpRequestes.h"
#include "Settings.h"
#include "TextLocalizer.h"
#include "User.h"
#include "SystemFolders.h"
#include "WebApiServers.h"
#include "WholeFile.h"

#include <cstdio>

namespace Vokeri
{
namespace
{
constexpr const char* kDeveloperNamePrefix = "Qz";
constexpr int kStartChannel = 1000;
constexpr int kStartPushPort = 9995;
constexpr int kStartCodec = 9;
}

IClient* IClient::Create()
{
    return new Client();
}

Client::Client() : manager(Manager::Get())
{
    manager->SetClient(this);
    commands = manager->GetClientCommandQueue();
    responses = manager->GetClientResponseQueue();
    engine.reset(new CommunicationEngine());
    manager->SetCE(engine.get());

    // Sized once here because the audio thread, which uses these buffers, must not allocate.
    work.New(441000);
    scratch.New(176400);
    Settings& settings = *manager->GetSettings();
    FixServerAddresses("");

    ChannelElement* start = manager->GetUserData()->SetChannel(kStartChannel, *manager->GetChannelsList());
    {
        // The element sits in the shared channel list, so its address and port are written under
        // the list's lock.
        auto lock = manager->GetChannelsList()->Lock();
        start->address = WebApiServers(settings).MainHost();
        start->port = kStartPushPort;
    }

    // Defaults go in before the two gains are read back, so that a first run has values to read.
    settings.SetDefaultValue("private.volumein", "1.0");
    settings.SetDefaultValue("private.volumeout", "1.0");
    settings.SetDefaultValue("public.playthru", "0");
    settings.SetDefaultValue("public.cbsounds", "1");
    settings.SetDefaultValue("public.messagereceivedfeed", "0");
    inputGain = settings.GetValueFloat("private.volumein");
    outputGain = settings.GetValueFloat("private.volumeout");

    // What saves cut short by a kill left behind (the preferences folder's go at load).
    WholeFile::RemoveLeftovers(SystemFolders::ApplicationSupportFolder() + "/Vokeri");
    WholeFile::RemoveLeftovers(CacheFolder::Make());
    manager->GetDocuments()->Init();
    manager->GetChannelsList()->Init();

    autoTalk.reset(new AutoTalk(settings, &audioClock));
    autoTalk->ReadSettings();
    ApplyRuntimeSettings();
    playThruCopy.New(44100);
    SwitchCodec(kStartCodec);
    FixServerAddresses(settings.GetValue("private.username"));

    // Each timer needs the audio clock as its time base before it is started, so this loop
    // precedes talkDebounce.Start.
    for (someTimer* timer : {&sessionClock, &channelClock, &talkDebounce, &positionTimer})
        timer->SetTimeReference(&audioClock);
    talkDebounce.Start(0);

    textLocalizer.reset(new TextLocalizer());
    groups.reset(new Groups(*manager->GetDocuments()));
    manager->GetChannelEvents()->Setup(&audioClock);
    messageHistory.Load(*manager->GetDocuments());
    manager->GetUserData()->PeopleList().Load(*manager->GetDocuments());
    // Groups receives a plain pointer to the localizer. Client.h declares textLocalizer before
    // groups, so groups is destroyed first and the pointer outlives its user.
    groups->Setup(textLocalizer.get());
    groups->Load();
}

// The registry keeps its queues: other engine objects hold them for the whole process.
Client::~Client()
{
    Settings& settings = *manager->GetSettings();
    if (settingsChanged)
    {
        settings.SetValueFloat("private.volumein", inputGain);
        settings.SetValueFloat("private.volumeout", outputGain);
        autoTalk->WriteSettings();
    }
    manager->GetChannelsList()->Flush();
    manager->GetUserData()->PeopleList().Save(*manager->GetDocuments());
    groups->Save();
    // The registry lets go of the engine before it is destroyed, so nobody can fetch a dangling
    // pointer from it.
    manager->SetCE(nullptr);
    engine.reset();
    manager->SetClient(nullptr);
    // The history holds owning raw pointers, so each message is deleted before the list is
    // cleared.
    for (UserMessageData* message : messageHistory)
        delete message;
    messageHistory.clear();
    // Frees what the engine thread handed back after the last Update.
    trash.DeleteInQueue();
    // Messages still on their way in either direction go with the facade.
    receivedMessages.DeleteInQueue();
    outgoingMessages.DeleteInQueue();
}

// Points both web request objects at the server that belongs to a name. "Qz7" has at least two
// characters and starts with the prefix, so it gets the developer host and folder; "Q" is too
// short and gets the main host with no folder. The prefix is set in either case, so switching back
// to an ordinary name clears an earlier developer folder. The port is the same for both hosts.
void Client::FixServerAddresses(Text name)
{
    const WebApiServers servers(*manager->GetSettings());
    Text host = servers.MainHost();
    Text prefix;
    if (name.size() >= 2 && name.Left(2).Similar(kDeveloperNamePrefix))
    {
        host = servers.DeveloperHost();
        prefix = servers.DeveloperFolder();
    }
    const int port = servers.Port();
    for (PhpRequestes* php : {manager->GetMainPhp(), manager->GetSessionPhp()})
    {
        php->SetAddressAndPort(host, port);
        php->SetCommandPrefix(prefix);
    }
}

bool Client::ReadSetting(const char* key, std::string& value)
{
    value = manager->GetSettings()->GetValue(key);
    return true;
}

// Leaves text untouched and returns false when there is no trouble to report.
bool Client::TakeSettingsTrouble(std::string& text)
{
    Text trouble;
    if (!manager->GetSettings()->TakeTrouble(trouble))
        return false;
    text = trouble;
    return true;
}

// Changes the store but not the members filled from it; ApplyRuntimeSettings must run to bring
// those up to date.
bool Client::WriteSetting(const char* key, std::string& value)
{
    manager->GetSettings()->SetValue(key, Text(value));
    return true;
}

void Client::WriteDefaultSetting(const char* key, std::string& value)
{
    manager->GetSettings()->SetDefaultValue(key, Text(value));
}

// Flags are read as numbers, and anything but 0 switches them on. The casts drop fractions, so a
// period of 7.9 becomes 7 seconds. The position timer is started after its period has been read.
void Client::ApplyRuntimeSettings()
{
    const Settings& settings = *manager->GetSettings();
    playThru = settings.GetValueFloat("public.playthru") != 0;
    cueSounds = settings.GetValueFloat("public.cbsounds") != 0;
    messageFeed = settings.GetValueFloat("public.messagereceivedfeed") != 0;
    userUpdatesDisabled = settings.GetValueFloat("public.disableusersupdates") != 0;
    flushQueueWhenTalk = settings.GetValueFloat("public.flushqueuewhentalk") != 0;
    positionPeriod = static_cast<int>(settings.GetValueFloat("public.gps.updatetime"));
    positionText = settings.GetValue("public.gps.position");
    positionMode = static_cast<int>(settings.GetValueFloat("public.gps.positionmode"));
    StartGpsTimer();
    std::printf("%d\n", positionPeriod);
}

// Credentials and server addresses are updated on every call, so a changed password alone is still
// stored. Only a different name goes on to discard the channels, people and messages of the
// previous account.
void Client::SetNameAndPassword(std::string name, std::string password)
{
    Settings& settings = *manager->GetSettings();
    // Read before SetUsername overwrites it, or the comparison below would find no change.
    const Text previous = settings.GetUsername();
    settings.SetUsername(name);
    settings.SetPassword(password);
    FixServerAddresses(name);
    if (previous.IsEqual(Text(name)))
        return;
    // Emptying the list frees the current channel's element: make it again at once so
    // the user record never points at a freed one.
    ChannelsList& channels = *manager->GetChannelsList();
    User& user = *manager->GetUserData();
    // The number is copied out while the element still exists; with no current channel the start
    // channel is used.
    const int current = user.Channel() ? user.Channel()->number : kStartChannel;
    channels.EraseAll();
    user.SetChannel(current, channels);
    channels.Flush();
    People& people = user.PeopleList();
    people.EraseAll();
    // Saving the emptied list replaces the stored one, which the constructor would otherwise load
    // again at the next start. The message history below is treated the same way.
    people.Save(*manager->GetDocuments());
    for (UserMessageData* message : messageHistory)
        delete message;
    messageHistory.clear();
    messageHistory.Save(*manager->GetDocuments());
}

void Client::GetNameAndPassword(std::string& name, std::string& password)
{
    const Settings& settings = *manager->GetSettings();
    name = settings.GetUsername();
    password = settings.GetPassword();
}

void Client::SetVersions(const char* name, const char* version, const char* deviceId)
{
    versions.SetApplicationVersion(version);
    versions.SetApplicationName(name);
    // A null or empty identifier keeps the one already held.
    if (deviceId && *deviceId)
        versions.SetDeviceIdentifier(deviceId);
}

void Client::SetDelegate(IClientDelegate* value)
{
    // Null selects the do-nothing delegate, so delegate is never null and can be called without a
    // check. GetDelegate turns it back into nullptr for its callers.
    delegate = value ? value : &nullDelegate;
}

void Client::SetAudioDelegate(IClientAudioDelegate* value)
{
    audioTap.Set(value);
}
}
