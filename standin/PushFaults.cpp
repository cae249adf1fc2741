/*
 * Holds the faults as flags under one mutex. Stall, split and the missing keep-alives last until
 * everything is cleared, while the other two are read and reset in one locked step, so that a
 * setting serves a single taker.
 */
#include "PushFaults.h"

bool PushFaults::FaultOfName(const std::string& name, Fault& fault)
{
    static const struct
    {
        const char* name;
        Fault fault;
    } kNames[] = {{"stall", Fault::Stall},
                  {"split", Fault::Split},
                  {"corrupt", Fault::Corrupt},
                  {"closemidframe", Fault::CloseMidFrame},
                  {"nokeepalive", Fault::NoKeepAlive}};
    for (const auto& entry : kNames)
        if (name == entry.name)
        {
            fault = entry.fault;
            return true;
        }
    return false;
}

void PushFaults::Set(Fault fault)
{
    std::lock_guard<std::mutex> lock(mutex);
    // The order must follow the Fault enumerators, whose values index this array: Corrupt is 2 and
    // selects the third flag.
    bool* flags[] = {&stall, &split, &corrupt, &closeMidFrame, &noKeepAlive};
    *flags[static_cast<int>(fault)] = true;
}

void PushFaults::ClearAll()
{
    std::lock_guard<std::mutex> lock(mutex);
    stall = split = corrupt = closeMidFrame = noKeepAlive = false;
}

bool PushFaults::Stalled() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return stall;
}

bool PushFaults::Splitting() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return split;
}

bool PushFaults::AnswersKeepAlives() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return !noKeepAlive;
}

bool PushFaults::TakeCorrupt()
{
    std::lock_guard<std::mutex> lock(mutex);
    // A fault set twice before it is taken still yields one true.
    const bool was = corrupt;
    corrupt = false;
    return was;
}

bool PushFaults::TakeCloseMidFrame()
{
    std::lock_guard<std::mutex> lock(mutex);
    const bool was = closeMidFrame;
    closeMidFrame = false;
    return was;
}
