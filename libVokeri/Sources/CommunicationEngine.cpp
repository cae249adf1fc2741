// The communication engine's construction, command dispatch, log-in, channel change,
// channel refresh and log-out. Engine thread, except where a function says.
#include "CommunicationEngine.h"

#include "BaseObject.h"
#include "ChannelElement.h"
#include "ChannelEvents.h"
#include "ChannelsList.h"
#include "Checksum.h"
#include "Client.h"
#include "CurrentChannel.h"
#include "Groups.h"
#include "Manager.h"
#include "MessageCodes.h"
#include "People.h"
#include "PhpLoginData.h"
#include "PhpRequestes.h"
#include "PhpSaveUserDetails.h"
#include "PushFrame.h"
#include "PushServerConnection.h"
#include "ServicesMask.h"
#include "Settings.h"
#include "User.h"

#include <ctime>

namespace Vokeri
{
namespace
{
constexpr int kDefaultStartChannel = 1000;
constexpr double kJoinWatchdog = 10.0; // seconds of audio clock for the push link to open
} // namespace

CommunicationEngine::CommunicationEngine()
    : responseQueue(Manager::Get()->GetClientResponseQueue()), commandQueue(Manager::Get()->GetClientCommandQueue())
{
    // The timers count on the client's audio clock, so the manager must already have its client
    // when the engine is made.
    const AudioClock* clock = Manager::Get()->GetClient()->GetAudioClock();
    for (someTimer* timer : {&roundTrip, &keepAlivePeriod, &keepAliveAnswer, &talkerTimeout, &watchdog,
                             &talkAcknowledgement, &dataRunning})
        timer->SetTimeReference(clock);
}

// The engine thread has stopped: what the facade handed back and no step freed goes now.
CommunicationEngine::~CommunicationEngine()
{
    trash.DeleteInQueue();
}

void CommunicationEngine::ProcessCommand(ClientMessages::tMessage& command)
{
    // Before log-in every command but LogIn is dropped, not kept for later. Once logged in, a
    // further LogIn reaches the default case and does nothing.
    if (!loggedIn.load())
    {
        if (command.code == Command::LogIn)
            Login();
        return;
    }
    switch (command.code)
    {
    case Command::LogOut:
        return Logout();
    case Command::JoinChannel:
        ChangeChannelTo(command.value);
        return;
    case Command::TalkStart:
        EnableSendAudio(true);
        return;
    case Command::TalkEnd:
        EnableSendAudio(false);
        return;
    case Command::FetchChannelImage:
        return RetrieveChannelImage();
    case Command::SendSmiley:
        return SendBreakMessage(command.value);
    case Command::RefreshChannel:
        return RefreshChannel();
    case Command::SendPosition:
        return PostActualGPSCoordinates();
    case Command::SendDoNotDisturb:
        SendDoNotDisturbStatus();
        return SendResponse(Response::PeopleChanged, -1);
    case Command::PostChannelPhoto:
        return PostPhotoUpdate();
    case Command::TalkYield:
        return SendTalkYield();
    default:
        return;
    }
}

// Log-in ------------------------------------------------------------------------

void CommunicationEngine::Login()
{
    Manager* manager = Manager::Get();
    Settings* settings = manager->GetSettings();
    // Without a registered login the engine logs in as "anonymous" with the stored guest password.
    const bool registered = settings->GetValue(PublicNames::cpIsRegisteredLogin).ToLong() != 0;
    const Text password = registered ? settings->GetPassword() : settings->GetValue(PrivateNames::cpGuestPassword);
    const Versions* versions = manager->GetClient()->GetVersions();

    PhpLoginData data;
    data.mUsername = registered ? settings->GetUsername() : Text("anonymous");
    Checksum::CrcText(password, data.mPassword);
    data.mAnonymous = !registered;
    data.mDeviceID = versions->DeviceIdentifier();
    data.mPlatform = versions->Plaform();
    data.mApplication = versions->ApplicationName();
    // The field ends up as name:version:engine version.
    data.mApplication.Add(":").Add(versions->ApplicationVersion()).Add(":").Add(versions->EngineVersion());
    data.mLanguage = Versions::LocaleGetLanguage();
    data.mApnToken = settings->GetValue(PublicNames::cpApnToken);

    // The same record carries the request out and the reply back. The two failures are kept apart
    // because the client stops reconnecting after a refusal but tries again after any other
    // failure.
    const int result = manager->GetMainPhp()->Login(data);
    if (result == PhpRequestes::kRefused)
        return SendResponse(Response::LogInRefused, -1);
    if (result != PhpRequestes::kOk)
        return SendResponse(Response::LogInFailed, -1);
    ApplyLoginReply(data);
}

// Puts a successful log-in into effect. The session's address, prefix and identifier are set
// first, because the groups download and the channel join below send their requests through that
// session.
void CommunicationEngine::ApplyLoginReply(PhpLoginData& reply)
{
    Manager* manager = Manager::Get();
    Client* client = manager->GetClient();
    PhpRequestes* session = manager->GetSessionPhp();
    User* user = manager->GetUserData();

    // The difference is server minus local time: server 1010 against local 1000 gives 10.
    client->SetServerTimeDelta(reply.mServerTime - static_cast<int>(std::time(nullptr)));
    // An empty address or prefix in the reply leaves the session's present one in place.
    if (!reply.mAddress.IsEmpty())
        session->SetAddressAndPort(reply.mAddress, reply.mPort);
    if (!reply.mCommandPrefix.IsEmpty())
        session->SetCommandPrefix(reply.mCommandPrefix);
    const Text sessionId = manager->GetMainPhp()->GetSessionID();
    session->SetSessionID(sessionId);
    user->SetSessionID(sessionId);
    user->SetUserID(reply.mUserID);
    user->SetSocketOptions(reply.mSocketOptions);
    client->SetChannelsRange(reply.mChannelLow, reply.mChannelHigh);
    ReadOwnDetails(reply.mUserDetails);
    const int startChannel = StartChannelOf(reply);
    // Set before the join, because ChangeChannelTo can log out again on an invalid session;
    // setting it afterwards would undo that.
    loggedIn.store(true);
    UpdateGroups(reply.mGroupsSignature);
    ServicesMask services;
    services.Fill(reply.mServicesMask);
    user->SetServices(services);
    // Queued ahead of the join, so that the UI thread hears of the log-in before the channel's
    // responses.
    SendResponse(Response::LoggedIn, -1);
    ChangeChannelTo(startChannel);
    if (reply.mMessagesWaiting)
        CheckMessage();
    client->CheckUpdateLocalizationDatabase(reply.mLocalizationStamp);
}

// The reply's channel (1000 when it names none), replaced by a pending override, which
// is used once; then clamped into the range, each bound only when it is not 0.
int CommunicationEngine::StartChannelOf(const PhpLoginData& reply)
{
    int channel = reply.mChannel != 0 ? reply.mChannel : kDefaultStartChannel;
    const int override = overrideStartChannel.exchange(0);
    if (override != 0)
        channel = override;
    // With a range of 2000 to 2999, the default 1000 becomes 2000 and an override of 5000 becomes
    // 2999.
    if (reply.mChannelLow != 0 && channel < reply.mChannelLow)
        channel = reply.mChannelLow;
    if (reply.mChannelHigh != 0 && channel > reply.mChannelHigh)
        channel = reply.mChannelHigh;
    return channel;
}

// A stale local copy of the groups is replaced by the server's; either way every
// member gets a people entry. A failed download keeps the local groups silently.
void CommunicationEngine::UpdateGroups(int signature)
{
    Manager* manager = Manager::Get();
    Groups* groups = manager->GetClient()->GetGroups();
    Text document;
    // The signature is compared first, so matching groups cost no request.
    if (groups->GetSignature() != signature && manager->GetSessionPhp()->ReceiveUserGroups(document))
    {
        groups->Load(document);
        groups->Save();
        SendResponse(Response::GroupsReloaded, -1);
    }
    PeopleSet members;
    groups->MergeAll(members);
    manager->GetUserData()->PeopleList().AddSet(members);
}

// UI thread or engine thread.
void CommunicationEngine::ReadOwnDetails(const Text& details)
{
    User* user = Manager::Get()->GetUserData();
    // Starts from the present record, so whatever the block reader does not set keeps its value.
    UserInfo mine = user->GetPrivateInfo();
    {
        // The own people entry is filled under the list's lock; the private record is a local copy
        // and is stored after the lock is released.
        auto guard = user->PeopleList().Lock();
        PhpRequestes::ReadUserDetailsFromBlock(details, user->GetMe(), &mine);
    }
    user->SetPrivateInfo(mine);
}

bool CommunicationEngine::SaveAndUpdateUserDetails(PhpSaveUserDetails& details)
{
    // On failure the local details stay as they were; on success they are read again from the
    // block the record brought back.
    if (Manager::Get()->GetSessionPhp()->SaveUserDetails(details) != PhpRequestes::kOk)
        return false;
    ReadOwnDetails(details.mUserDetails);
    return true;
}

// Channel change -----------------------------------------------------------------

bool CommunicationEngine::ChangeChannelTo(int channel)
{
    Manager* manager = Manager::Get();
    ChannelsList* channels = manager->GetChannelsList();
    // The join works on a copy: the web request blocks for seconds, and the UI thread
    // reads (and may empty) the channel list meanwhile.
    ChannelInfo record;
    {
        auto guard = channels->Lock();
        ChannelElement* element = channels->GetOrAdd(channel);
        // Without an address or port the local copy cannot open a push link, so its stamp is
        // dropped to 0 before the request.
        if (element->address.empty() || element->port == 0)
            element->timestamp = 0;
        record = *element;
    }
    // Kept to tell afterwards whether the reply changed the stamp, and so whether the channel list
    // needs flushing.
    const int stampBefore = record.timestamp;
    const int result = manager->GetSessionPhp()->JoinChannel(channel, record, manager->GetUserData()->PeopleList());
    if (result == PhpRequestes::kOk || result == PhpRequestes::kFull)
    {
        // The element is looked up again, since the list may have been emptied during the request
        // and the earlier pointer may be gone. Only the ChannelInfo part is assigned; what
        // ChannelElement adds is left alone.
        auto guard = channels->Lock();
        static_cast<ChannelInfo&>(*channels->GetOrAdd(channel)) = record;
    }
    switch (result)
    {
    case PhpRequestes::kOk:
        JoinedChannel(record, record.timestamp != stampBefore);
        return true;
    case PhpRequestes::kInvalidSession:
        // An invalid session ends the log-in as a whole. The LoggedOut response then lets the
        // client start its reconnect count when that is armed.
        Logout();
        return false;
    case PhpRequestes::kFull:
        RefusedFull(channel);
        return false;
    default:
        // Other failures leave the current channel and its push link untouched, as EnterChannel
        // has not run.
        SendResponse(Response::SessionError, -1);
        return false;
    }
}

// Completes a successful join. EnterChannel comes first: it stops talking and closes the old link
// before the codec is switched and the new channel is announced.
void CommunicationEngine::JoinedChannel(const ChannelInfo& record, bool stampChanged)
{
    Manager* manager = Manager::Get();
    Client* client = manager->GetClient();
    EnterChannel(record.number);
    client->SwitchCodec(record.codec);
    AnnounceChannel(record.number);
    client->SwichTalkEnabled(record.permissions == 0, false);
    // The administrator gets an entry before LoadMissingUsers runs, so that this person's details
    // can be loaded with those of the others.
    if (record.adminid != 0)
    {
        People& people = manager->GetUserData()->PeopleList();
        auto guard = people.Lock();
        people.GetOrAdd(record.adminid);
    }
    LoadMissingUsers();
    SendResponse(Response::PeopleChanged, -1);
    PeopleSet present = record.users;
    manager->GetChannelEvents()->EnterInChannelWith(present);
    // These timers belong to the old link. The watchdog is started before Open, so its 10 seconds
    // cover the whole opening.
    keepAliveAnswer.Stop();
    keepAlivePeriod.Stop();
    watchdog.Start(kJoinWatchdog);
    manager->GetPushServerConnection()->Open();
    // Must follow EnterChannel, which clears this flag.
    openingPending = true;
    if (stampChanged)
        manager->GetChannelsList()->Flush();
}

// The channel becomes current without a push link. The link's state is reset with it,
// so that no keep-alive goes into the closed link and no watchdog reopens the link to
// the channel that refused us.
void CommunicationEngine::RefusedFull(int channel)
{
    // EnterChannel does not touch the three timers, which is why they are stopped here.
    EnterChannel(channel);
    keepAlivePeriod.Stop();
    keepAliveAnswer.Stop();
    watchdog.Stop();
    misses = 0;
    AnnounceChannel(channel);
    SendResponse(Response::ChannelFull, -1);
}

// The part shared by a join and a full channel: it makes the channel current and leaves it without
// a push link. A caller that wants a link opens it afterwards.
void CommunicationEngine::EnterChannel(int channel)
{
    Manager* manager = Manager::Get();
    manager->GetUserData()->SetChannel(channel, *manager->GetChannelsList());
    pushLinkUp = false;
    openingPending = false;
    failedOpenings = 0;
    awaitingFirstAnswer = false;
    awaitingAcknowledgement = false;
    manager->GetPushServerConnection()->Close();
    ChannelShutdown();
    // Asks the audio side to drop what it still holds from the old channel.
    ToAudioMessages* toAudio = manager->GetClientToAudioQueue();
    toAudio->Put(ToAudio::FlushStreamOut, -1);
    toAudio->Put(ToAudio::FlushReplay, -1);
}

void CommunicationEngine::AnnounceChannel(int channel)
{
    LoadChannelImages(false);
    // On the UI thread this response also starts the position timer before the delegate is told.
    SendResponse(Response::ChannelChanged, channel);
    SendResponse(Response::ChannelInfoChanged, -1);
}

void CommunicationEngine::ChannelShutdown()
{
    SwitchTalking(false, false);
    // ChannelFree is sent only if the channel was taken. The client answers it by working out the
    // talk permission again from the current channel's record.
    if (!channelFree)
    {
        channelFree = true;
        talkerTimeout.Stop();
        SendResponse(Response::ChannelFree, -1);
    }
    endMark.store(-1);
    hasToSendAudio.store(false);
}

void CommunicationEngine::RefreshChannel()
{
    // Sent while the old link is still in place, because a successful join closes it in
    // EnterChannel.
    SendControl(ControlCode::Rejoin);
    ChangeChannelTo(CurrentChannel::Number());
}

// Log-out -------------------------------------------------------------------------

void CommunicationEngine::Logout()
{
    // Also reached from ChangeChannelTo when the session is invalid, so it can run in the middle
    // of applying a log-in.
    Manager* manager = Manager::Get();
    pushLinkUp = false;
    openingPending = false;
    manager->GetSessionPhp()->Logout();
    manager->GetPushServerConnection()->Close();
    ChannelShutdown();
    // From here on ProcessCommand accepts nothing but LogIn. A ChannelFree from ChannelShutdown is
    // queued ahead of LoggedOut.
    loggedIn.store(false);
    SendResponse(Response::LoggedOut, -1);
    // Stopped so that no keep-alive or watchdog acts on the closed link.
    keepAlivePeriod.Stop();
    keepAliveAnswer.Stop();
    watchdog.Stop();
}

// Hand-overs ----------------------------------------------------------------------

void CommunicationEngine::SendResponse(int code, int value)
{
    responseQueue->Put(code, value);
}

// UI thread. A full trash frees the object here rather than lose it.
void CommunicationEngine::TrashFromClient(BaseObject* object)
{
    // Ownership passes in either case, so the caller must copy what it needs before the call.
    if (!trash.Put(object))
        delete object;
}
} // namespace Vokeri
