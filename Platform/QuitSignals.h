#pragma once
#include <functional>

// The system's requests that the program end, SIGINT and SIGTERM (Ctrl-C, kill, the
// session logging out), turned into a call on the main thread's event loop: GLib's
// signal watch wakes the global default context, whose loop runs the callback between
// events, never inside the signal handler. While the object lives those signals no
// longer end the process by themselves.
class QuitSignals
{
public:
    explicit QuitSignals(std::function<void()> onQuitRequest);
    ~QuitSignals();
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

private:
    static int OnSignal(void* self);

    std::function<void()> onQuitRequest;
    unsigned int interruptSource;
    unsigned int terminateSource;
};
