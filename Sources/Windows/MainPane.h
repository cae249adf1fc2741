#pragma once

class kivUbo;

namespace VokeriApplication
{
// The main window and its panel as the secondary windows reach them: the window 'main'
// under their window manager and its item 'pane'. UI thread only.
class MainPane
{
public:
    // Null when the window has no manager or the main window is not open.
    static kivUbo* MainWindowOf(kivUbo& window);
    // Null when the window has no manager or the main window is not open.
    static kivUbo* Of(kivUbo& window);
    // The command, by a direct call, to the panel; false without a panel.
    static bool Command(kivUbo& window, unsigned long code, unsigned long value = 0, void* data = nullptr);
    // Asks the panel to open the address in the user's browser ('brow'); false without a
    // panel.
    static bool OpenInBrowser(kivUbo& window, const char* address);
};
}
