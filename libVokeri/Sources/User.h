#pragma once
#include "UserInfo.h"
#include "People.h"
#include "ServicesMask.h"
#include "Text.h"

#include <atomic>
#include <mutex>

namespace Vokeri
{

struct ChannelElement;
class ChannelsList;

// The signed-in user: identity and session from the log-in, the current channel, the
// own position text, and the cache of every person met.
//
// Threads: the engine thread writes the log-in fields and the current channel; the UI
// thread writes the position; both read everything. The fields below are guarded by
// the record's lock (the people cache has its own); texts and records are handed out
// as copies so that no reader holds a reference into a field the other thread writes.
class User
{
public:
    int GetUserID() const;
    void SetUserID(int id);
    Text GetSessionID() const;
    void SetSessionID(Text id);

    // Makes the channel's element current (created in the list when missing).
    ChannelElement* SetChannel(int number, ChannelsList& channels);
    // Null before the first SetChannel. Fields of the element are read under the
    // channel list's lock.
    ChannelElement* Channel() const;

    People& PeopleList();
    // The people entry of the own user id, created when missing.
    PeopleEntry* GetMe();

    UserInfo GetPrivateInfo() const;
    void SetPrivateInfo(const UserInfo& info);
    Text GetPosition() const;
    void SetPosition(const Text& text);
    ServicesMask GetServices() const;
    void SetServices(const ServicesMask& mask);
    int GetSocketOptions() const;
    void SetSocketOptions(int options);

private:
    mutable std::mutex mutex;
    // Written by the UI thread (position post), read by the engine thread.
    Text position;
    // Written by the engine thread at log-in, read by both threads.
    ServicesMask services;
    int socketOptions = 0;
    People people;
    // Written by whichever thread changes channel, read by both.
    std::atomic<ChannelElement*> channel{nullptr};
    Text sessionId;
    std::atomic<int> userId{0};
    UserInfo privateInfo;
};

} // namespace Vokeri
