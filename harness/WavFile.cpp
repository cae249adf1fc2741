#include "WavFile.h"

#include "LittleEndian.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

namespace
{
using Vokeri::LittleEndian::Read16;
using Vokeri::LittleEndian::Read32;

void Put32(std::string& out, uint32_t v)
{
    uint8_t bytes[4];
    Vokeri::LittleEndian::Write32(bytes, v);
    out.append(reinterpret_cast<const char*>(bytes), 4);
}

void Put16(std::string& out, uint16_t v)
{
    uint8_t bytes[2];
    Vokeri::LittleEndian::Write16(bytes, v);
    out.append(reinterpret_cast<const char*>(bytes), 2);
}

bool Fail(std::string& error, const char* why)
{
    error = why;
    return false;
}
}

namespace WavFile
{
bool Read(const std::string& path, std::vector<float>& samples, int& rate, std::string& error)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
    {
        error = "cannot read '" + path + "': no such file";
        return false;
    }
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (Parse(bytes, samples, rate, error))
        return true;
    error = "cannot read '" + path + "': " + error;
    return false;
}

bool Parse(const std::string& bytes, std::vector<float>& samples, int& rate, std::string& error)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    if (bytes.size() < 12 || std::memcmp(p, "RIFF", 4) != 0 || std::memcmp(p + 8, "WAVE", 4) != 0)
        return Fail(error, "not a RIFF WAVE file");
    int channels = 0;
    int foundRate = 0;
    size_t at = 12;
    while (at + 8 <= bytes.size())
    {
        const uint32_t size = Read32(p + at + 4);
        const size_t body = at + 8;
        if (size > bytes.size() - body)
            return Fail(error, "a chunk runs past the end");
        if (std::memcmp(p + at, "fmt ", 4) == 0)
        {
            if (size < 16 || Read16(p + body) != 1 || Read16(p + body + 14) != 16)
                return Fail(error, "not 16-bit PCM");
            channels = Read16(p + body + 2);
            foundRate = static_cast<int>(Read32(p + body + 4));
            if (channels < 1 || foundRate < 1)
                return Fail(error, "no channels or no rate");
        }
        else if (std::memcmp(p + at, "data", 4) == 0)
        {
            if (channels == 0)
                return Fail(error, "data before format");
            const size_t frames = size / (2 * channels);
            std::vector<float> found(frames, 0.0f);
            for (size_t f = 0; f < frames; ++f)
            {
                float sum = 0;
                for (int c = 0; c < channels; ++c)
                    sum += static_cast<int16_t>(Read16(p + body + 2 * (f * channels + c))) / 32767.0f;
                found[f] = sum / channels;
            }
            samples.swap(found);
            rate = foundRate;
            return true;
        }
        at = body + size + (size & 1);
    }
    return Fail(error, "no data chunk");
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
