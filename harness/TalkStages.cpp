/*
 * Dates the stages of a talk by comparing the running read and write counts of two audio buffers.
 * The audio thread, the engine thread and the watcher each record their own stages, so no slot of
 * `at` has two writers. Reach keeps the first time only.
 */
#include "TalkStages.h"

#include "AudioBuffer.h"
#include "CommunicationEngine.h"
#include "Manager.h"

#include <chrono>
#include <ctime>

namespace
{
constexpr auto kWatchPeriod = std::chrono::microseconds(250);
constexpr int64_t kPreload = Vokeri::AudioBufferTrigStream::kPreload;
}

TalkStages::TalkStages()
    : streamIn(*Vokeri::Manager::Get()->GetStreamIn()), streamOut(*Vokeri::Manager::Get()->GetStreamOut()),
      engine(*Vokeri::Manager::Get()->GetCE())
{
}

TalkStages::~TalkStages()
{
    Stop();
}

void TalkStages::AfterBlock(double blockStart)
{
    Reach(RisingEdge, streamIn.GetAbsWritten() > 0, blockStart);
    const int64_t read = streamOut.GetAbsRead();
    // Must come before Reach marks Playing. The count from before the block is used because this
    // block has already read: with 4800 written and 480 just read from 0, the depth is 4800.
    if (at[Playing] < 0 && read > 0)
        depthAtPlaying = streamOut.GetAbsWritten() - readBeforeBlock;
    Reach(Playing, read > 0, blockStart);
    readBeforeBlock = read;
}

// Only the engine thread reads stream in, so what a step read is what it encoded.
void TalkStages::AfterStep(double stepStart)
{
    Reach(PressTaken, engine.HasToSendAudio(), stepStart);
    const int64_t read = streamIn.GetAbsRead();
    const bool sent = read > readAfterLastStep;
    Reach(SendingResumed, sent && pausedAfterFirst, stepStart);
    // Steps that send, send nothing and send again set this at the second, so the third is
    // SendingResumed.
    pausedAfterFirst = pausedAfterFirst || (at[FirstSent] >= 0 && !sent);
    Reach(FirstSent, sent, stepStart);
    Reach(PreloadSent, read > kPreload, stepStart);
    readAfterLastStep = read;
}

void TalkStages::Start()
{
    // Assigning to a thread that is still joinable would end the program.
    if (watcher.joinable())
        return;
    watching = true;
    watcher = std::thread(&TalkStages::Watch, this);
}

void TalkStages::Stop()
{
    watching = false;
    if (watcher.joinable())
        watcher.join();
}

void TalkStages::Watch()
{
    // This thread alone writes that slot while watching, so it can read it without a lock.
    while (watching.load() && at[PreloadReceived] < 0)
    {
        const int64_t written = streamOut.GetAbsWritten();
        const double now = Now();
        Reach(FirstReceived, written > 0, now);
        Reach(PreloadReceived, written > kPreload, now);
        std::this_thread::sleep_for(kWatchPeriod);
    }
}

void TalkStages::Reach(Stage stage, bool now, double when)
{
    if (now && at[stage] < 0)
        at[stage] = when;
}

const char* TalkStages::Name(Stage stage)
{
    static const char* const names[kStages] = {"press-taken",  "rising-edge",    "first-sent",       "sending-resumed",
                                               "preload-sent", "first-received", "preload-received", "playing"};
    return names[stage];
}

double TalkStages::Now()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + now.tv_nsec * 1e-9;
}
