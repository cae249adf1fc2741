#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace VokeriApplication
{

// Decodes an audio file held in memory (any format libsndfile reads: WAV, FLAC, Ogg
// Vorbis and Opus, MP3...) to mono 16-bit samples at 44100 Hz. A stereo frame is the
// sum of its two channels (a file with more channels uses its first two); the sum is
// converted to 44100 Hz at libsamplerate's best quality, then clipped to ±1 and scaled
// by 32767. Offline work: it allocates freely.
class AudioFileDecoder
{
public:
    static constexpr int kOutputRate = 44100;
    static constexpr int kFillFrames = 10240; // frames read per fill
    static constexpr int kMaxSeconds = 3600;  // longer sounds are refused
    static constexpr int kMaxChannels = 64;

    // Called after each fill of kFillFrames frames, on the decoding thread, with the
    // share of the file's frames decoded so far (0 to 1; 0 while the file does not say
    // how many it holds). False stops the decoding, which then fails with kStopped.
    using FillNotice = std::function<bool(double done)>;
    static constexpr const char* kStopped = "the decoding was stopped";

    // True with the samples in out; false with a sentence in error and out empty.
    static bool Decode(const void* bytes, size_t length, std::vector<int16_t>& out, std::string& error,
                       const FillNotice& onFill = nullptr);
};

}
