#pragma once

namespace Vokeri
{
// Codes on the command queue (facade to engine). While logged out the engine executes
// only LogIn and drops the rest; while logged in it drops LogIn.
namespace Command
{
enum : int
{
    LogIn = 1,             // value -1
    LogOut = 2,            // value -1
    JoinChannel = 3,       // value: channel number, already clamped into the session's range
    TalkStart = 4,         // value -1; starts only while the channel is free
    TalkEnd = 5,           // value -1
    FetchChannelImage = 6, // value -1; the channel's header picture
    SendSmiley = 7,        // value: smiley number
    RefreshChannel = 8,    // value -1; after the administration was saved
    SendPosition = 9,      // value -1; the own position text is stored first
    SendDoNotDisturb = 10, // value -1; the own flag is set first
    PostChannelPhoto = 11, // value -1; the photo path is stored first
    TalkYield = 12,        // value -1; asks the current talker to yield
};
}

// Codes on the response queue (engine to facade). Each becomes at most one delegate
// call in Client::Update, which ignores codes from Limit up.
namespace Response
{
enum : int
{
    LoggedIn = 1,
    LoggedOut = 2,
    LogInFailed = 3,    // no reply or an unexpected status
    LogInRefused = 4,   // wrong user name or password
    ChannelChanged = 5, // value: channel number
    TalkStarted = 6,    // the own talk
    TalkerTimedOut = 7, // 6 s without the other talker's audio; talking possible again
    TalkEnded = 8,      // the own talk
    ChannelFree = 9,
    OtherTalking = 10, // another user talks; talking is not possible
    PeopleChanged = 11,
    WebRequestStarted = 12, // put on the requesting thread
    WebRequestEnded = 13,   // put on the requesting thread
    PushDataStarted = 14,
    PushDataStopped = 15,   // 1 s after the last push traffic
    PushLinkConfirmed = 16, // first keep-alive answer after opening
    PushLinkClosed = 17,
    ChannelImageFetched = 18,
    ChannelInfoChanged = 19,
    SignalUpdated = 20,
    SessionError = 21,
    PushLinkError = 22,
    SmileyReceived = 23, // value: smiley number
    TalkAcknowledged = 24,
    ServiceMessages = 25,
    ChannelEventDue = 26,
    PositionChanged = 27,     // value: user id
    ChannelPhotoChanged = 28, // value: sender's user id
    TalkYieldAsked = 29,      // value: sender's user id
    GroupsReloaded = 30,
    ChannelFull = 31,
    Limit = 32,
};
}

// Codes on the to-audio queue (engine to the audio callback), value -1.
namespace ToAudio
{
enum : int
{
    FlushStreamOut = 1, // the received-audio ring
    FlushReplay = 2,    // the ring that keeps the last received talk
};
}
}
