#pragma once

#include "AudioFilePlayer.h"

namespace VokeriApplication
{

// A player that reads any audio file AudioFileDecoder decodes, at any rate, and keeps
// it as 44100 Hz mono 16-bit samples. Prints "Decoding....." after each fill. Unlike the
// base class, Open leaves the looped flag as it was.
class AudioFilePlayerSndFile : public AudioFilePlayer
{
public:
    bool Open(kivPath& path) override;
};

}
