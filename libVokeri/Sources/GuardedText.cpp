/*
 * Stores and returns whole texts; Get's result is copied before the guard unlocks.
 */
#include "GuardedText.h"

namespace Vokeri
{
void GuardedText::Set(const Text& value)
{
    std::lock_guard<std::mutex> guard(mutex);
    text = value;
}

Text GuardedText::Get() const
{
    std::lock_guard<std::mutex> guard(mutex);
    return text;
}
} // namespace Vokeri
