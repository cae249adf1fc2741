#pragma once

#include "Audio/AudioFileDecoder.h"
#include "Audio/AudioFilePlayer.h"

#include <cstdlib>
#include <memory>

namespace VokeriApplication
{

// A player that reads any audio file AudioFileDecoder decodes, at any rate, and keeps
// it as 44100 Hz mono 16-bit samples. Prints "Decoding....." after each fill. Unlike the
// base class, Open leaves the looped flag as it was.
class AudioFilePlayerSndFile : public AudioFilePlayer
{
public:
    struct FreeSamples
    {
        void operator()(int16_t* samples) const { std::free(samples); }
    };
    // A decoded sound in malloc'd memory, which the player adopts as its dump.
    struct Sound
    {
        std::unique_ptr<int16_t, FreeSamples> samples;
        unsigned long count = 0;
    };

    // Any thread: reads and decodes the file, telling onFill (which may stop it) after
    // each fill. False with the sentence in error when it cannot be played.
    static bool Read(const kivPath& path, Sound& sound, std::string& error,
                     const AudioFileDecoder::FillNotice& onFill = nullptr);

    bool Open(kivPath& path) override;
    // Main thread while no mix runs: plays the sound from its start.
    void Take(Sound&& sound);
};

}
