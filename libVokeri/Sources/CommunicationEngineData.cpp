// The communication engine's data loading: the details and pictures of the people on
// the channel, the channel's pictures, people entering and leaving, the channel photo
// and the waiting messages and notices. Engine thread; every web request blocks it.
//
// The people cache and the channel list are shared with the UI thread: entries and
// records are copied out under their lock, the web request runs without it, and what
// came back is written under the lock again, looked up afresh by id (the UI thread may
// have emptied the list meanwhile).
#include "CommunicationEngine.h"

#include "ChannelElement.h"
#include "ChannelEvents.h"
#include "ChannelsList.h"
#include "Client.h"
#include "CurrentChannel.h"
#include "Documents.h"
#include "Manager.h"
#include "MessageCodes.h"
#include "People.h"
#include "PhpRequestes.h"
#include "PushFrame.h"
#include "ServiceMessagesList.h"
#include "User.h"
#include "UserMessagesList.h"

#include <algorithm>

namespace Vokeri
{
namespace
{
// Picture kinds of the web API beyond the cached ones of Documents.
constexpr int kChannelPhoto = 4;
constexpr char kChannelPhotoName[] = "channelphoto.jpg";
} // namespace

void CommunicationEngine::LoadImage(ImageInfo* picture, int kind, int id)
{
    picture->path.clear();
    if (picture->timestamp <= 0)
        return;
    Manager* manager = Manager::Get();
    Documents* documents = manager->GetDocuments();
    Text path;
    bool found = false;
    documents->BuildPathForNameTimestamp(kind, id, picture->timestamp, path, found);
    if (path.empty())
        return;
    if (!found)
    {
        if (!manager->GetSessionPhp()->LoadImageToPath(kind, id, path))
            return;
        documents->InsertNameAndTimestamp(kind, id, picture->timestamp);
    }
    picture->path = path;
}

void CommunicationEngine::LoadChannelImages(bool withPhonePlate)
{
    LoadChannelImage(Documents::PlateDesktop);
    if (withPhonePlate)
        LoadChannelImage(Documents::PlatePhone);
    LoadChannelImage(Documents::ChannelIcon);
}

void CommunicationEngine::LoadChannelImage(int kind)
{
    ChannelsList* channels = Manager::Get()->GetChannelsList();
    int number = 0;
    ImageInfo picture;
    {
        auto guard = channels->Lock();
        const ChannelElement* channel = Manager::Get()->GetUserData()->Channel();
        if (channel == nullptr)
            return;
        number = channel->number;
        picture = channel->images[kind];
    }
    LoadImage(&picture, kind, number);
    auto guard = channels->Lock();
    ChannelElement* channel = channels->Get(number);
    if (channel != nullptr && channel->images[kind].timestamp == picture.timestamp)
        channel->images[kind].path = picture.path;
}

void CommunicationEngine::LoadMissingUsers()
{
    Manager* manager = Manager::Get();
    People& people = manager->GetUserData()->PeopleList();
    people.AddSet(CurrentChannel::Users());
    PeopleSet needed;
    if (people.GetNeedsLoad(needed, false))
    {
        if (manager->GetSessionPhp()->LoadPeopleInfo(needed, people) != 0)
            SendResponse(Response::SessionError, -1);
        people.Save(*manager->GetDocuments());
    }
    LoadMissingUsersIcons();
}

// Only pictures whose stamp the index does not hold are downloaded.
void CommunicationEngine::LoadMissingUsersIcons()
{
    People& people = Manager::Get()->GetUserData()->PeopleList();
    for (size_t i = 0;; ++i)
    {
        int id = 0;
        ImageInfo picture;
        {
            auto guard = people.Lock();
            if (i >= people.size())
                return;
            id = people[i]->id;
            picture = people[i]->picture;
        }
        LoadImage(&picture, Documents::UserPicture, id);
        auto guard = people.Lock();
        PeopleEntry* entry = people.Get(id);
        if (entry != nullptr && entry->picture.timestamp == picture.timestamp)
            entry->picture.path = picture.path;
    }
}

void CommunicationEngine::AddUserListNode(unsigned id, unsigned stamp, bool entered)
{
    const int user = static_cast<int>(id);
    if (entered)
        Manager::Get()->GetUserData()->PeopleList().GetOrAdd(user, static_cast<int>(stamp));
    CurrentChannel::ChangeUsers([&](PeopleSet& users) {
        auto found = std::find(users.begin(), users.end(), user);
        if (entered && found == users.end())
            users.push_back(user);
        if (!entered && found != users.end())
            users.erase(found);
    });
    PeopleChanged();
}

void CommunicationEngine::RefreshUsersList()
{
    Manager* manager = Manager::Get();
    PeopleSet users;
    if (manager->GetSessionPhp()->LoadUsers(users, manager->GetUserData()->PeopleList()) == 0)
        CurrentChannel::ChangeUsers([&](PeopleSet& present) { present = users; });
    else
        SendResponse(Response::SessionError, -1);
    PeopleChanged();
}

// What follows every change of the people present: their details and pictures, the
// facade's notice, and the channel events' list.
void CommunicationEngine::PeopleChanged()
{
    LoadMissingUsers();
    SendResponse(Response::PeopleChanged, -1);
    PeopleSet present = CurrentChannel::Users();
    Manager::Get()->GetChannelEvents()->ChannelChanged(present);
}

void CommunicationEngine::RetrieveChannelImage()
{
    const int channel = CurrentChannel::Number();
    Text path;
    path.SetToDocumentsPath().Add("Vokeri").AddPathSeparator().Add("Cache").AddPathSeparator();
    path.AddStdFormat("header_%04d.jpg", channel);
    if (Manager::Get()->GetSessionPhp()->RetrieveChannelImage(channel, path) == 0)
        SendResponse(Response::ChannelImageFetched, -1);
}

void CommunicationEngine::ReceivedPhotoUpdate(int sender)
{
    if (static_cast<uint32_t>(sender) == OwnUserId())
        return;
    Manager* manager = Manager::Get();
    Text path = manager->GetDocuments()->BasePath();
    path.Add(kChannelPhotoName);
    if (!manager->GetSessionPhp()->LoadImageToPath(kChannelPhoto, CurrentChannel::Number(), path))
        return;
    manager->GetClient()->GetChannelPhotoPath().Set(path);
    SendResponse(Response::ChannelPhotoChanged, sender);
}

void CommunicationEngine::PostPhotoUpdate()
{
    Manager* manager = Manager::Get();
    Text path = manager->GetClient()->GetChannelPhotoPath().Get();
    if (manager->GetSessionPhp()->PostImage(kChannelPhoto, CurrentChannel::Number(), path))
        SendControl(ControlCode::PhotoChanged);
}

void CommunicationEngine::CheckMessage()
{
    Manager* manager = Manager::Get();
    UserMessagesList messages;
    ServiceMessagesList notices;
    if (!manager->GetSessionPhp()->RetrieveUserMessages(messages, notices))
        return;
    Client* client = manager->GetClient();
    for (const ServiceMessageData* notice : notices)
        client->GetServiceNotices().PutOrReport(*notice);
    const bool noticesCame = !notices.empty();
    notices.EraseAll();

    People& people = manager->GetUserData()->PeopleList();
    for (const UserMessageData* message : messages)
        people.GetOrAdd(message->senderId);
    people.Sort();
    LoadMissingUsers();

    // The facade files the messages and frees them; one the full ring refuses is ours.
    for (UserMessageData* message : messages)
        if (!client->GetReceivedMessages().Put(message))
            delete message;
    messages.clear();
    if (noticesCame)
        SendResponse(Response::ServiceMessages, -1);
}

} // namespace Vokeri
