#pragma once
#include "ChannelEvent.h"
#include "ClientMessages.h"
#include "ChannelEventInfo.h"
#include "PeopleSet.h"
#include "someTimer.h"
#include "someVector.h"

namespace Vokeri
{

class User;

// The notices of the joined channel (someone enters, leaves, talks, stops; the own
// presence), handed to the facade one at a time, each one second of audio clock after it
// reached the head of the queue, talk notices first. After a join or a change of the
// people present, once the queue has drained, every other present user is announced as
// available and then the user himself.
//
// Engine thread only. The delivered notice is written into the facade's record on the
// engine thread and read on the UI thread when it handles response 26.
class ChannelEvents
{
public:
    ChannelEvents(User& user, ResponseMessages& responses, ChannelEventInfo& delivered);

    // Binds the timer to the facade's audio clock (seconds of processed sound).
    void Setup(const AudioClock* audioClock);
    void Add(int user, int kind);
    void AddYou();
    void ChannelChanged(PeopleSet& now);
    void EnterInChannelWith(PeopleSet& now);
    void CheckNext();
    void Clear();

private:
    static int PriorityOf(int kind);
    void RemoveKind(int kind);
    void RemoveUser(int user);
    bool IsQueued(int user, int kind) const;
    void Insert(ChannelEvent* notice);
    void Deliver(const ChannelEvent& notice);
    void Announce();
    void Erase(size_t index);

    User& user;
    ResponseMessages& responses;
    ChannelEventInfo& delivered;
    someVector<ChannelEvent*> queue; // ascending priority, equal ones in the order of adding
    PeopleSet present;
    someTimer timer;
    // The head when CheckNext last started the timer; cleared when that notice is deleted,
    // so a later notice at the same address never passes for it.
    ChannelEvent* current = nullptr;
    bool announce = false;
};

} // namespace Vokeri
