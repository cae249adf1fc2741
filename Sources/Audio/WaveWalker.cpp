// A RIFF WAVE file as the player reads it. Every field is little-endian.
//
//   chunk:        offset 0  4 bytes  tag (four characters)
//                 offset 4  4 bytes  body size (without the pad byte)
//                 offset 8  size     body, then one pad byte when size is odd
//   "RIFF" body:  4 bytes "WAVE", then chunks up to the end of the body
//   "fmt " body:  0 format tag (2, must be 1: PCM)    2 channels (2, 1 or 2)
//                 4 samples per second (4, 44100)     8 bytes per second (4, channels × 88200)
//                12 block align (2, not checked)     14 bits per sample (2, 16)
//   "data" body:  the samples, signed 16-bit, channels interleaved; must follow "fmt ",
//                 and no "fmt " may follow it (the frames are counted from the format
//                 in force when the data is found)
//   any other chunk is skipped. A remainder of 8 bytes or less ends a walk.
//
// Every size is checked against the bytes that are really there: a chunk that runs past
// its container refuses the file.
#include "Audio/WaveWalker.h"

#include "LittleEndian.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace VokeriApplication
{
namespace
{

using Vokeri::LittleEndian::Read16;
using Vokeri::LittleEndian::Read32;

constexpr size_t kChunkHeader = 8;
constexpr size_t kFormatBytes = 16;

struct WalkState
{
    WaveLayout found;
    bool haveFormat = false;
    bool haveData = false;
    std::string error;
};

std::string TagText(const unsigned char* tag)
{
    std::string text;
    for (int i = 0; i < 4; ++i)
        text += (tag[i] >= 0x20 && tag[i] < 0x7F) ? static_cast<char>(tag[i]) : '?';
    return text;
}

bool Fail(WalkState& state, const std::string& why)
{
    state.error = why;
    return false;
}

bool ReadFormat(const unsigned char* body, size_t size, WalkState& state)
{
    if (state.haveData)
        return Fail(state, "a format chunk comes after the data chunk");
    if (size < kFormatBytes)
        return Fail(state, "the format chunk is too short");
    const unsigned tag = Read16(body);
    const unsigned channels = Read16(body + 2);
    const uint32_t rate = Read32(body + 4);
    const uint32_t byteRate = Read32(body + 8);
    const unsigned bits = Read16(body + 14);
    char why[160];
    if (tag != 1 || bits != 16)
        std::snprintf(why, sizeof why, "only 16-bit PCM is played (format %u, %u bits)", tag, bits);
    else if (channels != 1 && channels != 2)
        std::snprintf(why, sizeof why, "only mono or stereo is played (%u channels)", channels);
    else if (rate != 44100 || byteRate != channels * 88200u)
        std::snprintf(why, sizeof why, "only 44100 Hz is played (%u Hz, %u bytes per second)",
                      static_cast<unsigned>(rate), static_cast<unsigned>(byteRate));
    else
    {
        state.found.channels = static_cast<int>(channels);
        state.haveFormat = true;
        return true;
    }
    return Fail(state, why);
}

bool ReadData(size_t bodyOffset, size_t size, WalkState& state)
{
    if (!state.haveFormat)
        return Fail(state, "the data chunk comes before the format chunk");
    state.found.dataOffset = bodyOffset;
    state.found.frames = static_cast<unsigned long>(size / 2 / state.found.channels);
    state.haveData = true;
    return true;
}

bool WalkChunks(const unsigned char* bytes, size_t start, size_t end, bool top, WalkState& state);

bool ReadRiff(const unsigned char* bytes, size_t bodyOffset, size_t size, WalkState& state)
{
    if (size < 4 || std::memcmp(bytes + bodyOffset, "WAVE", 4) != 0)
        return Fail(state, "the RIFF file is not a WAVE file");
    return WalkChunks(bytes, bodyOffset + 4, bodyOffset + size, false, state);
}

// Walks the chunks in [start, end). Only the top level may hold a RIFF chunk.
bool WalkChunks(const unsigned char* bytes, size_t start, size_t end, bool top, WalkState& state)
{
    size_t at = start;
    while (end - at > kChunkHeader)
    {
        const unsigned char* tag = bytes + at;
        const size_t size = Read32(bytes + at + 4);
        const size_t body = at + kChunkHeader;
        if (size > end - body)
            return Fail(state, "chunk '" + TagText(tag) + "' of " + std::to_string(size) +
                                   " bytes runs past the end (" + std::to_string(end - body) + " left)");
        bool ok = true;
        if (top && std::memcmp(tag, "RIFF", 4) == 0)
            ok = ReadRiff(bytes, body, size, state);
        else if (std::memcmp(tag, "fmt ", 4) == 0)
            ok = ReadFormat(bytes + body, size, state);
        else if (std::memcmp(tag, "data", 4) == 0)
            ok = ReadData(body, size, state);
        if (!ok)
            return false;
        // The pad byte of an odd chunk may be missing at the very end.
        at = body + size + (size & 1);
        if (at > end)
            at = end;
    }
    return true;
}

}

bool WaveWalker::Walk(const unsigned char* bytes, size_t length, WaveLayout& layout, std::string& error)
{
    WalkState state;
    if (!WalkChunks(bytes, 0, length, true, state))
    {
        error = state.error;
        return false;
    }
    if (!state.haveData)
    {
        error = "no sample data was found";
        return false;
    }
    if (state.found.frames == 0)
    {
        error = "the file holds no samples";
        return false;
    }
    layout = state.found;
    return true;
}

}
