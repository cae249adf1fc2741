/*
 * Lets an object start, restart and stop its own timer through the registry that the application's
 * window manager provides. Without a registry, starting answers false and the other calls do
 * nothing.
 */
#include "kivUiTimered.h"

#include "kivApplication.h"
#include "kivUiTimersRegistry.h"

bool kivUiTimered::TimerUiStart(float seconds, bool restart)
{
    kivUiTimersRegistry* registry = GetTimersRegistry();
    return registry && registry->TimersUiStart(this, seconds, restart);
}

void kivUiTimered::TimerUiRestart()
{
    if (kivUiTimersRegistry* registry = GetTimersRegistry())
        registry->TimersUiRestart(this);
}

void kivUiTimered::TimerUiStop()
{
    if (kivUiTimersRegistry* registry = GetTimersRegistry())
        registry->TimersUiStop(this);
}

void kivUiTimered::OnTimerUiCallback(float, int)
{
    // The elapsed time and count are dropped here; a class that needs them overrides this form,
    // others the one without arguments.
    OnTimerUiCallback();
}

void kivUiTimered::OnTimerUiCallback()
{
}

kivUiTimersRegistry* kivUiTimered::GetTimersRegistry() const
{
    kivApplication* app = GetApplication();
    if (!app)
        return nullptr;
    // Looked up anew on each call; a missing manager, or one that is no registry, gives null.
    return dynamic_cast<kivUiTimersRegistry*>(app->GetWindowManager());
}
