/*
 * Drives a task's hooks from two flags; End and Abort clear the active flag only after their hook
 * returns.
 */
#include "Task.h"

namespace Vokeri
{
void Task::Process()
{
    if (!active)
        return;
    if (first)
    {
        first = false;
        OnBegin();
        return;
    }
    OnStep();
}

void Task::End()
{
    if (!active)
        return;
    OnEnd();
    active = false;
}

void Task::Abort()
{
    if (!active)
        return;
    OnAbort();
    active = false;
}
}
