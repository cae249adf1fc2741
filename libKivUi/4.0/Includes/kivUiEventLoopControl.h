#pragma once

// What a hit named 'quit' needs of the window manager: ending the application's event
// loop. The window manager implements it; an object reaches it through its
// application's window manager. Event-loop thread only.
class kivUiEventLoopControl
{
public:
    virtual ~kivUiEventLoopControl() = default;
    virtual void Shutdown() = 0;
};
