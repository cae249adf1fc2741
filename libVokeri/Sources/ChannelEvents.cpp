/*
 * Queues channel notices by priority and hands them over one at a time. Add removes notices that a
 * new one replaces and inserts it in order; CheckNext, called repeatedly, times the notice at the
 * head and delivers it once its second has passed. The pointer current ties the timer to one head,
 * so a change of head restarts the wait. Joins and people changes set a flag that CheckNext acts
 * on once the queue is empty.
 */
#include "ChannelEvents.h"

#include "MessageCodes.h"
#include "User.h"

namespace Vokeri
{

namespace
{
const double kNoticeSeconds = 1.0;

bool Contains(const PeopleSet& set, int id)
{
    for (int member : set)
        if (member == id)
            return true;
    return false;
}
} // namespace

ChannelEvents::ChannelEvents(User& user, ResponseMessages& responses, ChannelEventInfo& delivered)
    : user(user), responses(responses), delivered(delivered)
{
}

void ChannelEvents::Setup(const AudioClock* audioClock)
{
    timer.SetTimeReference(audioClock);
}

int ChannelEvents::PriorityOf(int kind)
{
    // Indexed by ChannelEventInfo::Kind, None to Available.
    static const int kPriorities[] = {4, 2, 2, 0, 2, 4, 0, 3, 3, 3};
    if (kind < ChannelEventInfo::None || kind > ChannelEventInfo::Available)
        return 2;
    return kPriorities[kind];
}

void ChannelEvents::Erase(size_t index)
{
    if (queue[index] == current)
        current = nullptr;
    delete queue[index];
    queue.erase(queue.begin() + static_cast<long>(index));
}

void ChannelEvents::RemoveKind(int kind)
{
    // Backwards, because Erase moves the later notices down one place; going forward would skip
    // the one after each removal.
    for (size_t i = queue.size(); i-- > 0;)
        if (queue[i]->kind == kind)
            Erase(i);
}

void ChannelEvents::RemoveUser(int userId)
{
    for (size_t i = queue.size(); i-- > 0;)
        if (queue[i]->userId == userId)
            Erase(i);
}

bool ChannelEvents::IsQueued(int userId, int kind) const
{
    for (const ChannelEvent* notice : queue)
        if (notice->userId == userId && notice->kind == kind)
            return true;
    return false;
}

void ChannelEvents::Insert(ChannelEvent* notice)
{
    // Behind every notice of the same or a smaller priority: a stable insertion.
    size_t at = queue.size();
    // Adding priority 2 to 0, 2, 3 steps over the 3 only and gives 0, 2, 2, 3, with the new notice
    // third.
    while (at > 0 && queue[at - 1]->priority > notice->priority)
        --at;
    queue.insert(queue.begin() + static_cast<long>(at), notice);
}

void ChannelEvents::Add(int userId, int kind)
{
    // The removals come before the duplicate check, so a repeated talk or stop takes a fresh place
    // instead of being dropped, and at most one of each is queued.
    if (kind == ChannelEventInfo::Talking)
        RemoveKind(ChannelEventInfo::Talking);
    if (kind == ChannelEventInfo::Stop)
    {
        RemoveKind(ChannelEventInfo::Stop);
        RemoveKind(ChannelEventInfo::Talking);
    }
    if (kind == ChannelEventInfo::Left)
        RemoveUser(userId);
    if (IsQueued(userId, kind))
        return;
    Insert(new ChannelEvent{kind, userId, PriorityOf(kind)});
    if (!timer.IsRunning())
        timer.Start(kNoticeSeconds);
}

void ChannelEvents::AddYou()
{
    Add(user.GetUserID(), ChannelEventInfo::You);
}

void ChannelEvents::ChannelChanged(PeopleSet& now)
{
    // Compared with the old set before it is replaced: going from {1, 2} to {2, 3} adds Left for
    // 1, then Entered for 3.
    for (int id : present)
        if (!Contains(now, id))
            Add(id, ChannelEventInfo::Left);
    for (int id : now)
        if (!Contains(present, id))
            Add(id, ChannelEventInfo::Entered);
    present = now;
    announce = true;
}

void ChannelEvents::EnterInChannelWith(PeopleSet& now)
{
    Clear();
    present = now;
    announce = true;
}

void ChannelEvents::Deliver(const ChannelEvent& notice)
{
    delivered.kind = notice.kind;
    delivered.userId = notice.userId;
    responses.Put(Response::ChannelEventDue, -1);
}

void ChannelEvents::Announce()
{
    if (!announce)
        return;
    announce = false;
    const int own = user.GetUserID();
    if (present.size() > 1)
        for (int id : present)
            if (id != own)
                Add(id, ChannelEventInfo::Available);
    Add(own, ChannelEventInfo::You);
}

void ChannelEvents::CheckNext()
{
    while (!queue.empty())
    {
        ChannelEvent* head = queue.front();
        // A new head only starts its second here, so a later call delivers it. A notice overtaken
        // by one of smaller priority waits a full second again when it returns to the head.
        if (head != current)
        {
            current = head;
            timer.Start(kNoticeSeconds);
            return;
        }
        if (!timer.Elapsed())
            return;
        Deliver(*head);
        // A talking notice stays at the head until a talk, stop or departure removes it.
        if (head->kind == ChannelEventInfo::Talking)
            return;
        Erase(0);
    }
    current = nullptr;
    Announce();
}

void ChannelEvents::Clear()
{
    // The people present and the announce flag are left alone, so an announcement already due
    // still follows.
    current = nullptr;
    queue.EraseAll();
}

} // namespace Vokeri
