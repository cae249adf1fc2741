/*
 * Runs a paced audio thread in place of a sound card. Start gives the client the format, then
 * launches Run, which for each block fills the microphone samples, passes the same buffer through
 * AudioProcess, tells the stages when the block began and queues the buffer for TakeSpeaker. While
 * it runs, the threads share atomics and the ring; the timing fields are plain, so read them once
 * Stop has joined the thread.
 */
#include "AudioLoop.h"

#include <algorithm>
#include <ctime>

namespace
{
constexpr size_t kSpeakerBlocks = 1024;
}

AudioLoop::AudioLoop(Vokeri::IClient& client, std::vector<float> microphone, TalkStages& stages)
    : client(client), microphone(std::move(microphone)), speaker(kSpeakerBlocks, kSpeakerBlocks), stages(stages)
{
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
    const int asked = micStarts.load();
    // The numbers are compared, not counted off: two starts asked within one block cause a single
    // restart from sample 0.
    if (asked != micPlaying)
    {
        micPlaying = asked;
        micAt = 0;
        micStartBlock = blocksRun;
    }
    if (micPlaying == 0 || micAt >= microphone.size())
        return;
    const size_t n = std::min<size_t>(kFrames, microphone.size() - micAt);
    std::copy(microphone.begin() + micAt, microphone.begin() + micAt + n, block);
    micAt += n;
    // Stores the number of the start that ended, so a newer request makes MicrophoneDone false
    // again.
    if (micAt >= microphone.size())
        micDone.store(micPlaying);
}

void AudioLoop::TakeSpeaker(const std::function<void(const Block&)>& sink)
{
    Block block;
    while (speaker.Get(block))
        sink(block);
}

double AudioLoop::MicrophoneStart() const
{
    return BlockStart(micStartBlock);
}

double AudioLoop::BlockStart(long block) const
{
    return block < 0 ? -1 : startSeconds + static_cast<double>(block) * kFrames / kRate;
}

// Absolute deadlines, so the blocks keep the real-time rate whatever each one costs.
void AudioLoop::Run()
{
    // 512 frames at 44100 Hz give 11609977 ns, less than a second, so one carry into tv_sec is
    // enough below.
    const long blockNanoseconds = 1000000000L * kFrames / kRate;
    timespec next;
    clock_gettime(CLOCK_MONOTONIC, &next);
    startSeconds = static_cast<double>(next.tv_sec) + next.tv_nsec * 1e-9;
    Block block;
    for (; running.load(); ++blocksRun)
    {
        FillMicrophone(block.data());
        client.AudioProcess(block.data(), kFrames);
        stages.AfterBlock(BlockStart(blocksRun));
        if (!speaker.Put(block))
            lostBlocks.fetch_add(1);
        next.tv_nsec += blockNanoseconds;
        if (next.tv_nsec >= 1000000000L)
        {
            next.tv_nsec -= 1000000000L;
            ++next.tv_sec;
        }
        clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, nullptr);
    }
}
