// The files are written by WaveWriter (its layout is at the top of WaveWriter.cpp).
#include "Audio/RecorderHandler.h"

#include <algorithm>
#include <cstdio>

namespace VokeriApplication
{
namespace
{

// Names tried past the counter before Record gives up.
constexpr int kMaxNameTries = 100000;

}

RecorderHandler::RecorderHandler() : basePath("recording_1"), ring(kRingSamples)
{
}

RecorderHandler::~RecorderHandler()
{
    Stop();
}

void RecorderHandler::SetBasePath(const kivPath& path)
{
    basePath.Set(path);
    fileCounter = 0;
}

// The base path itself for 0 (as a .wav), else its name without extension, "_<n>", ".wav".
kivPath RecorderHandler::NameForCounter(int counter) const
{
    kivPath name(basePath);
    if (counter == 0)
    {
        name.ReplaceExtension("wav");
        return name;
    }
    kivText file = basePath.GetFileNameNoExtension();
    file.AddStdFormat("_%d.wav", counter);
    name.ReplaceFilename(file);
    return name;
}

bool RecorderHandler::Record()
{
    Stop();
    // Never write over a recording: the next name that is not taken.
    int counter = fileCounter;
    while (NameForCounter(counter).Exists() && counter < fileCounter + kMaxNameTries)
        ++counter;
    filePath = NameForCounter(counter);
    const std::string full = filePath.SystemPath();
    std::printf("Opening write file %s\n", full.c_str());
    if (!file.Create(full, sampleRate))
    {
        std::printf("cannot open the recording file '%s': %s\n", full.c_str(), file.Reason().c_str());
        return false;
    }
    dropped.store(0);
    taken.store(written.load());
    fileCounter = counter + 1;
    recording.store(true);
    return true;
}

void RecorderHandler::Stop()
{
    if (!recording.load())
        return;
    recording.store(false);
    const std::string full = filePath.SystemPath();
    // Whatever the audio thread queued before recording went off.
    const bool wrote = WriteQueued(kRingSamples);
    if (!file.Finish() || !wrote)
        std::printf("cannot complete the recording file '%s': %s\n", full.c_str(), file.Reason().c_str());
    if (dropped.load() > 0)
        std::printf("recording '%s' lost %lu samples: the ring was full\n", full.c_str(),
                    static_cast<unsigned long>(dropped.load()));
}

void RecorderHandler::ProcessIdle()
{
    if (!recording.load())
        return;
    if (WriteQueued(kChunkSamples))
        return;
    std::printf("cannot write the recording file '%s': %s\n", filePath.SystemPath().c_str(), file.Reason().c_str());
    Stop();
}

// The queued samples in ring order: up to the ring's end, then from its start.
bool RecorderHandler::WriteQueued(uint64_t max)
{
    const uint64_t from = taken.load();
    const uint64_t queued = written.load() - from;
    const uint64_t k = std::min({queued, max, Vokeri::WaveWriter::kMaxFrames - file.Frames()});
    const size_t start = static_cast<size_t>(from % kRingSamples);
    const size_t first = static_cast<size_t>(std::min<uint64_t>(k, kRingSamples - start));
    const bool appended = file.Append(&ring[start], first) && file.Append(ring.data(), static_cast<size_t>(k) - first);
    // At the largest size a file can say, the rest is dropped, not kept for later.
    if (k < queued && file.Frames() == Vokeri::WaveWriter::kMaxFrames)
    {
        dropped.fetch_add(queued - k);
        taken.store(from + queued);
    }
    else
        taken.store(from + k);
    return appended;
}

// Audio thread.
void RecorderHandler::Process(const float* samples, int n)
{
    if (n <= 0 || !recording.load())
        return;
    const uint64_t at = written.load(std::memory_order_relaxed);
    if (at + n - taken.load() > static_cast<uint64_t>(kRingSamples))
    {
        dropped.fetch_add(static_cast<uint64_t>(n));
        return;
    }
    for (int i = 0; i < n; ++i)
        ring[(at + i) % kRingSamples] = samples[i];
    written.store(at + n);
}

}
