#pragma once
#include <glib.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "AudioBuffer.h"
#include "Client.h"
#include "CommunicationEngine.h"
#include "Manager.h"
#include "MessageCodes.h"
#include "Settings.h"
#include "StandIn.h"
#include "TempFolder.h"
#include "PhpRequestes.h"

// Header only: the shared test support does not link the engine.
// One whole engine (registry, facade, communication engine) logged in to a stand-in,
// run on the test's thread: the test is the audio thread (blocks of 1/30 s at 8000 Hz
// through AudioProcess, which is what moves the engine's clock), the engine thread
// (ThreadUpdate, with the push socket's events delivered from the main context between
// steps) and the UI thread (it takes the responses off the queue). Nothing runs on
// another thread, so every timer moves only when the test says.
class EngineRig
{
public:
    static constexpr int kRate = 8000;
    static constexpr double kStep = 1.0 / 30.0;

    // Where the engine's files live: a private folder of the rig's own, or the XDG
    // folders the caller pointed (so that one run finds what an earlier one saved).
    enum class Folders
    {
        Own,
        Callers,
    };

    // With `soundStream` false no audio block runs: the engine clock follows the
    // monotonic clock and the test reads stream out itself.
    EngineRig(const StandIn& standIn, const std::string& user, const std::string& password, bool soundStream = true,
              Folders folders = Folders::Own);
    ~EngineRig();
    EngineRig(const EngineRig&) = delete;
    EngineRig& operator=(const EngineRig&) = delete;

    // 1/30 s of audio clock (the microphone block is `microphone`'s, else silence),
    // the socket's pending events, then one engine step.
    void Step();
    // Steps until `done` holds, at most `steps` times; whether it holds.
    bool StepUntil(const std::function<bool()>& done, int steps = 600);
    // Lets the socket's events arrive without moving the clock (at most ~5 s of real
    // time, as a bound, not a measure); whether `done` holds.
    bool PumpUntil(const std::function<bool()>& done);

    // The responses taken so far, in order, with the audio clock when each was seen.
    bool Saw(int code) const { return Count(code) > 0; }
    int Count(int code) const { return static_cast<int>(std::count(codes.begin(), codes.end(), code)); }
    // Audio clock when `code` was seen the n-th time (from 0); -1 when not.
    double TimeOf(int code, int n = 0) const;
    void Forget() { codes.clear(), times.clear(); }
    double Now() const { return client->GetAudioClock()->Seconds(); }

    bool LogIn();
    void Command(int code, int value = -1) { Vokeri::Manager::Get()->GetClientCommandQueue()->Put(code, value); }

    Vokeri::Client& Facade() { return *client; }
    Vokeri::CommunicationEngine& Engine() { return *Vokeri::Manager::Get()->GetCE(); }

    // Fills each microphone block; null sends silence.
    std::function<void(float* block, int count)> microphone;

private:
    void TakeResponses();
    void WaitForEvents(int milliseconds);

    std::unique_ptr<TempFolder> folder;
    GMainContext* context;
    Vokeri::Client* client = nullptr;
    std::vector<int> codes;
    std::vector<double> times;
    int blockRemainder = 0;
    const bool soundStream;
};

inline EngineRig::EngineRig(const StandIn& standIn, const std::string& user, const std::string& password,
                            bool soundStream, Folders folders)
    : folder(folders == Folders::Own ? new TempFolder(true) : nullptr), context(g_main_context_new()),
      soundStream(soundStream)
{
    g_main_context_push_thread_default(context);
    Vokeri::Manager::ResetForTests();
    Vokeri::Settings& settings = *Vokeri::Manager::Get()->GetSettings();
    settings.SetValue(Vokeri::PublicNames::cpIsRegisteredLogin, "1");
    settings.SetUsername(user);
    settings.SetPassword(password);
    client = new Vokeri::Client();
    for (Vokeri::PhpRequestes* php : {Vokeri::Manager::Get()->GetMainPhp(), Vokeri::Manager::Get()->GetSessionPhp()})
    {
        php->SetAddressAndPort("127.0.0.1", standIn.Port());
        php->SetTimeout(2.0);
    }
    if (!soundStream)
        return;
    client->GetClockKeeper().SetFallback(false);
    client->SetAudioInfo(kRate, 267);
}

inline EngineRig::~EngineRig()
{
    delete client;
    Vokeri::Manager::ResetForTests();
    g_main_context_pop_thread_default(context);
    g_main_context_unref(context);
}

inline void EngineRig::Step()
{
    // 266 or 267 samples, so that 30 blocks make exactly one second.
    const int total = kRate + blockRemainder;
    const int count = total / 30;
    blockRemainder = total % 30;
    std::vector<float> block(count, 0.0f);
    if (microphone)
        microphone(block.data(), count);
    if (soundStream)
        client->AudioProcess(block.data(), count);
    else
        g_usleep(static_cast<gulong>(kStep * G_USEC_PER_SEC)); // the monotonic clock moves
    WaitForEvents(1);
    client->ThreadUpdate();
    TakeResponses();
}

inline bool EngineRig::StepUntil(const std::function<bool()>& done, int steps)
{
    for (int i = 0; i < steps && !done(); ++i)
        Step();
    return done();
}

inline bool EngineRig::PumpUntil(const std::function<bool()>& done)
{
    const gint64 bound = g_get_monotonic_time() + 5 * G_USEC_PER_SEC;
    while (!done() && g_get_monotonic_time() < bound)
    {
        WaitForEvents(10);
        // Only the push events: no command, no timer, no clock.
        Vokeri::Manager::Get()->GetCE()->CheckMessagesFromPushServer();
        TakeResponses();
    }
    return done();
}

// Delivers the socket's pending events, waiting up to `milliseconds` for a first one:
// a step gives the stand-in a moment to answer what the last step sent.
inline void EngineRig::WaitForEvents(int milliseconds)
{
    GSource* tick = g_timeout_source_new(static_cast<guint>(milliseconds));
    g_source_set_callback(
        tick, [](gpointer) { return G_SOURCE_REMOVE; }, nullptr, nullptr);
    g_source_attach(tick, context);
    g_main_context_iteration(context, TRUE);
    for (int i = 0; i < 100 && g_main_context_iteration(context, FALSE); ++i)
        ;
    g_source_destroy(tick);
    g_source_unref(tick);
}

inline double EngineRig::TimeOf(int code, int n) const
{
    for (size_t i = 0; i < codes.size(); ++i)
        if (codes[i] == code && n-- == 0)
            return times[i];
    return -1.0;
}

inline bool EngineRig::LogIn()
{
    Command(Vokeri::Command::LogIn);
    Step();
    if (!Saw(Vokeri::Response::LoggedIn) || !PumpUntil([this] { return Saw(Vokeri::Response::SignalUpdated); }))
        return false;
    // The first keep-alive goes out at a later step, once the clock has moved.
    return StepUntil([this] { return Saw(Vokeri::Response::PushLinkConfirmed); }, 300);
}

inline void EngineRig::TakeResponses()
{
    int code = 0;
    int value = 0;
    Vokeri::ResponseMessages& queue = *Vokeri::Manager::Get()->GetClientResponseQueue();
    while (queue.Get(code, value))
    {
        codes.push_back(code);
        times.push_back(Now());
    }
}
