// The facade's private messages and invitations: sending through the outgoing ring to
// the engine thread, and the history the user reads (UI thread only). Message times
// are kept on the server's clock: time() minus the server time delta.
#include "Client.h"

#include "Documents.h"
#include "Manager.h"
#include "MessageAge.h"

#include <ctime>
#include <memory>

namespace Vokeri
{
namespace
{
std::unique_ptr<UserMessageData> NewMessage(int sender, int delta, int kind, const std::string& text)
{
    std::unique_ptr<UserMessageData> message(new UserMessageData());
    message->senderId = sender;
    message->time = static_cast<int>(std::time(nullptr)) - delta;
    message->kind = kind;
    message->text = text;
    return message;
}
}

void Client::SendUserMessage(std::string& text, int user)
{
    std::unique_ptr<UserMessageData> message = NewMessage(GetUserID(), serverTimeDelta, UserMessageData::Message, text);
    message->userId = user;
    QueueForSending(std::move(message));
}

void Client::SendGroupMessage(std::string& text, int group)
{
    std::unique_ptr<UserMessageData> message = NewMessage(GetUserID(), serverTimeDelta, UserMessageData::Message, text);
    message->groupId = group;
    QueueForSending(std::move(message));
}

void Client::SendUserInvitation(int user)
{
    std::unique_ptr<UserMessageData> message =
        NewMessage(GetUserID(), serverTimeDelta, UserMessageData::Invitation, "");
    message->userId = user;
    QueueForSending(std::move(message));
}

void Client::SendGroupInvitation(int group)
{
    std::unique_ptr<UserMessageData> message =
        NewMessage(GetUserID(), serverTimeDelta, UserMessageData::Invitation, "");
    message->groupId = group;
    QueueForSending(std::move(message));
}

// Only a message the engine thread will send enters the history: when the ring is full
// (9 messages waiting) it is dropped, stays out of the history, and the delegate hears
// of it as a session error.
void Client::QueueForSending(std::unique_ptr<UserMessageData> message)
{
    std::unique_ptr<UserMessageData> copy(new UserMessageData(*message));
    copy->read = true;
    if (copy->kind == UserMessageData::Invitation)
        copy->text = "Invite to channel";
    if (!outgoingMessages.Put(message.get()))
    {
        delegate->OnSessionError();
        return;
    }
    message.release(); // the engine thread owns it now
    messageHistory.push_back(copy.release());
    delegate->OnUserMessagesListUpdated();
    messageHistory.Save(*manager->GetDocuments());
}

int Client::UserMessagesListCount()
{
    return static_cast<int>(messageHistory.size());
}

int Client::UserMessagesListUnreadCount()
{
    return messageHistory.GetUnread();
}

bool Client::UserMessagesListRead(int index, UserMessageData& out)
{
    if (index < 0 || index >= UserMessagesListCount())
        return false;
    const UserMessageData& stored = *messageHistory[static_cast<size_t>(index)];
    out = stored;
    out.timeText = MessageAge::Text(static_cast<std::time_t>(stored.time) + serverTimeDelta, std::time(nullptr));
    return true;
}

void Client::UserMessagesListWasRead(int index)
{
    if (index < 0 || index >= UserMessagesListCount())
        return;
    UserMessageData& stored = *messageHistory[static_cast<size_t>(index)];
    if (stored.read)
        return;
    stored.read = true;
    messageHistory.Save(*manager->GetDocuments());
}

void Client::UserMessagesListAllWereRead()
{
    for (UserMessageData* message : messageHistory)
        message->read = true;
    messageHistory.Save(*manager->GetDocuments());
}

void Client::UserMessagesListClear()
{
    messageHistory.EraseAll();
    messageHistory.Save(*manager->GetDocuments());
    delegate->OnUserMessagesListUpdated();
}
}
