/*
 * Shares the log-in state between threads in two ways: texts, records and the socket options are
 * copied in and out under the mutex, while the user id and the channel pointer are atomics read
 * without it. Each call is whole by itself, but two calls in a row may see values from before and
 * after a change.
 */
#include "User.h"

#include "ChannelsList.h"

namespace Vokeri
{

int User::GetUserID() const
{
    return userId.load();
}

void User::SetUserID(int id)
{
    userId.store(id);
}

Text User::GetSessionID() const
{
    std::lock_guard<std::mutex> guard(mutex);
    return sessionId;
}

void User::SetSessionID(Text id)
{
    std::lock_guard<std::mutex> guard(mutex);
    sessionId = id;
}

ChannelElement* User::SetChannel(int number, ChannelsList& channels)
{
    // The element exists in the list before the pointer is published, so Channel cannot return one
    // still being added.
    ChannelElement* element = channels.GetOrAdd(number);
    channel.store(element);
    return element;
}

ChannelElement* User::Channel() const
{
    return channel.load();
}

People& User::PeopleList()
{
    return people;
}

PeopleEntry* User::GetMe()
{
    // Uses the id of this moment; before SetUserID that is 0, and the entry returned is the one
    // for id 0.
    return people.GetOrAdd(GetUserID());
}

UserInfo User::GetPrivateInfo() const
{
    std::lock_guard<std::mutex> guard(mutex);
    return privateInfo;
}

void User::SetPrivateInfo(const UserInfo& info)
{
    std::lock_guard<std::mutex> guard(mutex);
    privateInfo = info;
}

Text User::GetPosition() const
{
    std::lock_guard<std::mutex> guard(mutex);
    return position;
}

void User::SetPosition(const Text& text)
{
    std::lock_guard<std::mutex> guard(mutex);
    position = text;
}

ServicesMask User::GetServices() const
{
    std::lock_guard<std::mutex> guard(mutex);
    return services;
}

void User::SetServices(const ServicesMask& mask)
{
    std::lock_guard<std::mutex> guard(mutex);
    services = mask;
}

int User::GetSocketOptions() const
{
    // Even a plain int needs the lock, since reading it during a write from another thread would
    // be a data race.
    std::lock_guard<std::mutex> guard(mutex);
    return socketOptions;
}

void User::SetSocketOptions(int options)
{
    std::lock_guard<std::mutex> guard(mutex);
    socketOptions = options;
}

} // namespace Vokeri
