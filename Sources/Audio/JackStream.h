#pragma once

#include <atomic>
#include <string>

typedef struct _jack_client jack_client_t;
typedef struct _jack_port jack_port_t;

namespace VokeriApplication
{

// A mono full-duplex stream straight on the running JACK server's `system` device (its
// first capture and first playback port), for when that device is the one to use:
// PortAudio then never starts, and its start, which opens every ALSA plug-in (a few
// dozen libraries), is spared. Main thread, except the process function, which runs on
// JACK's thread.
class JackStream
{
public:
    // One block: the microphone's and the speaker's samples, `frames` of each.
    using Process = void (*)(const float* input, float* output, unsigned long frames, void* user);

    JackStream() = default;
    // Closes the stream the way Close does.
    ~JackStream();
    JackStream(const JackStream&) = delete;
    JackStream& operator=(const JackStream&) = delete;

    // Keeps JACK's own error and information messages off standard error.
    static void SilenceChatter();
    // Whether a JACK client can open and close on the server within a second. The
    // attempt runs on a thread of its own, abandoned when the server does not answer (a
    // stopped server never does).
    static bool ServerAnswers();

    // Opens a client on the server (none is started) with blocks of `frames` frames;
    // false, with `error` saying why, when there is no server, its blocks are of another
    // size, or it has no `system` ports.
    bool Open(unsigned long frames, Process process, void* user, std::string& error);
    // Starts the blocks and connects the ports to the device; false with `error` set.
    bool Start(std::string& error);
    int Rate() const { return rate; }
    bool IsOpen() const { return client != nullptr; }
    // Stops the blocks and closes the client; true when it closed (or the server had
    // dropped it). A server that does not answer (killed or stopped) would never let it
    // close: the client is then left as it is (false), and its process function must from
    // now on ignore what it is handed.
    bool Close();

private:
    // What JACK's thread reads: set before the client starts, then only read; left
    // behind with a client that could not close.
    struct Ports
    {
        jack_port_t* input = nullptr;
        jack_port_t* output = nullptr;
        Process process = nullptr;
        void* user = nullptr;
        // Set by JACK when the server dropped the client: its threads are gone, and a
        // call on it would crash.
        std::atomic<bool> dropped{false};
    };

    static int OnBlock(unsigned int frames, void* ports);
    static void OnDropped(void* ports);

    jack_client_t* client = nullptr;
    Ports* ports = nullptr;
    int rate = 0;
};

}
