#pragma once
#include "kivApplicationObject.h"

class kivUiTimersRegistry;

// An object called back on the window manager's one shared UI tick. Registration
// lives in the registry, not here: construction, Exit and destruction leave it alone.
// Event-loop thread only.
class kivUiTimered : public kivApplicationObject
{
public:
    // Registers with the registry of the object's application; false without one.
    virtual bool TimerUiStart(float seconds, bool restart);
    // Elapsed time and tick count start again from zero.
    virtual void TimerUiRestart();
    virtual void TimerUiStop();
    // Every tick: seconds since registration (or restart) and ticks since then.
    virtual void OnTimerUiCallback(float elapsed, int count);
    virtual void OnTimerUiCallback();

protected:
    // The application's window manager when it keeps the UI timers; null otherwise.
    kivUiTimersRegistry* GetTimersRegistry() const;
};
