#pragma once

#include "WaveWriter.h"
#include "kivPath.h"

#include <atomic>
#include <cstdint>
#include <vector>

namespace VokeriApplication
{

// Records what the engine sends and receives (blocks tapped on the audio thread) into
// mono 16-bit WAV files (WaveWriter). A 5-second float ring carries the samples to the main thread,
// where ProcessIdle (on the window's 0.1 s timer) appends them to the open file.
class RecorderHandler
{
public:
    static constexpr int kRingSamples = 220500;  // 5 s at 44100 Hz
    static constexpr int kChunkSamples = 220500; // the most ProcessIdle writes per call
    static constexpr int kDefaultRate = 44100;

    RecorderHandler();
    virtual ~RecorderHandler();

    // Main thread. The base path's counter restarts at 0.
    void SetBasePath(const kivPath& path);
    // The rate of the tapped blocks, written into the next file's header.
    void SetSampleRate(int rate) { sampleRate = rate; }
    // Finishes any current file and opens the next free name. False (with a message on
    // standard output) when no file could be opened.
    bool Record();
    // Writes what the ring still holds, completes the header and closes the file.
    void Stop();
    void ProcessIdle();

    // Audio thread: queues the block while recording. A block that does not fit in the
    // ring is dropped whole and counted.
    void Process(const float* samples, int n);

    bool IsRecording() const { return recording.load(); }
    long GetRecordedFrames() const { return static_cast<long>(file.Frames()); }
    // Samples dropped because the ring was full, since the current file was opened.
    long GetDroppedSamples() const { return static_cast<long>(dropped.load()); }
    const kivPath& GetFilePath() const { return filePath; }

private:
    kivPath NameForCounter(int counter) const;
    // Converts and appends up to max queued samples; false when the file refused them.
    bool WriteQueued(uint64_t max);

    kivPath basePath;
    int fileCounter = 0;
    int sampleRate = kDefaultRate;
    std::vector<float> ring; // slots written by the audio thread before it publishes written
    // Written by the audio thread, read by the main thread.
    std::atomic<uint64_t> written{0};
    std::atomic<uint64_t> dropped{0};
    // Written by the main thread, read by the audio thread (to find the free room).
    std::atomic<uint64_t> taken{0};
    std::atomic<bool> recording{false};
    // Main thread only.
    Vokeri::WaveWriter file;
    kivPath filePath;
};

}
