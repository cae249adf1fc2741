#pragma once

namespace Vokeri
{
// The engine's diagnostic print hook; it prints nothing.
void Debug(char const* format, ...) __attribute__((format(printf, 1, 2)));
}

// The platform layer's diagnostic print hook; it prints nothing.
void VokeriPlatformDebug(char* message);
