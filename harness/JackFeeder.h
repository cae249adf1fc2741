#pragma once
// A JACK client that plays a sound, looped, into every input port of the other clients
// of the server (not the system's ports): a microphone for a program under test on a
// JACK server, in the end-to-end tests and, as vokeri-jack-feeder, in the main job.
#include <jack/jack.h>

#include <string>
#include <vector>

class JackFeeder
{
public:
    explicit JackFeeder(std::vector<float> samples) : samples(std::move(samples))
    {
        jack_status_t status;
        client = jack_client_open("feeder", JackNoStartServer, &status);
        if (!client)
            return;
        port = jack_port_register(client, "out", JACK_DEFAULT_AUDIO_TYPE, JackPortIsOutput, 0);
        jack_set_process_callback(client, &JackFeeder::Process, this);
        if (!port || jack_activate(client) != 0)
            Close();
    }
    ~JackFeeder() { Close(); }
    JackFeeder(const JackFeeder&) = delete;
    JackFeeder& operator=(const JackFeeder&) = delete;

    bool Running() const { return client != nullptr; }

    // Connects to every input port that is neither the system's nor its own; the number
    // of ports it now feeds.
    int ConnectToInputs()
    {
        int fed = 0;
        const char** inputs = jack_get_ports(client, nullptr, JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput);
        for (const char** name = inputs; name && *name; ++name)
        {
            const std::string input = *name;
            if (input.rfind("system:", 0) == 0 || input.rfind("feeder:", 0) == 0)
                continue;
            const int result = jack_connect(client, jack_port_name(port), input.c_str());
            if (result == 0 || result == EEXIST)
                ++fed;
        }
        jack_free(inputs);
        return fed;
    }

private:
    // JACK's process thread: copies the next samples, wrapping at the end.
    static int Process(jack_nframes_t frames, void* self)
    {
        auto* feeder = static_cast<JackFeeder*>(self);
        auto* out = static_cast<float*>(jack_port_get_buffer(feeder->port, frames));
        for (jack_nframes_t i = 0; i < frames; ++i)
        {
            out[i] = feeder->samples.empty() ? 0.0f : feeder->samples[feeder->position];
            if (++feeder->position >= feeder->samples.size())
                feeder->position = 0;
        }
        return 0;
    }

    void Close()
    {
        if (client)
            jack_client_close(client);
        client = nullptr;
    }

    std::vector<float> samples;
    size_t position = 0; // JACK's process thread only, once active
    jack_client_t* client = nullptr;
    jack_port_t* port = nullptr;
};
