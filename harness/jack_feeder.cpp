// vokeri-jack-feeder FILE.wav: plays FILE (16-bit, at the JACK server's rate), looped,
// into the input ports of the other clients of the JACK server the environment names,
// as their microphone. It waits, up to 60 s, for one such port, prints how many it
// feeds and runs until SIGINT or SIGTERM. A refused command line ends with status 2, a
// failure with status 1.
#include "JackFeeder.h"
#include "WaveReader.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <thread>

namespace
{
// Until a port to feed appears: the program under test may still be opening its input.
int ConnectWithin(JackFeeder& feeder, std::chrono::seconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int fed = feeder.ConnectToInputs();
    while (fed == 0 && std::chrono::steady_clock::now() < deadline)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        fed = feeder.ConnectToInputs();
    }
    return fed;
}
}

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: vokeri-jack-feeder FILE.wav\n");
        return 2;
    }
    std::vector<float> samples;
    int rate = 0;
    std::string error;
    if (!Vokeri::WaveReader::ReadFile(argv[1], {}, samples, rate, error))
    {
        std::fprintf(stderr, "vokeri-jack-feeder: %s\n", error.c_str());
        return 1;
    }
    // Blocked before JACK starts its threads, so that they inherit the mask and the
    // signals wait for sigwait below.
    sigset_t quit;
    sigemptyset(&quit);
    sigaddset(&quit, SIGINT);
    sigaddset(&quit, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &quit, nullptr);

    JackFeeder feeder(std::move(samples));
    if (!feeder.Running())
    {
        std::fprintf(stderr, "vokeri-jack-feeder: cannot open a client on the JACK server\n");
        return 1;
    }
    const int fed = ConnectWithin(feeder, std::chrono::seconds(60));
    if (fed == 0)
    {
        std::fprintf(stderr, "vokeri-jack-feeder: no input port to feed\n");
        return 1;
    }
    std::printf("Feeding %d input port%s\n", fed, fed == 1 ? "" : "s");
    std::fflush(stdout);
    int signal = 0;
    sigwait(&quit, &signal);
    return 0;
}
