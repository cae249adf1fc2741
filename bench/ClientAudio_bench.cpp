// The facade's audio path: one 512-frame block at 44100 Hz through AudioProcess in each
// state of a session, as a share of the block's real-time budget (11.6 ms).
#include "Figures.h"
#include "TempFolder.h"

#include "AudioBuffer.h"
#include "Client.h"
#include "CommunicationEngine.h"
#include "Manager.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace Vokeri;

constexpr int kRate = 44100;
constexpr int kBlock = 512;

// Serves every cue sound as a second of a quiet tone.
class ToneDelegate : public NullClientDelegate
{
public:
    int OnGetResourceSize(std::string&) override { return 2 * kRate; }
    bool OnLoadResource(std::string&, void* buffer, int size) override
    {
        auto* samples = static_cast<int16_t*>(buffer);
        for (int i = 0; i < size / 2; ++i)
            samples[i] = static_cast<int16_t>(3000 * std::sin(2 * M_PI * 660 * i / kRate));
        return true;
    }
};

enum State
{
    kIdle,
    kListening,
    kTalking,
    kTalkingFull, // talking with play-thru on and a cue playing
};

// A fresh facade in a private folder; the bench thread plays the audio thread and,
// between blocks, the engine and UI threads' parts (feeding stream out, draining stream in).
class Session
{
public:
    explicit Session(State state) : state(state)
    {
        setenv("VOKERI_NO_SECRET_SERVICE", "1", 1);
        Manager::ResetForTests();
        client.reset(new Client());
        client->GetClockKeeper().SetFallback(false);
        client->SetDelegate(&delegate);
        client->SetAudioInfo(kRate, kBlock);
        std::string on = state == kTalkingFull ? "1" : "0";
        client->WriteSetting("public.playthru", on);
        client->ApplyRuntimeSettings();
        received.assign(kReceivedChunk, 0.2f);
        if (state == kTalking || state == kTalkingFull)
            Manager::Get()->GetCE()->EnableSendAudio(true);
        microphone.resize(kBlock);
        for (int i = 0; i < kBlock; ++i)
            microphone[i] = 0.3f * static_cast<float>(std::sin(2 * M_PI * 440 * i / kRate));
    }

    ~Session()
    {
        client.reset();
        Manager::ResetForTests();
    }

    // What the other threads do between blocks, kept out of the measured block where it
    // costs more than a few copies.
    void Feed()
    {
        if (state == kListening && Manager::Get()->GetStreamOut()->GetAvailable() < kReceivedChunk / 2)
            Manager::Get()->GetStreamOut()->Put(received.data(), kReceivedChunk);
        if (state == kIdle || state == kListening)
            return;
        AudioBuffer& streamIn = *Manager::Get()->GetStreamIn();
        if (streamIn.GetAvailable() > 400000)
            streamIn.Flush();
        if (state == kTalkingFull && ++blocks % 40 == 0)
        {
            client->SendBreakEvent(1);
            int code, value;
            while (Manager::Get()->GetClientCommandQueue()->Get(code, value))
            {
            }
        }
    }

    void Block()
    {
        std::copy(microphone.begin(), microphone.end(), block);
        client->AudioProcess(block, kBlock);
        benchmark::DoNotOptimize(block[0]);
    }

private:
    static constexpr int kReceivedChunk = 40000;
    const State state;
    TempFolder folder{true}; // the XDG folders, before the facade
    ToneDelegate delegate;
    std::unique_ptr<Client> client;
    std::vector<float> received;
    std::vector<float> microphone;
    float block[kBlock];
    long blocks = 0;
};

void BM_AudioProcess(benchmark::State& state)
{
    Session session(static_cast<State>(state.range(0)));
    for (int i = 0; i < 200; ++i)
    {
        session.Feed();
        session.Block();
    }
    for (auto _ : state)
    {
        session.Feed();
        session.Block();
    }
}
BENCHMARK(BM_AudioProcess)->Arg(kIdle)->Arg(kListening)->Arg(kTalking)->Arg(kTalkingFull);
}

int main(int argc, char** argv)
{
    const auto times = RunBenchmarks(argc, argv);
    const double budgetNs = 1e9 * kBlock / kRate;
    const char* names[] = {"audio_idle_pct", "audio_listen_pct", "audio_talk_pct", "audio_talk_full_pct"};
    for (int state = kIdle; state <= kTalkingFull; ++state)
        PrintFigure(names[state], 100.0 * TimeOf(times, "BM_AudioProcess/" + std::to_string(state)) / budgetNs, "%");
    return 0;
}
