#pragma once

class kivUiTimered;

// What the UI-timed objects need of the window manager: it keeps the registered
// objects and calls each on every tick. The window manager implements it; a timed
// object reaches it through its application's window manager.
class kivUiTimersRegistry
{
public:
    virtual ~kivUiTimersRegistry() = default;
    virtual bool TimersUiStart(kivUiTimered* object, float seconds, bool restart) = 0;
    virtual void TimersUiStop(kivUiTimered* object) = 0;
    virtual void TimersUiRestart(kivUiTimered* object) = 0;
};
