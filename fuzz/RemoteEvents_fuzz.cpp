// Feeds arbitrary bytes to the remote control's reader as the receiver's input-event
// stream (through a pipe, cut at any byte): every button it reports must be one of its
// table, and the stream's end must stop it.
#include "RemoteControllers/RemoteInputReader.h"

#include <glib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using VokeriApplication::RemoteInputReader;

namespace
{
bool KnownButton(int button)
{
    for (int known : {2, 4, 8, 16, 32, 64})
        if (button == known)
            return true;
    return false;
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // A pipe holds 64 KiB without a reader; longer inputs say nothing more.
    if (size > 60000)
        return 0;
    int ends[2];
    if (pipe(ends) != 0)
        std::abort();
    RemoteInputReader reader([](int button, bool) {
        if (!KnownButton(button))
            std::abort();
    });
    reader.Watch(ends[0]);
    // Written in two pieces so a record can arrive cut.
    const size_t first = size / 2;
    if (write(ends[1], data, first) != static_cast<ssize_t>(first))
        std::abort();
    g_main_context_iteration(nullptr, FALSE);
    if (write(ends[1], data + first, size - first) != static_cast<ssize_t>(size - first))
        std::abort();
    close(ends[1]);
    for (int turn = 0; turn < 1000 && reader.IsWatching(); ++turn)
        g_main_context_iteration(nullptr, FALSE);
    if (reader.IsWatching())
        std::abort(); // the end of the stream went unnoticed
    return 0;
}
