/*
 * Routes SIGINT and SIGTERM through GLib signal sources to one callback.
 */
#include "QuitSignals.h"

#include <glib-unix.h>
#include <signal.h>

QuitSignals::QuitSignals(std::function<void()> onQuitRequest) : onQuitRequest(std::move(onQuitRequest))
{
    interruptSource = g_unix_signal_add(SIGINT, &QuitSignals::OnSignal, this);
    terminateSource = g_unix_signal_add(SIGTERM, &QuitSignals::OnSignal, this);
}

QuitSignals::~QuitSignals()
{
    // The sources hold a bare pointer to this object, so they must go before it does.
    g_source_remove(interruptSource);
    g_source_remove(terminateSource);
}

int QuitSignals::OnSignal(void* self)
{
    static_cast<QuitSignals*>(self)->onQuitRequest();
    // Keeps the watch installed for further signals.
    return G_SOURCE_CONTINUE;
}
