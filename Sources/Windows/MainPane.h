#pragma once

class kivUbo;

namespace VokeriApplication
{
// The main panel as the secondary windows reach it: the item 'pane' of the main window
// under their window manager. UI thread only.
class MainPane
{
public:
    // Null when the window has no manager or the main window is not open.
    static kivUbo* Of(kivUbo& window);
    // Asks the panel to open the address in the user's browser ('brow'); false without a
    // panel.
    static bool OpenInBrowser(kivUbo& window, const char* address);
};
}
