#pragma once

// When the stand-in stops: on SIGTERM or SIGINT, when asked (RequestStop, from any
// thread), when its parent process dies, and at end of input when its standard input is
// a pipe. Every cause becomes a SIGTERM to the process, taken by WaitForStop.
class Lifetime
{
public:
    // Blocks the stop signals in the calling thread and every thread it creates later:
    // call first thing in main, before any thread exists.
    static void BlockStopSignals();
    // Asks for SIGTERM when the parent dies and watches standard input when it is a
    // pipe; false when the parent is already gone.
    static bool WatchParent();
    // Returns once a stop was asked for.
    static void WaitForStop();
    static void RequestStop();
};
