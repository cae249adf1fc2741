#pragma once
#include "kivWindow.h"

// A window that is modal from construction: showing it runs an event loop of its own
// until it is destroyed, so the call that showed it returns with the window closed.
class kivModalWindow : public kivWindow
{
public:
    kivModalWindow();
};
