#pragma once

namespace Vokeri
{
// The engine's printf-style debug hook: it accepts a format and arguments and prints
// nothing.
void Debug(const char* format, ...);
}
