/*
 * Keeps one fault plan per script name and lets a delayed answer be cut short. A request receives
 * a copy of its plan, so later changes do not reach it, and a one-time plan is erased under the
 * same lock that found it. Delays wait on a condition variable with that same mutex, which is
 * released while they sleep.
 */
#include "Misbehaviour.h"

#include <chrono>

const char* const Misbehaviour::kErrorPage =
    "<html><head><title>500 Internal Server Error</title></head>"
    "<body><h1>Internal Server Error</h1><p>The server could not run the script.</p></body></html>";

// No "<" first, NULs and high bytes inside, no status element: nothing a reader accepts.
const char Misbehaviour::kGarbage[48] = {'\x9c', '\0', 'Z',    '\xff', '#',    '\x01', 'q', '>',    '\x7f', '\0',
                                         '\x80', '%',  's',    '\xfe', '\n',   '\r',   ']', '\x03', '\xc3', '(',
                                         '&',    '\0', '\x1b', 'x',    '\xee', '\xee', '/', '\x02', '\x9c', '=',
                                         ';',    '\0', 'g',    '\xa0', '\x10', '}',    '~', '\x05', '\xd7', '?',
                                         '\xff', '\0', '$',    '\x11', 'k',    '\x8b', '|', '\x04'};

bool Misbehaviour::ModeOfName(const std::string& name, Mode& mode)
{
    static const std::map<std::string, Mode> modes = {{"silent", Mode::Silent},
                                                      {"late", Mode::Late},
                                                      {"errorpage", Mode::ErrorPage},
                                                      {"garbage", Mode::Garbage},
                                                      {"truncated", Mode::Truncated}};
    auto found = modes.find(name);
    if (found == modes.end())
        return false;
    mode = found->second;
    return true;
}

void Misbehaviour::Set(const std::string& script, const Plan& plan)
{
    std::lock_guard<std::mutex> lock(mutex);
    // Replaces an earlier plan of the script, its once mark included.
    plans[script] = plan;
}

void Misbehaviour::Clear(const std::string& script)
{
    std::lock_guard<std::mutex> lock(mutex);
    plans.erase(script);
}

void Misbehaviour::ClearAll()
{
    std::lock_guard<std::mutex> lock(mutex);
    plans.clear();
}

Misbehaviour::Plan Misbehaviour::Take(const std::string& script)
{
    std::lock_guard<std::mutex> lock(mutex);
    auto found = plans.find(script);
    if (found == plans.end())
        return Plan();
    // Copied first, because the erase destroys the map's own plan.
    const Plan plan = found->second;
    if (plan.once)
        plans.erase(found);
    return plan;
}

bool Misbehaviour::Wait(int delayMs)
{
    std::unique_lock<std::mutex> lock(mutex);
    // wait_for returns the predicate's value: true as soon as interrupted is set, false when the
    // delay runs out, hence the negation. The predicate also sends a spurious wake-up back to
    // sleep.
    return !woken.wait_for(lock, std::chrono::milliseconds(delayMs), [this] { return interrupted; });
}

void Misbehaviour::Interrupt()
{
    {
        // Under the lock, the change cannot fall between a waiter's test of the flag and its
        // sleep, where the notification would be lost.
        std::lock_guard<std::mutex> lock(mutex);
        interrupted = true;
    }
    woken.notify_all();
}
