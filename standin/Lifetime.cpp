/*
 * Relies on a blocked signal staying pending until sigwait takes it, so a stop requested before
 * the wait begins is not lost. New threads inherit the signal mask, which is why blocking has to
 * come first.
 */
#include "Lifetime.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <thread>

namespace
{

sigset_t StopSignals()
{
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGINT);
    return signals;
}

bool StandardInputIsPipe()
{
    struct stat status
    {
    };
    return fstat(STDIN_FILENO, &status) == 0 && S_ISFIFO(status.st_mode);
}

} // namespace

void Lifetime::BlockStopSignals()
{
    const sigset_t signals = StopSignals();
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    // A write to a closed pipe or socket then fails with EPIPE instead of ending the process.
    signal(SIGPIPE, SIG_IGN);
}

bool Lifetime::WatchParent()
{
    const pid_t parent = getppid();
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    // The parent may have died before prctl took effect.
    if (getppid() != parent)
        return false;
    if (!StandardInputIsPipe())
        return true;
    // Detached: it blocks in read until end of input, possibly past main's end.
    std::thread([] {
        char buffer[256];
        // The input itself is discarded; end of input (0) or a read error (-1) ends the loop.
        while (read(STDIN_FILENO, buffer, sizeof buffer) > 0)
        {
        }
        RequestStop();
    }).detach();
    return true;
}

void Lifetime::WaitForStop()
{
    const sigset_t signals = StopSignals();
    int received = 0;
    sigwait(&signals, &received);
}

void Lifetime::RequestStop()
{
    kill(getpid(), SIGTERM);
}
