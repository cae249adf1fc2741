#pragma once

// The system log (syslog), for the few diagnostics that belong there rather than on
// standard output. Any thread.
class SystemLog
{
public:
    static void Write(const char* format, ...) __attribute__((format(printf, 1, 2)));
};
