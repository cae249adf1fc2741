// The benchmarks' other yardstick: a bare JACK client on the running server, its one
// input from the device's first capture port and its one output to the first playback
// port, copying each block through; runs until it is terminated. SIGUSR1 prints the
// blocks it has run ("blocks N"), so a measurement can tell that the server kept running.
#include <jack/jack.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstring>

namespace
{
jack_port_t* input = nullptr;
jack_port_t* output = nullptr;
std::atomic<unsigned long> blocks{0};

int CopyBlock(jack_nframes_t frames, void*)
{
    std::memcpy(jack_port_get_buffer(output, frames), jack_port_get_buffer(input, frames), frames * sizeof(float));
    blocks.fetch_add(1, std::memory_order_relaxed);
    return 0;
}
}

int main()
{
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGTERM);
    sigaddset(&stop, SIGINT);
    sigaddset(&stop, SIGUSR1);
    pthread_sigmask(SIG_BLOCK, &stop, nullptr); // JACK's threads inherit the mask
    jack_client_t* client = jack_client_open("yardstick", JackNoStartServer, nullptr);
    if (!client)
    {
        std::fprintf(stderr, "no JACK server runs\n");
        return 1;
    }
    input = jack_port_register(client, "in_1", JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput, 0);
    output = jack_port_register(client, "out_1", JACK_DEFAULT_AUDIO_TYPE, JackPortIsOutput, 0);
    if (!input || !output || jack_set_process_callback(client, CopyBlock, nullptr) != 0 || jack_activate(client) != 0 ||
        jack_connect(client, "system:capture_1", jack_port_name(input)) != 0 ||
        jack_connect(client, jack_port_name(output), "system:playback_1") != 0)
    {
        std::fprintf(stderr, "the JACK client could not start\n");
        return 1;
    }
    std::printf("running\n");
    std::fflush(stdout);
    int signal = 0;
    while (sigwait(&stop, &signal) == 0 && signal == SIGUSR1)
    {
        std::printf("blocks %lu\n", blocks.load(std::memory_order_relaxed));
        std::fflush(stdout);
    }
    jack_client_close(client);
    return 0;
}
