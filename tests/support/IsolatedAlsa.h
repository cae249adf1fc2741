#pragma once

#include "TempFolder.h"

#include <cstdlib>
#include <string>

// While it lives, ALSA in this process (and in the programs it starts) reads a
// configuration of its own with the null device alone (PortAudio's ALSA side needs a
// default device): a test's sound never goes to the desktop's sound server through
// ALSA's plug-ins, and no sound-server library runs inside the test. Nests: the
// configuration before it comes back at its end.
class IsolatedAlsa
{
public:
    IsolatedAlsa()
    {
        const char* before = std::getenv(kVariable);
        hadBefore = before != nullptr;
        if (hadBefore)
            previous = before;
        TempFolder::WriteFile(folder / "asound.conf", "pcm.null { type null }\npcm.!default pcm.null\n");
        setenv(kVariable, (folder / "asound.conf").c_str(), 1);
    }

    ~IsolatedAlsa()
    {
        if (hadBefore)
            setenv(kVariable, previous.c_str(), 1);
        else
            unsetenv(kVariable);
    }

    IsolatedAlsa(const IsolatedAlsa&) = delete;
    IsolatedAlsa& operator=(const IsolatedAlsa&) = delete;

private:
    static constexpr const char* kVariable = "ALSA_CONFIG_PATH";
    TempFolder folder;
    std::string previous;
    bool hadBefore = false;
};
