/*
 * Converts between sound files and mono float samples. Read loads the whole file and hands the
 * bytes to Parse, which walks the chunks until it meets the sound data; Write leaves the format to
 * WavWriter. The samples and rate passed in change only on success.
 */
#include "WavFile.h"

#include "LittleEndian.h"
#include "WavWriter.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace
{
using Vokeri::LittleEndian::Read16;
using Vokeri::LittleEndian::Read32;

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
    std::string bytes;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    char chunk[65536];
    size_t n = 0;
    while (file && (n = std::fread(chunk, 1, sizeof chunk, file)) > 0)
        bytes.append(chunk, n);
    const bool read = file && !std::ferror(file);
    // Saved before fclose, which may change it.
    const int reason = errno;
    if (file)
        std::fclose(file);
    if (!read)
    {
        error = "cannot read '" + path + "': " + std::strerror(reason);
        return false;
    }
    if (Parse(bytes, samples, rate, error))
        return true;
    error = "cannot read '" + path + "': " + error;
    return false;
}

bool Parse(const std::string& bytes, std::vector<float>& samples, int& rate, std::string& error)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    // The length is tested first, so the comparisons stay inside the bytes.
    if (bytes.size() < 12 || std::memcmp(p, "RIFF", 4) != 0 || std::memcmp(p + 8, "WAVE", 4) != 0)
        return Fail(error, "not a RIFF WAVE file");
    int channels = 0;
    int foundRate = 0;
    size_t at = 12;
    while (at + 8 <= bytes.size())
    {
        const uint32_t size = Read32(p + at + 4);
        const size_t body = at + 8;
        // Subtracting cannot wrap, since the loop condition keeps `body` within the bytes.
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
            // Zero channels means no format chunk has come yet; going on would divide by zero
            // below.
            if (channels == 0)
                return Fail(error, "data before format");
            // An incomplete last frame is dropped: 10 bytes in stereo make 2 frames and leave 2
            // bytes unused.
            const size_t frames = size / (2 * channels);
            std::vector<float> found(frames, 0.0f);
            for (size_t f = 0; f < frames; ++f)
            {
                float sum = 0;
                for (int c = 0; c < channels; ++c)
                    sum += static_cast<int16_t>(Read16(p + body + 2 * (f * channels + c))) / 32767.0f;
                // Channels are averaged, not added, so the mix is no louder than its loudest
                // channel.
                found[f] = sum / channels;
            }
            samples.swap(found);
            rate = foundRate;
            return true;
        }
        // Skips the padding byte of an odd chunk: with its body at 20 and size 5, the next begins
        // at 26.
        at = body + size + (size & 1);
    }
    return Fail(error, "no data chunk");
}

bool Write(const std::string& path, const std::vector<float>& samples, int rate, std::string& error)
{
    WavWriter writer;
    // The first step to fail stops the chain, and the writer's error is passed on.
    if (writer.Open(path, rate) && writer.Append(samples.data(), samples.size()) && writer.Finish())
        return true;
    error = writer.Error();
    return false;
}
}
