#pragma once

#include <cstddef>
#include <string>

namespace VokeriApplication
{

// Where a RIFF WAVE file keeps its 16-bit PCM samples, as found by WaveWalker::Walk.
struct WaveLayout
{
    int channels = 0;         // 1 or 2
    size_t dataOffset = 0;    // of the first sample byte, from the buffer's start
    unsigned long frames = 0; // samples per channel
};

// Finds the sample data of a 44100 Hz 16-bit PCM WAV file in memory. Pure: reads the
// bytes and changes nothing.
class WaveWalker
{
public:
    // True with the layout filled when the file is usable; otherwise false with a
    // sentence saying what is wrong, and the layout untouched.
    static bool Walk(const unsigned char* bytes, size_t length, WaveLayout& layout, std::string& error);
};

}
