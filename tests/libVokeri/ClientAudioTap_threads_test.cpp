// The audio tap's hand-over: SetAudioDelegate returns only once the audio thread has
// left the tap it replaced, so the window that owned it may destroy it at once.
#include "ClientRig.h"

#include "IClientAudioDelegate.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace
{
using namespace ClientRig;

// A tap that sums what it hears in plain fields (a use after free or a missing
// hand-over shows as a sanitizer report) and can hold the audio thread inside its call.
class HoldingTap : public IClientAudioDelegate
{
public:
    void OnAudioTransmitting(float* samples, int count) override { Heard(samples, count); }
    void OnAudioReceiving(float* samples, int count) override { Heard(samples, count); }

    std::atomic<bool> hold{false};
    std::atomic<bool> inside{false};
    std::atomic<int> calls{0};
    double sum = 0; // audio thread while installed, then the remover
    int blocks = 0;

private:
    void Heard(const float* samples, int count)
    {
        inside = true;
        for (int i = 0; i < count; ++i)
            sum += samples[i];
        ++blocks;
        ++calls;
        while (hold.load())
            std::this_thread::yield();
        inside = false;
    }
};

class ClientAudioTapThreads : public ClientTest
{
protected:
    // An audio thread running blocks without pause, with the microphone sent (so the
    // tap hears every block).
    void StartAudio()
    {
        Sending(true);
        audio = std::thread([this] {
            std::vector<float> samples(kBlock);
            while (!stop.load())
            {
                std::fill(samples.begin(), samples.end(), 0.25f);
                client->AudioProcess(samples.data(), kBlock);
            }
        });
    }
    ~ClientAudioTapThreads() override
    {
        stop = true;
        if (audio.joinable())
            audio.join();
    }

    static void WaitFor(const std::atomic<bool>& flag)
    {
        while (!flag.load())
            std::this_thread::yield();
    }

    std::atomic<bool> stop{false};
    std::thread audio;
};

TEST_F(ClientAudioTapThreads, RemovalWaitsUntilTheAudioThreadLeavesTheTap)
{
    HoldingTap tap;
    tap.hold = true;
    client->SetAudioDelegate(&tap);
    StartAudio();
    WaitFor(tap.inside);

    std::atomic<bool> removed{false};
    std::thread ui([&] {
        client->SetAudioDelegate(nullptr);
        removed = true;
    });
    // The audio thread stays inside the tap: the removal must not return meanwhile.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(removed.load());
    tap.hold = false;
    ui.join();
    EXPECT_TRUE(removed.load());

    const int callsAtRemoval = tap.calls.load();
    EXPECT_FALSE(tap.inside.load());
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(tap.calls.load(), callsAtRemoval) << "the tap was called after its removal";
    EXPECT_GT(tap.blocks, 0);
}

// Taps installed, heard and destroyed over and over while blocks run without pause:
// none is touched after its removal (ASan and TSan watch the freed taps).
TEST_F(ClientAudioTapThreads, ATapDestroyedRightAfterItsRemovalIsNeverTouched)
{
    StartAudio();
    for (int round = 0; round < 300; ++round)
    {
        auto tap = std::make_unique<HoldingTap>();
        client->SetAudioDelegate(tap.get());
        while (tap->calls.load() < 2)
            std::this_thread::yield();
        client->SetAudioDelegate(nullptr);
        // Plain fields read after the removal: ordered after the audio thread's writes.
        ASSERT_GT(tap->blocks, 1);
        ASSERT_GT(tap->sum, 0.0);
    }
}
} // namespace
