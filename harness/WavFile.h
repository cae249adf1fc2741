#pragma once
#include <string>
#include <vector>

// Reads and writes the harness's sound files: RIFF WAVE, 16-bit PCM.
//
//   offset size field
//        0    4 "RIFF"
//        4    4 RIFF size: file size - 8 (little-endian, as every field)
//        8    4 "WAVE"
//       12      chunks: 4-byte id, 4-byte size, data padded to an even size
//               "fmt " (16+ bytes): format 1 (PCM), channels, rate, byte rate,
//                                   block align, bits per sample (16)
//               "data": interleaved 16-bit signed samples
//
// Reading mixes every channel down to mono floats (-1..1); writing makes mono files.
namespace WavFile
{
// False, with `error` saying why, for a file that is missing or not 16-bit PCM.
bool Read(const std::string& path, std::vector<float>& samples, int& rate, std::string& error);
bool Write(const std::string& path, const std::vector<float>& samples, int rate, std::string& error);
}
