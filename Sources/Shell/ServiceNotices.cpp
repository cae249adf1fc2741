#include "Shell/ServiceNotices.h"

namespace VokeriApplication
{
void ServiceNotices::Add(const Vokeri::ServiceMessageData& notice)
{
    waiting.push_back(notice);
    // While one is open, the loop below shows this one once it closes.
    if (!showing)
        TimerStart(0, true, false);
}

void ServiceNotices::Clear()
{
    waiting.clear();
    TimerStop();
}

void ServiceNotices::OnTimerCallback()
{
    showing = true;
    while (!waiting.empty())
    {
        Vokeri::ServiceMessageData notice = waiting.front();
        waiting.pop_front();
        show(notice);
    }
    showing = false;
}
}
