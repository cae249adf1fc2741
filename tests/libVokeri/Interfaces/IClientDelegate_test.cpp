/*
 * Checks at compile time and at run time that one object can implement both delegate interfaces
 * and be called through either. The test class writes some callbacks to a text log, adds up audio
 * sample counts and serves one small built-in resource. The tests call it through interface
 * references, so each call goes through virtual dispatch as it would from a caller that knows only
 * the interface.
 */
#include "IClientAudioDelegate.h"
#include "IClientDelegate.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <type_traits>

namespace
{
// One object that is both the engine's delegate and its audio tap, the way the main
// panel and the recorder window are. It compiles only while every operation of both
// interfaces is overridden with its exact signature.
class BothDelegates : public Vokeri::IClientDelegate, public Vokeri::IClientAudioDelegate
{
public:
    void OnConnected() override { Note("connected"); }
    void OnDisconnected() override { Note("disconnected"); }
    void OnConnectFailed() override { Note("failed"); }
    void OnConnectWrongUsernameOrPassword() override { Note("refused"); }
    void OnAutoConnecting() override { Note("auto"); }
    // Arguments are written into the log, so one comparison checks the order of the calls and the
    // values passed.
    void OnChannelChanged(int channel) override { Note("channel " + std::to_string(channel)); }
    void OnTalkStarts() override {}
    void OnTalkEnds() override {}
    void OnTalkStartAck() override {}
    void OnTalkEnabled() override {}
    void OnTalkDisabled() override {}
    void OnChannelPeopleChanged() override {}
    void OnServerDataRunning(bool) override {}
    void OnChannelDataRunning(bool) override {}
    void OnChannelConnected(bool) override {}
    void OnServiceMessage() override {}
    // The size is asked for first so that the caller can provide the buffer; -1 stands for a name
    // that isn't known.
    int OnGetResourceSize(std::string& name) override { return name == "online.raw" ? 4 : -1; }
    // Name and size are both checked before anything is written, so a refused call leaves the
    // buffer as it was.
    bool OnLoadResource(std::string& name, void* buffer, int size) override
    {
        if (name != "online.raw" || size != 4)
            return false;
        // The second byte is zero, so the copy needs an explicit length; a string copy would stop
        // after the first byte.
        std::memcpy(buffer, "\x01\x00\xff\x7f", 4);
        return true;
    }
    // to_string writes six decimals, so 0.5 would be logged as "signal 0.500000".
    void OnSignal(float strength) override { Note("signal " + std::to_string(strength)); }
    void OnChannelInfoChanged() override {}
    void OnSessionError() override {}
    void OnChannelError() override {}
    void OnChannelFull() override {}
    void OnChannelEvent(Vokeri::ChannelEventInfo& event) override { Note("event " + std::to_string(event.kind)); }
    void OnReceivedGPSUpdate(int) override {}
    void OnReceivedPhotoUpdate(int) override {}
    void OnUserMessagesListUpdated() override {}
    void OnReceivedTalkYield(int) override {}
    void OnTalkEnabledByTimeout() override {}
    // The answer goes back through the reference, since the callback returns nothing.
    void OnReadCurrentGpsPosition(std::string& position) override { position = "46.5,6.6"; }
    void OnUpdateUiGpsPosition(std::string&) override {}

    // Adds up samples, not calls: two blocks of 256 count the same as one of 512.
    void OnAudioTransmitting(float*, int count) override { transmitted += count; }
    void OnAudioReceiving(float*, int count) override { received += count; }

    std::string log;
    int transmitted = 0;
    int received = 0;

private:
    // The semicolon ends each entry, so neighbouring entries can't run together in the log.
    void Note(const std::string& what) { log += what + ";"; }
};

// A pure virtual callback added to either interface and not overridden above stops the build here.
static_assert(!std::is_abstract<BothDelegates>::value, "every callback is implemented");
// The engine never deletes its delegates, so they cannot be deleted through the interfaces.
static_assert(!std::is_destructible<Vokeri::IClientDelegate>::value, "protected destructor");
static_assert(!std::is_destructible<Vokeri::IClientAudioDelegate>::value, "protected destructor");
}

TEST(IClientDelegate, OneObjectServesBothInterfaces)
{
    BothDelegates both;
    Vokeri::IClientDelegate& delegate = both;
    Vokeri::IClientAudioDelegate& tap = both;

    delegate.OnConnected();
    delegate.OnChannelChanged(1000);
    Vokeri::ChannelEventInfo event;
    event.kind = Vokeri::ChannelEventInfo::Entered;
    delegate.OnChannelEvent(event);
    // Entered has the value 1, hence "event 1"; the log also shows that the three calls arrived in
    // order.
    EXPECT_EQ(both.log, "connected;channel 1000;event 1;");

    float block[512] = {};
    tap.OnAudioTransmitting(block, 512);
    // A different count from the line above, so that mixing up the two directions would show in
    // the totals.
    tap.OnAudioReceiving(block, 256);
    EXPECT_EQ(both.transmitted, 512);
    EXPECT_EQ(both.received, 256);
}

TEST(IClientDelegate, ResourceCallbacksFillTheCallersBuffer)
{
    BothDelegates both;
    Vokeri::IClientDelegate& delegate = both;
    std::string online = "online.raw", missing = "zms.raw";

    ASSERT_EQ(delegate.OnGetResourceSize(online), 4);
    // Filled with 9s so that bytes the callback writes can be told from bytes it leaves alone.
    unsigned char buffer[4] = {9, 9, 9, 9};
    ASSERT_TRUE(delegate.OnLoadResource(online, buffer, 4));
    // Checking the last byte shows that the copy went past the zero byte and reached the end.
    EXPECT_EQ(buffer[3], 0x7f);

    // Callers may take zero or any negative size as "no such resource".
    EXPECT_LE(delegate.OnGetResourceSize(missing), 0);
    unsigned char untouched[4] = {9, 9, 9, 9};
    // The name is known here but the size 3 doesn't match 4, so the refusal comes from the size
    // check alone.
    EXPECT_FALSE(delegate.OnLoadResource(online, untouched, 3));
    EXPECT_EQ(untouched[0], 9);
}
