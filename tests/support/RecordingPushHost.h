#pragma once
// Header only: the engine side of a push connection for tests, fuzzing and benchmarks,
// which link the engine themselves.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "AudioBuffer.h"
#include "AudioCodec.h"
#include "ChannelElement.h"
#include "ChannelsList.h"
#include "PushConnectionHost.h"
#include "User.h"

// Records every notice the push connection gives, and owns the objects it reads.
class RecordingPushHost : public Vokeri::PushConnectionHost
{
public:
    explicit RecordingPushHost(unsigned codecIndex = 8) : codec(Vokeri::AudioCodec::NewIndex(codecIndex))
    {
        streamOut.SetSampleRate(8000);
    }

    // The current channel's push server, and the own identity.
    void SetChannel(int number, const std::string& address, int port)
    {
        Vokeri::ChannelElement* channel = user.SetChannel(number, channels);
        auto guard = channels.Lock();
        channel->address = address;
        channel->port = port;
    }

    Vokeri::User& GetUserData() override { return user; }
    Vokeri::ChannelsList& GetChannelsList() override { return channels; }
    Vokeri::AudioBufferTrigStream* GetStreamOut() override { return withStream ? &streamOut : nullptr; }
    Vokeri::AudioCodec* GetAudioCodec() override { return codec.get(); }
    void SendResponse(int code, int value) override { responses.emplace_back(code, value); }
    void NotifyDataRunning() override { ++dataRunning; }
    void RestartTalkerTimeout() override { ++talkerRestarts; }
    void SetTalkingID(int id) override { talkingId = id; }

    int ResponsesWithCode(int code) const
    {
        int count = 0;
        for (const auto& response : responses)
            count += response.first == code;
        return count;
    }

    Vokeri::User user;
    Vokeri::ChannelsList channels;
    Vokeri::AudioBufferTrigStream streamOut;
    std::unique_ptr<Vokeri::AudioCodec> codec;
    bool withStream = true;
    std::vector<std::pair<int, int>> responses;
    int dataRunning = 0;
    int talkerRestarts = 0;
    int talkingId = 0;
};
