#pragma once

#include <string>

class kivText;

namespace VokeriApplication
{

// PortAudio for the whole process, held while at least one stream is open: initialised
// by the first Acquire and terminated by the last Release, so an initialisation that
// failed is tried again at the next open, and a sound server started since is found.
// ALSA's and JACK's own error chatter is silenced first. Main thread only.
//
// PortAudio's JACK host aborts the process when its JACK client cannot close, so when
// the JACK server does not answer at the last Release (killed or stopped), PortAudio is
// left initialised instead, for the rest of the run: later streams reuse it and its
// devices as they were, and a JACK server started since is found at the next start.
class PortAudioSystem
{
public:
    // False with a sentence in error when PortAudio cannot start.
    static bool Acquire(std::string& error);
    static void Release();
    // Release for a stream left open on a server that stopped answering: PortAudio is
    // kept whoever else holds it.
    static void ReleaseAndKeep();
    // True when PortAudio has no JACK host or its JACK server answers within a second.
    static bool SoundServerAnswers();
    // The first device of that name (kivText::IsEqual) with channels in that direction, else the default
    // device for it (DefaultDevice); -1 when there is none.
    static int FindDevice(const kivText& name, bool input);
    static std::string DeviceName(int device);
};

}
