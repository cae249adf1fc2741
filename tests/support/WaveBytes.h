#pragma once

#include "WaveWriter.h"

#include <cstdint>
#include <string>
#include <vector>

// Builds RIFF chunks and WAV files byte by byte, well formed or not, for the tests of
// what reads them.
namespace WaveBytes
{

inline void Put16(std::string& out, uint32_t value)
{
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}

inline void Put32(std::string& out, uint32_t value)
{
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

// A chunk whose size field says declared (the body's length unless given).
inline std::string Chunk(const std::string& tag, const std::string& body, int64_t declared = -1)
{
    std::string out = tag;
    Put32(out, static_cast<uint32_t>(declared < 0 ? static_cast<int64_t>(body.size()) : declared));
    return out + body;
}

inline std::string Format(uint32_t tag, uint32_t channels, uint32_t rate, uint32_t byteRate, uint32_t bits)
{
    std::string body;
    Put16(body, tag);
    Put16(body, channels);
    Put32(body, rate);
    Put32(body, byteRate);
    Put16(body, channels * bits / 8);
    Put16(body, bits);
    return Chunk("fmt ", body);
}

inline std::string PcmFormat(uint32_t channels)
{
    return Format(1, channels, 44100, channels * 88200, 16);
}

inline std::string Samples(const std::vector<int16_t>& samples)
{
    std::string body;
    for (int16_t s : samples)
        Put16(body, static_cast<uint16_t>(s));
    return body;
}

inline std::string Riff(const std::string& chunks)
{
    return Chunk("RIFF", "WAVE" + chunks);
}

// The 44-byte header of a mono 16-bit file written out field by field, as a reader of
// the format expects it: what the writer's header is checked against.
inline std::string MonoHeader(uint32_t dataBytes, uint32_t rate)
{
    std::string out = "RIFF";
    Put32(out, dataBytes + 36);
    out += "WAVEfmt ";
    Put32(out, 16);
    Put16(out, 1);
    Put16(out, 1);
    Put32(out, rate);
    Put32(out, rate * 2);
    Put16(out, 2);
    Put16(out, 16);
    out += "data";
    Put32(out, dataBytes);
    return out;
}

// A 44100 Hz mono file as the client writes one.
inline std::string MonoFile(const std::vector<int16_t>& samples)
{
    unsigned char header[Vokeri::WaveWriter::kHeaderBytes];
    Vokeri::WaveWriter::Header(static_cast<uint32_t>(samples.size()), 44100, header);
    return std::string(reinterpret_cast<const char*>(header), sizeof header) + Samples(samples);
}

}
