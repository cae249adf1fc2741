/*
 * Decodes a file into a Sound that belongs to no player, which a player then adopts as its buffer.
 * Read uses only its arguments, so it can run away from the main thread; Open is Read followed by
 * Take.
 */
#include "Audio/AudioFilePlayerSndFile.h"

#include "kivPath.h"

#include <cstdio>
#include <cstring>

namespace VokeriApplication
{

bool AudioFilePlayerSndFile::Read(const kivPath& path, Sound& sound, std::string& error,
                                  const AudioFileDecoder::FillNotice& onFill)
{
    sound = Sound();
    kivFileDump bytes;
    if (!bytes.Load(path))
    {
        error = "cannot read the sound file '" + path.SystemPath() + "'";
        return false;
    }
    const auto notice = [&onFill](double done) {
        std::printf("Decoding.....\n");
        return !onFill || onFill(done);
    };
    std::vector<int16_t> decoded;
    std::string why;
    if (!AudioFileDecoder::Decode(bytes.GetData(), bytes.GetLength(), decoded, why, notice))
    {
        error = "cannot play '" + path.SystemPath() + "': " + why;
        return false;
    }
    // A vector cannot give up its buffer, so the samples are copied into memory that can be handed
    // on. Decode refuses an empty result, so the size is not zero here.
    sound.samples.reset(static_cast<int16_t*>(std::malloc(decoded.size() * sizeof(int16_t))));
    if (!sound.samples)
    {
        error = "cannot play '" + path.SystemPath() + "': out of memory";
        return false;
    }
    std::memcpy(sound.samples.get(), decoded.data(), decoded.size() * sizeof(int16_t));
    sound.count = decoded.size();
    return true;
}

bool AudioFilePlayerSndFile::Open(kivPath& path)
{
    Close();
    Sound sound;
    std::string why;
    if (!Read(path, sound, why))
        return RefuseWith(why);
    Take(std::move(sound));
    return true;
}

void AudioFilePlayerSndFile::Take(Sound&& sound)
{
    Close();
    const unsigned long count = sound.count;
    // The dump counts bytes, TakeSamples counts samples: 3 samples are 6 bytes. The order matters,
    // as TakeSamples fetches its pointer from the dump.
    SetData(sound.samples.release(), count * sizeof(int16_t), true);
    TakeSamples(count);
}

}
