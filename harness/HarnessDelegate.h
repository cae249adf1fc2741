#pragma once
#include "IClientAudioDelegate.h"
#include "IClientDelegate.h"

#include <atomic>
#include <string>

// The harness's host side of the engine: prints every delegate call as one line,
// serves the cue sounds from a folder of raw files, and counts what it saw for the
// closing report. Delegate calls come on the harness's UI thread (the resource
// callbacks on the thread that opens the sound stream); the audio tap runs on the
// audio thread and only counts.
class HarnessDelegate : public Vokeri::IClientDelegate, public Vokeri::IClientAudioDelegate
{
public:
    struct Tally
    {
        bool loggedIn = false;
        bool logInRefused = false; // wrong user name or password
        int channel = 0;
        bool channelConnected = false;
        bool talkStarted = false;
        bool talkAcknowledged = false;
        bool talkEnded = false;
    };

    HarnessDelegate(std::string name, std::string soundFolder);

    const Tally& Seen() const { return tally; }
    // Audio-thread counts, at the device rate.
    long SentSamples() const { return sentSamples.load(); }
    long ReceivedSamples() const { return receivedSamples.load(); }
    long HeardSamples() const { return heardSamples.load(); }

    void OnConnected() override;
    void OnDisconnected() override;
    void OnConnectFailed() override;
    void OnConnectWrongUsernameOrPassword() override;
    void OnAutoConnecting() override;
    void OnChannelChanged(int channel) override;
    void OnTalkStarts() override;
    void OnTalkEnds() override;
    void OnTalkStartAck() override;
    void OnTalkEnabled() override;
    void OnTalkDisabled() override;
    void OnChannelPeopleChanged() override;
    void OnServerDataRunning(bool running) override;
    void OnChannelDataRunning(bool running) override;
    void OnChannelConnected(bool connected) override;
    void OnServiceMessage() override;
    int OnGetResourceSize(std::string& name) override;
    bool OnLoadResource(std::string& name, void* buffer, int size) override;
    void OnSignal(float strength) override;
    void OnChannelInfoChanged() override;
    void OnSessionError() override;
    void OnChannelError() override;
    void OnChannelFull() override;
    void OnChannelEvent(Vokeri::ChannelEventInfo& event) override;
    void OnReceivedGPSUpdate(int user) override;
    void OnReceivedPhotoUpdate(int user) override;
    void OnUserMessagesListUpdated() override;
    void OnReceivedTalkYield(int user) override;
    void OnTalkEnabledByTimeout() override;
    void OnReadCurrentGpsPosition(std::string& position) override;
    void OnUpdateUiGpsPosition(std::string& position) override;

    void OnAudioTransmitting(float* samples, int count) override;
    void OnAudioReceiving(float* samples, int count) override;

private:
    void Say(const char* format, ...) __attribute__((format(printf, 2, 3)));
    bool ReadSound(const std::string& name, std::string& bytes) const;

    const std::string name;
    const std::string soundFolder;
    Tally tally;                          // UI thread
    std::atomic<long> sentSamples{0};     // written by the audio thread
    std::atomic<long> receivedSamples{0}; // written by the audio thread
    std::atomic<long> heardSamples{0};    // written by the audio thread: received, not silent
};
