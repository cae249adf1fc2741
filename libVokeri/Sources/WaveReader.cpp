// A RIFF WAVE file as it is read. Every field is little-endian.
//
//   chunk:        offset 0  4 bytes  tag (four characters)
//                 offset 4  4 bytes  body size (without the pad byte)
//                 offset 8  size     body, then one pad byte when size is odd
//   "RIFF" body:  4 bytes "WAVE", then chunks up to the end of the body
//   "fmt " body:  0 format tag (2, must be 1: PCM)    2 channels (2, 1 or 2)
//                 4 samples per second (4, a rate     8 bytes per second (4, channels ×
//                   the caller accepts)                 rate × 2)
//                12 block align (2, not checked)     14 bits per sample (2, 16)
//   "data" body:  the samples, signed 16-bit, channels interleaved; must follow "fmt ",
//                 and no "fmt " may follow it (the frames are counted from the format
//                 in force when the data is found)
//   any other chunk is skipped. A remainder of 8 bytes or less ends a walk.
//
// Every size is checked against the bytes that are really there: a chunk that runs past
// its container refuses the file.
#include "WaveReader.h"

#include "LittleEndian.h"
#include "SampleConversion.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace Vokeri
{
namespace
{

using LittleEndian::Read16;
using LittleEndian::Read32;

constexpr size_t kChunkHeader = 8;
constexpr size_t kFormatBytes = 16;

struct WalkState
{
    explicit WalkState(const WaveReader::Rates& rates) : rates(rates) {}

    const WaveReader::Rates& rates;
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

bool RateAccepted(const WaveReader::Rates& rates, uint32_t rate)
{
    if (rates.empty())
        return rate >= 1 && rate <= 0x7FFFFFFF;
    for (int accepted : rates)
        if (rate == static_cast<uint32_t>(accepted))
            return true;
    return false;
}

// "44100 Hz", "8000 or 16000 Hz"
std::string RatesText(const WaveReader::Rates& rates)
{
    if (rates.empty())
        return "a rate above 0 Hz";
    std::string text;
    for (size_t i = 0; i < rates.size(); ++i)
        text += (i == 0 ? "" : i + 1 == rates.size() ? " or " : ", ") + std::to_string(rates[i]);
    return text + " Hz";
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
        std::snprintf(why, sizeof why, "only 16-bit PCM is read (format %u, %u bits)", tag, bits);
    else if (channels != 1 && channels != 2)
        std::snprintf(why, sizeof why, "only mono or stereo is read (%u channels)", channels);
    else if (!RateAccepted(state.rates, rate))
        std::snprintf(why, sizeof why, "only %s is read (%u Hz)", RatesText(state.rates).c_str(),
                      static_cast<unsigned>(rate));
    else if (byteRate != uint64_t{channels} * rate * 2)
        std::snprintf(why, sizeof why, "the byte rate does not match %u Hz (%u bytes per second)",
                      static_cast<unsigned>(rate), static_cast<unsigned>(byteRate));
    else
    {
        state.found.channels = static_cast<int>(channels);
        state.found.rate = static_cast<int>(rate);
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

bool WaveReader::Walk(const unsigned char* bytes, size_t length, const Rates& rates, WaveLayout& layout,
                      std::string& error)
{
    WalkState state(rates);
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

std::vector<float> WaveReader::Mono(const unsigned char* bytes, const WaveLayout& layout)
{
    std::vector<float> samples(layout.frames);
    const unsigned char* at = bytes + layout.dataOffset;
    for (float& sample : samples)
    {
        float sum = 0;
        for (int c = 0; c < layout.channels; ++c, at += 2)
            sum += SampleConversion::ToFloat(static_cast<int16_t>(Read16(at)));
        sample = sum / layout.channels;
    }
    return samples;
}

bool WaveReader::Parse(const std::string& bytes, const Rates& rates, std::vector<float>& samples, int& rate,
                       std::string& error)
{
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    WaveLayout layout;
    if (!Walk(data, bytes.size(), rates, layout, error))
        return false;
    samples = Mono(data, layout);
    rate = layout.rate;
    return true;
}

bool WaveReader::ReadFile(const std::string& path, const Rates& rates, std::vector<float>& samples, int& rate,
                          std::string& error)
{
    std::string bytes;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    char chunk[65536];
    size_t n = 0;
    while (file && (n = std::fread(chunk, 1, sizeof chunk, file)) > 0)
        bytes.append(chunk, n);
    const bool read = file && !std::ferror(file);
    const int reason = errno;
    if (file)
        std::fclose(file);
    if (!read)
    {
        error = "cannot read '" + path + "': " + std::strerror(reason);
        return false;
    }
    if (Parse(bytes, rates, samples, rate, error))
        return true;
    error = "cannot read '" + path + "': " + error;
    return false;
}

}
