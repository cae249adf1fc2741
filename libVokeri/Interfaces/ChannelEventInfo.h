/*
 * Pairs the kind of a channel event with a user id; a fresh record holds None and 0.
 */
#pragma once

namespace Vokeri
{
// One due channel event, for OnChannelEvent.
struct ChannelEventInfo
{
    enum Kind : int
    {
        None = 0,
        Entered = 1,
        Left = 2,
        Talking = 3,
        Stop = 4,
        You = 5,
        Ringing = 6,
        LogOff = 7,
        DoNotDisturb = 8,
        Available = 9,
    };

    int kind = None;
    int userId = 0;
};
}
