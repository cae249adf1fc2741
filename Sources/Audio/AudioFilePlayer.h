#pragma once

#include "kivFileDump.h"

#include <atomic>
#include <cstdint>
#include <string>

class kivApplication;
class kivPath;
class kivText;

namespace VokeriApplication
{

// A whole sound in memory as mono 16-bit samples at 44100 Hz (in the dump's buffer),
// mixed into float blocks. This base class reads 44100 Hz 16-bit PCM WAV files.
// Open and the settings run on the main thread while no mix runs; AddSamples runs on
// the audio thread; the position is read by the window while the audio thread moves it.
class AudioFilePlayer : public kivFileDump
{
public:
    AudioFilePlayer() = default;
    ~AudioFilePlayer() override;

    // Loads the whole file; looped on. False, with GetError saying why, when the file
    // cannot be read or played; the player is then empty.
    virtual bool Open(kivPath& path);
    // The same for a WAV file of the application's resources (kind 'auxr').
    bool Open(kivApplication* app, kivText& name);
    void Close();

    // Audio thread: io[i] += sample / 32767, clipped to ±0.9, for as many of the n
    // samples as the sound supplies (looping when looped).
    void AddSamples(float* io, unsigned long n);

    bool IsEnd() const;
    unsigned long GetSamplesCount() const { return count.load(std::memory_order_relaxed); }
    unsigned long GetPlaybackPos() const { return position.load(std::memory_order_relaxed); }
    void SetPlaybackPos(unsigned long p);
    void SetLooped(bool on) { looped.store(on, std::memory_order_relaxed); }
    const std::string& GetError() const { return error; }

protected:
    // Empties the player and loads the file's bytes into the dump.
    bool LoadWhole(kivPath& path);
    // Takes count mono samples that the dump now holds at its start, in host order.
    void TakeSamples(unsigned long samples);
    // Empties the player and records why the file cannot be played.
    bool Refuse(kivPath& path, const std::string& why);
    bool Refuse(const std::string& what, const std::string& why);
    // The same with the whole sentence.
    bool RefuseWith(const std::string& sentence);

private:
    // Parses the dump's bytes as a WAV file; what names the file for the error.
    bool TakeWave(const std::string& what);
    void FoldToMono(int channels, size_t dataOffset, unsigned long frames);

    const int16_t* samples = nullptr; // into the dump's buffer; null when nothing is loaded
    // Written on the main thread while the audio thread does not mix; read by both.
    std::atomic<unsigned long> count{0};
    // Moved by the audio thread while playing, by the main thread otherwise; read by both.
    std::atomic<unsigned long> position{0};
    std::atomic<bool> open{false};
    std::atomic<bool> looped{false};
    std::string error;
};

}
