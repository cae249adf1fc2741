/*
 * Runs one JACK client that hands each block to the caller's function. Open makes the client, its
 * ports and its callbacks, Start sets the blocks going and wires the ports, and Close undoes both.
 * What JACK's threads read sits in a separate heap object, so it can outlive the stream when the
 * client has to be abandoned.
 */
#include "Audio/JackStream.h"

#include <jack/jack.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace VokeriApplication
{
namespace
{
constexpr const char* kDevicePrefix = "system:";

void Quiet(const char*)
{
}

// The name of the device's first port in that direction; "" when it has none. JACK's
// drivers name it system:capture_1 or system:playback_1, which is looked up alone:
// listing the ports reads the server's whole port table in shared memory (about 70 MB
// at JACK's default of 256 ports), which then stays resident in this process.
std::string FirstSystemPort(jack_client_t* client, unsigned long direction)
{
    // Directions are the port's own: a capture port puts samples out into JACK's graph, so
    // JackPortIsOutput asks for the microphone's side.
    const std::string usual = std::string(kDevicePrefix) + (direction == JackPortIsOutput ? "capture_1" : "playback_1");
    const unsigned long wanted = JackPortIsPhysical | direction;
    const jack_port_t* port = jack_port_by_name(client, usual.c_str());
    if (port && (static_cast<unsigned long>(jack_port_flags(port)) & wanted) == wanted &&
        std::string(jack_port_type(port)) == JACK_DEFAULT_AUDIO_TYPE)
        return usual;
    const char** ports = jack_get_ports(client, kDevicePrefix, JACK_DEFAULT_AUDIO_TYPE, wanted);
    // Copied into a string before the list that holds the name is freed.
    const std::string first = ports && ports[0] ? ports[0] : "";
    jack_free(ports);
    return first;
}
}

JackStream::~JackStream()
{
    Close();
}

void JackStream::SilenceChatter()
{
    jack_set_error_function(Quiet);
    jack_set_info_function(Quiet);
}

bool JackStream::ServerAnswers()
{
    struct Probe
    {
        std::mutex mutex;
        std::condition_variable done;
        bool finished = false;
        bool answered = false;
    };
    // Owned jointly with the thread, which may still be stuck in a JACK call after this function
    // has given up and returned.
    auto probe = std::make_shared<Probe>();
    std::thread([probe] {
        jack_status_t status;
        jack_client_t* opened = jack_client_open("vokeri-probe", JackNoStartServer, &status);
        const bool answered = opened && jack_client_close(opened) == 0;
        std::lock_guard<std::mutex> lock(probe->mutex);
        probe->finished = true;
        probe->answered = answered;
        probe->done.notify_all();
    }).detach();
    std::unique_lock<std::mutex> lock(probe->mutex);
    // The predicate catches an answer that came before the wait began. On a timeout `answered` is
    // still false, so silence counts as no.
    probe->done.wait_for(lock, std::chrono::seconds(1), [&] { return probe->finished; });
    return probe->answered;
}

bool JackStream::Open(unsigned long frames, Process blockProcess, void* blockUser, std::string& error)
{
    Close();
    SilenceChatter();
    jack_status_t status;
    client = jack_client_open("vokeri", JackNoStartServer, &status);
    if (!client)
    {
        error = "no JACK server runs";
        return false;
    }
    if (jack_get_buffer_size(client) != frames || FirstSystemPort(client, JackPortIsOutput).empty() ||
        FirstSystemPort(client, JackPortIsInput).empty())
    {
        error = "the JACK server's blocks are not of " + std::to_string(frames) + " frames or it has no system ports";
        Close();
        return false;
    }
    // JACK's callbacks keep this pointer, so it is freed only once the client has closed.
    ports = new Ports;
    ports->input = jack_port_register(client, "in_1", JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput, 0);
    ports->output = jack_port_register(client, "out_1", JACK_DEFAULT_AUDIO_TYPE, JackPortIsOutput, 0);
    ports->process = blockProcess;
    ports->user = blockUser;
    // Both callbacks are set before Start, as JACK takes no process callback on an active client;
    // the function and its argument are already filled in for the first block.
    jack_on_shutdown(client, OnDropped, ports);
    if (!ports->input || !ports->output || jack_set_process_callback(client, OnBlock, ports) != 0)
    {
        error = "cannot make the JACK client's ports";
        Close();
        return false;
    }
    rate = static_cast<int>(jack_get_sample_rate(client));
    return true;
}

bool JackStream::Start(std::string& error)
{
    // Activation comes first because JACK connects only an active client's ports. Blocks may
    // therefore run before the connections exist, and after a failed connection they go on until
    // Close.
    if (!client || jack_activate(client) != 0)
    {
        error = "cannot start the JACK client";
        return false;
    }
    // The microphone is the device's first capture port, the speaker its first playback port.
    const std::string capture = FirstSystemPort(client, JackPortIsOutput);
    const std::string playback = FirstSystemPort(client, JackPortIsInput);
    if (jack_connect(client, capture.c_str(), jack_port_name(ports->input)) != 0 ||
        jack_connect(client, jack_port_name(ports->output), playback.c_str()) != 0)
    {
        error = "cannot connect to JACK's system ports";
        return false;
    }
    return true;
}

bool JackStream::Close()
{
    if (!client)
        return true;
    const bool dropped = ports && ports->dropped.load();
    // A dropped client counts as closed without the probe, which can take up to a second.
    const bool closes = dropped || ServerAnswers();
    // A dropped client's last block is not ordered before this: its ports stay.
    if (closes && !dropped)
    {
        // The order matters: once the client is closed no block can still be reading the ports,
        // and only then are they deleted.
        jack_deactivate(client);
        jack_client_close(client);
        delete ports;
    }
    // Forgotten even when the client could not close, so a second Close returns true at once and
    // Open can start afresh.
    client = nullptr;
    ports = nullptr;
    return closes;
}

// JACK's thread.
void JackStream::OnDropped(void* ports)
{
    static_cast<Ports*>(ports)->dropped.store(true);
}

// JACK's thread.
int JackStream::OnBlock(unsigned int frames, void* ports)
{
    const Ports& own = *static_cast<const Ports*>(ports);
    // Fetched anew each time, since JACK's port buffers are valid only for the current block.
    const auto* in = static_cast<const float*>(jack_port_get_buffer(own.input, frames));
    auto* out = static_cast<float*>(jack_port_get_buffer(own.output, frames));
    own.process(in, out, frames, own.user);
    return 0;
}

}
