#pragma once
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>

// Faults the web front plays on request, per script, for tests of the client's error
// paths. Thread-safe: the control script sets plans on one worker thread while scripts
// take them on others.
class Misbehaviour
{
public:
    enum class Mode
    {
        None,
        Silent,    // close the connection without an answer
        Late,      // answer properly, but only after the delay
        ErrorPage, // an HTTP 500 with an HTML error page
        Garbage,   // HTTP 200 with bytes that are no reply at all
        Truncated, // announce the whole reply, send half of it, close
    };

    struct Plan
    {
        Mode mode = Mode::None;
        bool once = false; // cleared after the first request it applies to
        int delayMs = 0;   // for Late
    };

    // "silent", "late", "errorpage", "garbage", "truncated"; false for another name.
    static bool ModeOfName(const std::string& name, Mode& mode);

    void Set(const std::string& script, const Plan& plan);
    void Clear(const std::string& script);
    void ClearAll();
    // The plan for one request of the script (Mode::None when there is none); a plan
    // marked once is used up by this call.
    Plan Take(const std::string& script);

    // Sleeps for the delay, or less when Interrupt is called; false when interrupted.
    bool Wait(int delayMs);
    // Wakes every Wait and makes later ones return at once (the program is stopping).
    void Interrupt();

    static const char* const kErrorPage;
    static const char kGarbage[48];

private:
    std::mutex mutex;
    std::condition_variable woken;
    bool interrupted = false;          // guarded by mutex
    std::map<std::string, Plan> plans; // guarded by mutex
};
