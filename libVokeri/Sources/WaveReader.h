#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace Vokeri
{

// Where a RIFF WAVE file keeps its 16-bit PCM samples, as found by WaveReader::Walk.
struct WaveLayout
{
    int channels = 0;         // 1 or 2
    int rate = 0;             // samples per second
    size_t dataOffset = 0;    // of the first sample byte, from the buffer's start
    unsigned long frames = 0; // samples per channel
};

// Reads 16-bit PCM WAV files, mono or stereo, at the rates its caller accepts (the
// player takes 44100 Hz only, the harness any rate). Walk and Mono are pure: they read
// the bytes and change nothing.
class WaveReader
{
public:
    // The rates accepted; empty takes any rate above 0.
    using Rates = std::vector<int>;

    // True with the layout filled when the file is usable; otherwise false with a
    // sentence saying what is wrong, and the layout untouched.
    static bool Walk(const unsigned char* bytes, size_t length, const Rates& rates, WaveLayout& layout,
                     std::string& error);
    // The samples of a walked file as floats -1..1, the channels mixed down to one.
    static std::vector<float> Mono(const unsigned char* bytes, const WaveLayout& layout);
    // Walk and Mono on the bytes; on failure samples and rate are left as they were.
    static bool Parse(const std::string& bytes, const Rates& rates, std::vector<float>& samples, int& rate,
                      std::string& error);
    // Parse on a file's bytes; a failure names the file ("cannot read 'f.wav': ...").
    static bool ReadFile(const std::string& path, const Rates& rates, std::vector<float>& samples, int& rate,
                         std::string& error);
};

}
