/*
 * Each call takes the channel list's lock first and only then asks the user data for the current
 * channel, so the pointer is used entirely under that lock. Reads return copies, while ChangeUsers
 * hands its callback the live set, whose reference must not be kept afterwards.
 */
#include "CurrentChannel.h"

#include "ChannelElement.h"
#include "ChannelsList.h"
#include "Manager.h"
#include "User.h"

namespace Vokeri
{
int CurrentChannel::Number()
{
    Manager* manager = Manager::Get();
    auto guard = manager->GetChannelsList()->Lock();
    const ChannelElement* channel = manager->GetUserData()->Channel();
    return channel != nullptr ? channel->number : 0;
}

PeopleSet CurrentChannel::Users()
{
    Manager* manager = Manager::Get();
    auto guard = manager->GetChannelsList()->Lock();
    const ChannelElement* channel = manager->GetUserData()->Channel();
    return channel != nullptr ? channel->users : PeopleSet();
}

void CurrentChannel::ChangeUsers(const std::function<void(PeopleSet&)>& change)
{
    Manager* manager = Manager::Get();
    auto guard = manager->GetChannelsList()->Lock();
    if (ChannelElement* channel = manager->GetUserData()->Channel())
        change(channel->users);
}
} // namespace Vokeri
