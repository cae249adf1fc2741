// Feeds arbitrary bytes to the facade as the cue sounds of the resources (the smileys,
// the on-line and message sounds, raw 16-bit samples at 44100 Hz): byte 0 picks the
// device rate, the rest is cut into one sound a name. Each is loaded and resampled, a
// smiley is played and the speaker blocks must stay finite and within ±1.
#include "Client.h"
#include "Manager.h"
#include "NullClientDelegate.h"
#include "TempFolder.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
const char* const kSounds[] = {"online.raw",   "smile_00.raw", "smile_01.raw", "smile_02.raw", "smile_03.raw",
                               "smile_04.raw", "smile_05.raw", "smile_06.raw", "zms.raw"};
const int kRates[] = {8000, 22050, 44100, 48000, 96000, 192000};
constexpr int kBlock = 512;

class SoundsDelegate : public Vokeri::NullClientDelegate
{
public:
    int OnGetResourceSize(std::string& name) override
    {
        const auto found = sounds.find(name);
        return found == sounds.end() ? 0 : static_cast<int>(found->second.size());
    }
    bool OnLoadResource(std::string& name, void* buffer, int size) override
    {
        const auto found = sounds.find(name);
        if (found == sounds.end() || static_cast<size_t>(size) != found->second.size())
            return false;
        std::memcpy(buffer, found->second.data(), found->second.size());
        return true;
    }

    std::map<std::string, std::string> sounds;
};

struct Facade
{
    Facade() : folder(true)
    {
        setenv("VOKERI_NO_SECRET_SERVICE", "1", 1);
        Vokeri::Manager::ResetForTests();
        client.reset(new Vokeri::Client());
        client->GetClockKeeper().SetFallback(false);
        client->SetDelegate(&delegate);
    }

    TempFolder folder; // the preferences and caches of this run
    SoundsDelegate delegate;
    std::unique_ptr<Vokeri::Client> client;
};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Facade facade;
    if (size == 0)
        return 0;
    const size_t sounds = sizeof kSounds / sizeof kSounds[0];
    const size_t piece = (size - 1) / sounds;
    facade.delegate.sounds.clear();
    for (size_t i = 0; i < sounds; ++i)
        facade.delegate.sounds[kSounds[i]].assign(reinterpret_cast<const char*>(data) + 1 + i * piece,
                                                  i + 1 == sounds ? size - 1 - i * piece : piece);
    facade.client->SetAudioInfo(kRates[data[0] % (sizeof kRates / sizeof kRates[0])], kBlock);
    facade.client->PlayBreakEvent(data[0] % 7);
    std::vector<float> block(kBlock);
    for (int turn = 0; turn < 4; ++turn)
    {
        std::fill(block.begin(), block.end(), 0.0f);
        facade.client->AudioProcess(block.data(), kBlock);
        for (float sample : block)
            if (!std::isfinite(sample) || std::fabs(sample) > 1.0f)
                std::abort();
    }
    return 0;
}
