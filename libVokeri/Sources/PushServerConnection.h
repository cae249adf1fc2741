#pragma once
#include "ClientMessages.h"
#include "ISocketDelegate.h"
#include "PushConnectionHost.h"
#include "PushEvents.h"
#include "PushFrame.h"
#include "Socket.h"

#include <cstdint>

namespace Vokeri
{

// The engine's link to the push server of the current channel: writes frames with their
// check word, checks and interprets every received frame, decodes received voice into
// stream out, and reports everything else as PushEvent codes on its own ring, which
// the engine step drains. Everything runs on the engine thread.
class PushServerConnection : public ISocketDelegate
{
public:
    explicit PushServerConnection(PushConnectionHost& host);
    virtual ~PushServerConnection();
    PushServerConnection(const PushServerConnection&) = delete;
    PushServerConnection& operator=(const PushServerConnection&) = delete;

    PushServerConnectionMessages* GetMessages() { return messages; }

    // Connects to the current channel's push address and port with the log-in's socket
    // options; the channel counts as free.
    void Open();
    // Puts response 17.
    void Close();
    // Seals and writes the frame; nothing while not open. A write that fails (or finds
    // no room) puts response 22.
    void Write(tTransmissionData& frame);
    // The other talker went silent: his next voice frame begins a talk again.
    void ResetFromTimeout();
    // Engine thread, once it took a talk's end: nobody talks any more.
    void ForgetTalker();
    void ReceivedGPSUpdate(const tTransmissionData& frame);
    void CheckUserListNode(const tTransmissionData& frame);
    void SwitchTalkEnable(bool enable, bool force, int talker);
    void NotifyDataRunning(bool running);

    bool IsOpen() const { return open; }
    bool IsChannelFree() const { return channelFree; }
    // Received frames dropped for a wrong check word since construction.
    uint64_t GetBadFrames() const { return badFrames; }

    // ISocketDelegate
    void OnRead(void* data, int length) override;
    void OnClosed() override;
    void OnOpened() override;
    void OnOpenFailed() override;
    void OnError() override;

private:
    void FreeChannel();
    void ReceiveAudio(const tTransmissionData& frame, bool fromMe);
    void ReceiveControl(const tTransmissionData& frame, bool fromMe);
    void ReceiveEndOfTalk(bool fromMe);
    void ReceiveKeepAliveAnswer(const tTransmissionData& frame);
    void Push(int code, int value = -1);
    void CloseSocket();

    PushConnectionHost& host;
    Socket socket;
    PushServerConnectionMessages* messages;
    bool channelFree = true; // no talk of another user is known to be in progress
    bool open = false;       // the socket reported open and was not closed since
    uint64_t badFrames = 0;
};

} // namespace Vokeri
