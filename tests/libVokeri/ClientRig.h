#pragma once
// The facade under test: a fresh registry and facade in a private folder, a recording
// delegate, the audio clock driven by the test (the monotonic fallback off) and the
// device opened at 44100 Hz with 512-frame blocks. No engine thread runs: the test
// reads the command queue and feeds the response queue itself.
#include "Client.h"

#include "CommunicationEngine.h"
#include "Manager.h"
#include "MessageCodes.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace ClientRig
{
using namespace Vokeri;

constexpr int kRate = 44100;
constexpr int kBlock = 512;

// Records every delegate call as one word (with its argument when it has one).
class RecordingDelegate : public IClientDelegate
{
public:
    std::vector<std::string> calls;
    void Note(const std::string& call) { calls.push_back(call); }
    std::string Take()
    {
        std::string all;
        for (const auto& call : calls)
            all += (all.empty() ? "" : " ") + call;
        calls.clear();
        return all;
    }

    void OnConnected() override { Note("Connected"); }
    void OnDisconnected() override { Note("Disconnected"); }
    void OnConnectFailed() override { Note("ConnectFailed"); }
    void OnConnectWrongUsernameOrPassword() override { Note("WrongPassword"); }
    void OnAutoConnecting() override { Note("AutoConnecting"); }
    void OnChannelChanged(int channel) override { Note("ChannelChanged:" + std::to_string(channel)); }
    void OnTalkStarts() override { Note("TalkStarts"); }
    void OnTalkEnds() override { Note("TalkEnds"); }
    void OnTalkStartAck() override { Note("TalkStartAck"); }
    void OnTalkEnabled() override { Note("TalkEnabled"); }
    void OnTalkDisabled() override { Note("TalkDisabled"); }
    void OnChannelPeopleChanged() override { Note("PeopleChanged"); }
    void OnServerDataRunning(bool running) override { Note(running ? "ServerData:1" : "ServerData:0"); }
    void OnChannelDataRunning(bool running) override { Note(running ? "ChannelData:1" : "ChannelData:0"); }
    void OnChannelConnected(bool connected) override { Note(connected ? "ChannelConnected:1" : "ChannelConnected:0"); }
    void OnServiceMessage() override { Note("ServiceMessage"); }
    int OnGetResourceSize(std::string& name) override { return name == "smile_03.raw" ? 2 * 441 : -1; }
    bool OnLoadResource(std::string&, void* buffer, int size) override
    {
        auto* samples = static_cast<int16_t*>(buffer);
        for (int i = 0; i < size / 2; ++i)
            samples[i] = 16000;
        return true;
    }
    void OnSignal(float strength) override { Note("Signal:" + std::to_string(strength).substr(0, 4)); }
    void OnChannelInfoChanged() override { Note("ChannelInfoChanged"); }
    void OnSessionError() override { Note("SessionError"); }
    void OnChannelError() override { Note("ChannelError"); }
    void OnChannelFull() override { Note("ChannelFull"); }
    void OnChannelEvent(ChannelEventInfo& event) override
    {
        Note("ChannelEvent:" + std::to_string(event.kind) + ":" + std::to_string(event.userId));
    }
    void OnReceivedGPSUpdate(int user) override { Note("GPS:" + std::to_string(user)); }
    void OnReceivedPhotoUpdate(int user) override { Note("Photo:" + std::to_string(user)); }
    void OnUserMessagesListUpdated() override { Note("MessagesUpdated"); }
    void OnReceivedTalkYield(int user) override { Note("Yield:" + std::to_string(user)); }
    void OnTalkEnabledByTimeout() override { Note("TalkEnabledByTimeout"); }
    void OnReadCurrentGpsPosition(std::string&) override { Note("ReadPosition"); }
    void OnUpdateUiGpsPosition(std::string&) override { Note("PositionSent"); }
};

// A fresh facade over a fresh registry in a private folder, with the audio clock
// driven by the test (the monotonic fallback off).
class ClientTest : public testing::Test
{
protected:
    ClientTest() : folder(true)
    {
        setenv("VOKERI_NO_SECRET_SERVICE", "1", 1);
        Manager::ResetForTests();
        client.reset(new Client());
        client->GetClockKeeper().SetFallback(false);
        client->SetDelegate(&delegate);
        client->SetAudioInfo(kRate, kBlock);
        commands = Manager::Get()->GetClientCommandQueue();
        responses = Manager::Get()->GetClientResponseQueue();
        block.assign(kBlock, 0.0f);
    }
    ~ClientTest() override
    {
        client.reset();
        unsetenv("VOKERI_NO_SECRET_SERVICE");
    }

    // Every command queued since the last call, as "code:value".
    std::string Commands()
    {
        std::string all;
        int code, value;
        while (commands->Get(code, value))
            all += (all.empty() ? "" : " ") + std::to_string(code) + ":" + std::to_string(value);
        return all;
    }

    void Respond(int code, int value = -1) { responses->Put(code, value); }
    std::string Pump(int code, int value = -1)
    {
        Respond(code, value);
        client->Update();
        return delegate.Take();
    }

    // Runs audio blocks of silence for `seconds` of audio clock.
    void RunAudio(double seconds)
    {
        for (double t = 0; t < seconds; t += static_cast<double>(kBlock) / kRate)
        {
            std::fill(block.begin(), block.end(), 0.0f);
            client->AudioProcess(block.data(), kBlock);
        }
    }

    // One block with every microphone sample at `microphone`; the loudest sample the
    // speaker got back.
    float RunBlock(float microphone)
    {
        std::fill(block.begin(), block.end(), microphone);
        client->AudioProcess(block.data(), kBlock);
        float loudest = 0.0f;
        for (float sample : block)
            loudest = std::max(loudest, std::abs(sample));
        return loudest;
    }

    // The engine's has-to-send flag, as a talk start and end set it.
    void Sending(bool on) { Manager::Get()->GetCE()->EnableSendAudio(on); }

    void Set(const char* key, const char* value)
    {
        std::string text = value;
        client->WriteSetting(key, text);
        client->ApplyRuntimeSettings();
    }

    TempFolder folder;
    RecordingDelegate delegate;
    std::unique_ptr<Client> client;
    RequestMessages* commands;
    ResponseMessages* responses;
    std::vector<float> block;
};
}
