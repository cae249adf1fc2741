// A recorded file: mono 16-bit PCM WAV, little-endian throughout, 44-byte header.
//
//   offset size value                 offset size value
//    0     4    "RIFF"                 24     4    samples per second (the tap's rate)
//    4     4    data bytes + 36        28     4    bytes per second (rate × 2)
//    8     4    "WAVE"                 32     2    2 (block align)
//   12     4    "fmt "                 34     2    16 (bits per sample)
//   16     4    16                     36     4    "data"
//   20     2    1 (PCM)                40     4    data bytes (samples × 2)
//   22     2    1 (channels)           44          the samples, signed 16-bit
#include "Audio/RecorderHandler.h"

#include "LittleEndian.h"
#include "SampleConversion.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace VokeriApplication
{
namespace
{

// The header's 32-bit sizes bound a file.
constexpr uint64_t kMaxFrames = (0xFFFFFFFFull - 36) / 2;
// Names tried past the counter before Record gives up.
constexpr int kMaxNameTries = 100000;

// The system's reason for the failure just seen; callers clear errno before the calls.
const char* FailureReason()
{
    return errno != 0 ? std::strerror(errno) : "unknown reason";
}

}

RecorderHandler::RecorderHandler()
    : basePath("recording_1"), ring(kRingSamples), bytes(2 * kChunkSamples)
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

void RecorderHandler::WaveHeader(uint32_t frames, int rate, unsigned char* out)
{
    using Vokeri::LittleEndian::Write16;
    using Vokeri::LittleEndian::Write32;
    const uint32_t dataBytes = frames * 2;
    std::memcpy(out, "RIFF", 4);
    Write32(out + 4, dataBytes + 36);
    std::memcpy(out + 8, "WAVEfmt ", 8);
    Write32(out + 16, 16);
    Write16(out + 20, 1);
    Write16(out + 22, 1);
    Write32(out + 24, static_cast<uint32_t>(rate));
    Write32(out + 28, static_cast<uint32_t>(rate) * 2);
    Write16(out + 32, 2);
    Write16(out + 34, 16);
    std::memcpy(out + 36, "data", 4);
    Write32(out + 40, dataBytes);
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
    errno = filePath.Exists() ? EEXIST : 0;
    if (errno != 0 || !file.OpenForWrite(filePath, 0, 0))
    {
        std::printf("cannot open the recording file '%s': %s\n", full.c_str(), FailureReason());
        return false;
    }
    frames = 0;
    dropped.store(0);
    taken.store(written.load());
    errno = 0;
    if (!WriteHeader())
    {
        std::printf("cannot write the recording file '%s': %s\n", full.c_str(), FailureReason());
        file.Close();
        return false;
    }
    fileCounter = counter + 1;
    recording.store(true);
    return true;
}

bool RecorderHandler::WriteHeader()
{
    unsigned char header[kHeaderBytes];
    WaveHeader(static_cast<uint32_t>(frames), sampleRate, header);
    return file.Write(header, kHeaderBytes, nullptr);
}

void RecorderHandler::Stop()
{
    if (!recording.load())
        return;
    recording.store(false);
    const std::string full = filePath.SystemPath();
    // Whatever the audio thread queued before recording went off.
    errno = 0;
    const bool wrote = WriteQueued(kRingSamples);
    const long dataBytes = static_cast<long>(frames * 2);
    if (!wrote || !file.SetPosition(0, kivFile::kFromStart) || !WriteHeader() ||
        !file.SetPosition(dataBytes, kivFile::kFromMark))
        std::printf("cannot complete the recording file '%s': %s\n", full.c_str(), FailureReason());
    file.Close();
    if (dropped.load() > 0)
        std::printf("recording '%s' lost %lu samples: the ring was full\n", full.c_str(),
                    static_cast<unsigned long>(dropped.load()));
}

void RecorderHandler::ProcessIdle()
{
    if (!recording.load())
        return;
    errno = 0;
    if (WriteQueued(kChunkSamples))
        return;
    std::printf("cannot write the recording file '%s': %s\n", filePath.SystemPath().c_str(), FailureReason());
    Stop();
}

bool RecorderHandler::WriteQueued(uint64_t max)
{
    const uint64_t from = taken.load();
    const uint64_t queued = written.load() - from;
    const uint64_t k = std::min({queued, max, kMaxFrames - frames});
    for (uint64_t i = 0; i < k; ++i)
    {
        const int16_t sample = Vokeri::SampleConversion::ToInt16(ring[(from + i) % kRingSamples]);
        Vokeri::LittleEndian::Write16(&bytes[2 * i], static_cast<uint16_t>(sample));
    }
    if (k < queued && frames + k == kMaxFrames)
    {
        dropped.fetch_add(queued - k);
        taken.store(from + queued);
    }
    else
        taken.store(from + k);
    frames += k;
    return k == 0 || file.Write(bytes.data(), 2 * k, nullptr);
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
