#include "WavFile.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

namespace
{
uint32_t Read32(const unsigned char* p)
{
    return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
}

uint16_t Read16(const unsigned char* p)
{
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

void Put32(std::string& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>(v >> (8 * i)));
}

void Put16(std::string& out, uint16_t v)
{
    out.push_back(static_cast<char>(v));
    out.push_back(static_cast<char>(v >> 8));
}

bool Fail(std::string& error, const std::string& path, const char* why)
{
    error = "cannot read '" + path + "': " + why;
    return false;
}
}

namespace WavFile
{
bool Read(const std::string& path, std::vector<float>& samples, int& rate, std::string& error)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return Fail(error, path, "no such file");
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    if (bytes.size() < 12 || std::memcmp(p, "RIFF", 4) != 0 || std::memcmp(p + 8, "WAVE", 4) != 0)
        return Fail(error, path, "not a RIFF WAVE file");
    int channels = 0;
    size_t at = 12;
    while (at + 8 <= bytes.size())
    {
        const uint32_t size = Read32(p + at + 4);
        const size_t body = at + 8;
        if (size > bytes.size() - body)
            return Fail(error, path, "a chunk runs past the end");
        if (std::memcmp(p + at, "fmt ", 4) == 0)
        {
            if (size < 16 || Read16(p + body) != 1 || Read16(p + body + 14) != 16)
                return Fail(error, path, "not 16-bit PCM");
            channels = Read16(p + body + 2);
            rate = static_cast<int>(Read32(p + body + 4));
            if (channels < 1 || rate < 1)
                return Fail(error, path, "no channels or no rate");
        }
        else if (std::memcmp(p + at, "data", 4) == 0)
        {
            if (channels == 0)
                return Fail(error, path, "data before format");
            const size_t frames = size / (2 * channels);
            samples.assign(frames, 0.0f);
            for (size_t f = 0; f < frames; ++f)
            {
                float sum = 0;
                for (int c = 0; c < channels; ++c)
                    sum += static_cast<int16_t>(Read16(p + body + 2 * (f * channels + c))) / 32767.0f;
                samples[f] = sum / channels;
            }
            return true;
        }
        at = body + size + (size & 1);
    }
    return Fail(error, path, "no data chunk");
}

bool Write(const std::string& path, const std::vector<float>& samples, int rate, std::string& error)
{
    const uint32_t dataSize = static_cast<uint32_t>(samples.size() * 2);
    std::string out = "RIFF";
    Put32(out, 36 + dataSize);
    out += "WAVEfmt ";
    Put32(out, 16);
    Put16(out, 1);
    Put16(out, 1);
    Put32(out, static_cast<uint32_t>(rate));
    Put32(out, static_cast<uint32_t>(rate) * 2);
    Put16(out, 2);
    Put16(out, 16);
    out += "data";
    Put32(out, dataSize);
    for (float s : samples)
    {
        const float clipped = s > 1.0f ? 1.0f : s < -1.0f ? -1.0f : s;
        Put16(out, static_cast<uint16_t>(static_cast<int16_t>(clipped * 32767.0f)));
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file.write(out.data(), static_cast<std::streamsize>(out.size())))
    {
        error = "cannot write '" + path + "'";
        return false;
    }
    return true;
}
}
