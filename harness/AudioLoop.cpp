#include "AudioLoop.h"

#include <algorithm>
#include <ctime>

AudioLoop::AudioLoop(Vokeri::IClient& client, std::vector<float> microphone, double seconds)
    : client(client), microphone(std::move(microphone))
{
    speaker.reserve(static_cast<size_t>(seconds * kRate) + 4 * kRate);
}

AudioLoop::~AudioLoop()
{
    Stop();
}

void AudioLoop::Start()
{
    client.SetAudioInfo(kRate, kFrames);
    running = true;
    thread = std::thread(&AudioLoop::Run, this);
}

void AudioLoop::Stop()
{
    running = false;
    if (thread.joinable())
        thread.join();
}

void AudioLoop::FillMicrophone(float* block)
{
    std::fill(block, block + kFrames, 0.0f);
    if (!micStarted.load() || micAt >= microphone.size())
        return;
    const size_t n = std::min<size_t>(kFrames, microphone.size() - micAt);
    std::copy(microphone.begin() + micAt, microphone.begin() + micAt + n, block);
    micAt += n;
    if (micAt >= microphone.size())
        micDone = true;
}

// Absolute deadlines, so the blocks keep the real-time rate whatever each one costs.
void AudioLoop::Run()
{
    const long blockNanoseconds = 1000000000L * kFrames / kRate;
    timespec next;
    clock_gettime(CLOCK_MONOTONIC, &next);
    float block[kFrames];
    while (running.load())
    {
        FillMicrophone(block);
        client.AudioProcess(block, kFrames);
        if (speaker.size() + kFrames <= speaker.capacity())
            speaker.insert(speaker.end(), block, block + kFrames);
        next.tv_nsec += blockNanoseconds;
        if (next.tv_nsec >= 1000000000L)
        {
            next.tv_nsec -= 1000000000L;
            ++next.tv_sec;
        }
        clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, nullptr);
    }
}
