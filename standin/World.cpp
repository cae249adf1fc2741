/*
 * Looks up and changes the accounts, sessions and channels that requests work on, all held in maps
 * keyed by id or number. The pointers and references handed out point into those maps, so they
 * survive other insertions but not the erasure of their own entry. Nothing here locks; callers
 * must already hold the mutex. A session and its channel refer to each other by number and user
 * id, so joining and closing both go through LeaveChannel.
 */
#include "World.h"

#include <algorithm>
#include <cstdio>
#include <random>

Account* World::FindAccount(int id)
{
    auto found = accounts.find(id);
    return found == accounts.end() ? nullptr : &found->second;
}

Account* World::FindAccountByName(const std::string& name)
{
    // Guests are skipped, so a guest's name never matches here.
    for (auto& entry : accounts)
        if (!entry.second.guest && entry.second.name == name)
            return &entry.second;
    return nullptr;
}

Session* World::FindSession(const std::string& id)
{
    if (id.empty())
        return nullptr;
    auto found = sessions.find(id);
    return found == sessions.end() ? nullptr : &found->second;
}

Channel* World::FindChannel(int number)
{
    auto found = channels.find(number);
    return found == channels.end() ? nullptr : &found->second;
}

bool World::StorePicture(int kind, int id, const std::string& bytes)
{
    int* stamp = nullptr;
    if (kind == 2)
    {
        Account* account = FindAccount(id);
        stamp = account ? &account->pictureStamp : nullptr;
    }
    else if (kind >= 0 && kind < 5)
    {
        Channel* channel = FindChannel(id);
        stamp = channel ? &channel->pictureStamps[static_cast<size_t>(kind)] : nullptr;
    }
    // Checked before storing, so a refused upload leaves neither bytes nor a changed stamp.
    if (!stamp)
        return false;
    pictures[{kind, id}] = bytes;
    ++*stamp;
    return true;
}

std::pair<int, int> World::ChannelRange() const
{
    int low = kUsualLowestChannel, high = kUsualHighestChannel;
    if (!channels.empty())
    {
        // The map is ordered by number, so its ends are the extremes: channels 2000 and 4242 alone
        // give 100 to 4242.
        low = std::min(low, channels.begin()->first);
        high = std::max(high, channels.rbegin()->first);
    }
    return {channelLow ? channelLow : low, channelHigh ? channelHigh : high};
}

int World::NextAccountId() const
{
    // Gaps are not filled: ids 1 and 5 give 6.
    return accounts.empty() ? 1 : accounts.rbegin()->first + 1;
}

Session& World::OpenSession(int userId)
{
    static std::mt19937_64 random{std::random_device{}()};
    char id[40];
    // The counter keeps ids distinct even if the random part repeats, until it wraps; 24 digits
    // and the terminator fit.
    std::snprintf(id, sizeof id, "%016llX%08X", static_cast<unsigned long long>(random()), ++sessionCounter);
    Session& session = sessions[id];
    session.id = id;
    session.userId = userId;
    return session;
}

void World::CloseSession(const std::string& id)
{
    Session* session = FindSession(id);
    if (!session)
        return;
    // Must precede the erasures, as it reads the session's channel and user id.
    LeaveChannel(*session);
    const Account* account = FindAccount(session->userId);
    if (account && account->guest)
        accounts.erase(account->id);
    sessions.erase(id);
}

void World::MoveTo(Session& session, Channel& channel)
{
    LeaveChannel(session);
    // A user with several sessions is listed once.
    if (std::find(channel.present.begin(), channel.present.end(), session.userId) == channel.present.end())
        channel.present.push_back(session.userId);
    session.channel = channel.number;
    if (Account* account = FindAccount(session.userId))
        account->lastChannel = channel.number;
}

Channel* World::ChannelForJoin(int number)
{
    // Tested first because indexing the map would create the record.
    if (number < 1 || number > kHighestChannel)
        return nullptr;
    Channel& channel = channels[number];
    channel.number = number;
    return &channel;
}

void World::LeaveChannel(Session& session)
{
    Channel* channel = FindChannel(session.channel);
    if (!channel)
        return;
    auto& present = channel->present;
    present.erase(std::remove(present.begin(), present.end(), session.userId), present.end());
}

long World::AdminNumber(const Channel& channel, const std::string& name)
{
    auto found = channel.admin.numbers.find(name);
    return found == channel.admin.numbers.end() ? 0 : found->second;
}
