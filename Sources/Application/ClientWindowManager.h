#pragma once
#include "kivWindowManager.h"

namespace VokeriApplication
{
// The client's window manager: tells the main panel when the application comes to the
// front or leaves it (command 'appf' with 1 or 0 to the item path ('main', 'pane')).
class ClientWindowManager : public kivWindowManager
{
public:
    void OnAppActivated() override;
    void OnAppDeactivated() override;

private:
    void TellMainPanel(unsigned long inFront);
};
}
