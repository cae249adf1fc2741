// The sound path most Linux desktops have: the client's stream on PortAudio over ALSA's
// PulseAudio plug-in, to a PulseAudio server of the test's own whose microphone is a
// 440 Hz sine. The client talks through the device, a file-mode peer hears it, and the
// client quits at once when told.
#include "HarnessProcess.h"
#include "HarnessReport.h"
#include "PulseServer.h"
#include "StandIn.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <string>

namespace
{
constexpr int kChannel = 1234;
} // namespace

TEST(PulseAudioDevice, TheClientTalksThroughThePulsePlugInAndQuitsAtOnce)
{
    PulseServer pulse;
    if (!pulse.IsReady())
        GTEST_SKIP() << "pulseaudio cannot start here:\n" << pulse.Log();
    StandIn standIn{VOKERI_HARNESS_WORLD};
    ASSERT_TRUE(standIn.Running()) << standIn.Error();
    TempFolder folder;

    HarnessProcess bob(VOKERI_HARNESS_PATH, folder.Path(), "bob", "builder", standIn.Port(), kChannel,
                       {"--seconds", "14"});
    // Long enough to talk; it is ended by SIGTERM well before.
    HarnessProcess alice(VOKERI_HARNESS_PATH, folder.Path(), "alice", "wonderland", standIn.Port(), kChannel,
                         {"--device", "--input", "pulse", "--output", "pulse", "--talk", "--seconds", "60"});
    ASSERT_TRUE(bob.Wait(40)) << bob.Log();
    EXPECT_GT(ReportNumber(bob.Log(), "heard "), 0.5) << "the peer heard the sine\n" << bob.Log() << alice.Log();

    alice.Signal(SIGTERM);
    ASSERT_TRUE(alice.Wait(10)) << "the client did not quit at once\n" << alice.Log();
    EXPECT_NE(alice.Log().find("talk started and acknowledged"), std::string::npos) << alice.Log();
    EXPECT_GT(ReportNumber(alice.Log(), "device: "), 0) << alice.Log();
}
