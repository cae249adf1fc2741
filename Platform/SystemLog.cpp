/*
 * Sends printf-style messages to syslog as warnings of the user facility.
 */
#include "SystemLog.h"

#include <cstdarg>
#include <syslog.h>

void SystemLog::Write(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    vsyslog(LOG_USER | LOG_WARNING, format, arguments);
    va_end(arguments);
}
