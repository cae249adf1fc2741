/*
 * Holds a WAV file in the inherited dump, rewrites it in place as mono samples and mixes those
 * into float blocks. Both Open methods bring the bytes into the dump and pass them to TakeWave,
 * which checks the layout, folds the channels and lets TakeSamples make the sound playable. The
 * atomics carry the playing state between the main and audio threads, while the sample pointer
 * relies on no mix running during a change.
 */
#include "Audio/AudioFilePlayer.h"

#include "LittleEndian.h"
#include "WaveReader.h"
#include "kivApplication.h"
#include "kivPath.h"
#include "kivResources.h"

#include <algorithm>

namespace VokeriApplication
{
namespace
{
// The one rate a WAV file is played at without conversion.
constexpr int kWaveRate = 44100;
}

AudioFilePlayer::~AudioFilePlayer()
{
    Close();
}

void AudioFilePlayer::Close()
{
    open.store(false);
    // The pointer leads into the dump's buffer, so it is dropped before Cleanup.
    samples = nullptr;
    count.store(0);
    position.store(0);
    Cleanup();
}

bool AudioFilePlayer::LoadWhole(kivPath& path)
{
    Close();
    if (Load(path))
        return true;
    error = "cannot read the sound file '" + path.SystemPath() + "'";
    return false;
}

bool AudioFilePlayer::Refuse(kivPath& path, const std::string& why)
{
    return Refuse("'" + path.SystemPath() + "'", why);
}

bool AudioFilePlayer::Refuse(const std::string& what, const std::string& why)
{
    return RefuseWith("cannot play " + what + ": " + why);
}

bool AudioFilePlayer::RefuseWith(const std::string& sentence)
{
    Close();
    error = sentence;
    return false;
}

void AudioFilePlayer::TakeSamples(unsigned long n)
{
    samples = static_cast<const int16_t*>(GetData());
    count.store(n);
    position.store(0);
    // Set last, once pointer, count and position describe the new sound, because AddSamples and
    // IsEnd test it first.
    open.store(true);
    error.clear();
}

bool AudioFilePlayer::Open(kivPath& path)
{
    looped.store(true);
    if (!LoadWhole(path))
        return false;
    return TakeWave("'" + path.SystemPath() + "'");
}

bool AudioFilePlayer::Open(kivApplication* app, kivText& name)
{
    looped.store(true);
    Close();
    const std::string what = std::string("the resource '") + name.c_text() + "'";
    // A missing application and resources of another type both end as null here and share one
    // refusal.
    auto* resources = dynamic_cast<kivResources*>(app ? app->GetResources() : nullptr);
    if (!resources)
        return Refuse(what, "no resources are loaded");
    if (!resources->GetDataFile(name, kivResources::kAux, *this))
        return Refuse(what, "it cannot be read");
    return TakeWave(what);
}

bool AudioFilePlayer::TakeWave(const std::string& what)
{
    Vokeri::WaveLayout layout;
    std::string why;
    // FoldToMono does no bounds checks of its own, so it may run only with a layout that Walk has
    // accepted.
    if (!Vokeri::WaveReader::Walk(static_cast<const unsigned char*>(GetData()), GetLength(), {kWaveRate}, layout, why))
        return Refuse(what, why);
    FoldToMono(layout.channels, layout.dataOffset, layout.frames);
    TakeSamples(layout.frames);
    return true;
}

// Moves the samples to the start of the buffer (so they are aligned), in host order,
// a stereo frame becoming (left + right) / 2.
void AudioFilePlayer::FoldToMono(int channels, size_t dataOffset, unsigned long frames)
{
    unsigned char* bytes = static_cast<unsigned char*>(GetData());
    int16_t* out = static_cast<int16_t*>(GetData());
    // Each output sample lands at or before the bytes it is read from.
    for (unsigned long i = 0; i < frames; ++i)
    {
        // With data at byte 44, stereo frame 3 is read from byte 56 and written to byte 6. The sum
        // is made in int, so two samples of 32767 do not overflow, and the halving rounds toward
        // zero: -3 becomes -1.
        const unsigned char* frame = bytes + dataOffset + i * 2 * channels;
        int value = static_cast<int16_t>(Vokeri::LittleEndian::Read16(frame));
        if (channels == 2)
            value = (value + static_cast<int16_t>(Vokeri::LittleEndian::Read16(frame + 2))) / 2;
        out[i] = static_cast<int16_t>(value);
    }
}

void AudioFilePlayer::AddSamples(float* io, unsigned long n)
{
    const unsigned long total = count.load(std::memory_order_relaxed);
    if (!open.load(std::memory_order_relaxed) || total == 0)
        return;
    const bool loops = looped.load(std::memory_order_relaxed);
    unsigned long at = position.load(std::memory_order_relaxed);
    for (unsigned long i = 0; i < n; ++i)
    {
        // Tested before the read, so a block may end with the position equal to the total; a
        // looped sound then wraps in the next call.
        if (at >= total)
        {
            if (!loops)
                break;
            at = 0;
        }
        // The limit holds for the whole sum: 0.6 already in the block plus a sample of 16384
        // (about 0.5) gives 0.9.
        io[i] = std::clamp(io[i] + samples[at] / 32767.0f, -0.9f, 0.9f);
        ++at;
    }
    position.store(at, std::memory_order_relaxed);
}

bool AudioFilePlayer::IsEnd() const
{
    // An empty player counts as ended even when looped, while a loaded looped sound never ends.
    if (!open.load(std::memory_order_relaxed))
        return true;
    if (looped.load(std::memory_order_relaxed))
        return false;
    return position.load(std::memory_order_relaxed) >= count.load(std::memory_order_relaxed);
}

void AudioFilePlayer::SetPlaybackPos(unsigned long p)
{
    // A position equal to the count is allowed: it means the end, or the start again when looped.
    position.store(std::min(p, count.load(std::memory_order_relaxed)), std::memory_order_relaxed);
}

}
