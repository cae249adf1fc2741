#pragma once
#include "kivWindowManager.h"

#include <string>

namespace VokeriApplication
{
// The client's window manager: tells the main panel when the application comes to the
// front or leaves it (command 'appf' with 1 or 0 to the item path ('main', 'pane')),
// and builds a window only from layouts that all read: a secondary window whose layout
// is refused is not opened, and the user is told so in the client's dialog.
class ClientWindowManager : public kivWindowManager
{
public:
    void OnAppActivated() override;
    void OnAppDeactivated() override;
    kivUbo* Create(unsigned long code) override;
    using kivWindowManager::Create;

    // Whether the window's layouts can all be built; else false with the layout file
    // and its reason in refusal.
    bool Buildable(unsigned long code, std::string& refusal);
    // Destroys every window but the one kept.
    void DestroyAllBut(kivUbo* kept);

private:
    void TellMainPanel(unsigned long inFront);
    void TellRefused(unsigned long code, const std::string& refusal);
};
}
