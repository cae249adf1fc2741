#pragma once
#include "Text.h"

#include <mutex>

namespace Vokeri
{
// A text that two threads write and read (the channel photo path: the UI thread posts
// one, the engine thread stores the path of a received photo). Each access copies the
// whole text under a lock, so no reader sees half of a write. Not for real-time code.
class GuardedText
{
public:
    void Set(const Text& text);
    Text Get() const;

private:
    mutable std::mutex mutex;
    Text text; // guarded by mutex
};
} // namespace Vokeri
