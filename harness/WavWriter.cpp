/*
 * Streams float samples to disk as 16-bit values behind a fixed-size header. Open writes the
 * header for zero samples, Append converts in blocks and counts the bytes written, and Finish
 * rewrites the header in place from that count. An object destroyed before Finish closes its file
 * with the zero-sample header.
 */
#include "WavWriter.h"

#include "LittleEndian.h"
#include "Audio/RecorderHandler.h"

#include <cerrno>
#include <cstdint>
#include <cstring>

namespace
{
constexpr size_t kHeaderBytes = VokeriApplication::RecorderHandler::kHeaderBytes;

// The desktop recorder's header, so both write the same files.
void Header(uint8_t* out, int rate, unsigned long dataBytes)
{
    // Two bytes make one sample: 1000 data bytes give a count of 500.
    VokeriApplication::RecorderHandler::WaveHeader(static_cast<uint32_t>(dataBytes / 2), rate, out);
}
}

WavWriter::~WavWriter()
{
    if (file)
        std::fclose(file);
}

bool WavWriter::Fail(const char* what)
{
    error = std::string("cannot ") + what + " '" + path + "': " + std::strerror(errno);
    return false;
}

bool WavWriter::Open(const std::string& where, int samplesPerSecond)
{
    path = where;
    rate = samplesPerSecond;
    file = std::fopen(path.c_str(), "wb");
    if (!file)
        return Fail("write");
    uint8_t header[kHeaderBytes];
    Header(header, rate, 0);
    return std::fwrite(header, 1, kHeaderBytes, file) == kHeaderBytes || Fail("write");
}

bool WavWriter::Append(const float* samples, size_t count)
{
    uint8_t bytes[2 * 512];
    while (count > 0 && file)
    {
        const size_t n = count < 512 ? count : 512;
        for (size_t i = 0; i < n; ++i)
        {
            const float s = samples[i] > 1.0f ? 1.0f : samples[i] < -1.0f ? -1.0f : samples[i];
            // The clip keeps the product within int16_t; the cast drops the fraction, so 0.5 gives
            // 16383 and -1 gives -32767.
            Vokeri::LittleEndian::Write16(bytes + 2 * i, static_cast<uint16_t>(static_cast<int16_t>(s * 32767.0f)));
        }
        if (std::fwrite(bytes, 2, n, file) != n)
            return Fail("write");
        dataBytes += 2 * n;
        samples += n;
        count -= n;
    }
    return file != nullptr;
}

bool WavWriter::Finish()
{
    if (!file)
        return false;
    uint8_t header[kHeaderBytes];
    Header(header, rate, dataBytes);
    const bool written =
        std::fseek(file, 0, SEEK_SET) == 0 && std::fwrite(header, 1, kHeaderBytes, file) == kHeaderBytes;
    // Closes even after a failed write; buffered data may only reach the disk here, so its result
    // counts.
    const bool closed = std::fclose(file) == 0;
    // Keeps the destructor from closing again and makes later Append calls return false.
    file = nullptr;
    return (written && closed) || Fail("write");
}
