#pragma once

namespace Vokeri
{

// Codes on the push connection's own ring (PushServerConnectionMessages): socket and
// frame events, put and taken on the engine thread. Value -1 unless said otherwise.
namespace PushEvent
{
enum : int
{
    ReloadUsers = 1, // the server asks to reload the channel's user list
    TalkBegan = 2,   // value: the other talker's user id
    TalkEnded = 3,
    KeepAliveAnswer = 4,
    Opened = 5,
    OpenFailed = 6,
    ClosedByServer = 7,
    LinkError = 8, // a socket error, or a received frame with a wrong check
    Smiley = 9,    // value: smiley number
    Rejoin = 10,   // the server asks to join the channel again
    TalkAcknowledged = 11,
    PositionChanged = 12, // value: user id
    PhotoChanged = 13,    // value: user id
    UserEntered = 14,     // value: user id, extra: details stamp
    UserLeft = 15,        // value: user id, extra: details stamp
    MessagesWaiting = 16, // value: the flag
    TalkYieldAsked = 17,  // value: user id
};
}

} // namespace Vokeri
