#pragma once

class kivUbo;

// Finds the buttons a window's standard keys press: Return and Enter the default
// button, Escape the cancel button. A button is marked by its attribute 'defa' (1
// default, 2 cancel); in a window where none is marked, the items 'Okay' (default) and
// 'Canc' or 'canc' (cancel), the names the framework's layouts give them, stand for
// them. Only a button shown in the window counts: it and every item above it visible.
// UI thread only.
class kivWindowKeys
{
public:
    // Null when the window has none.
    static kivUbo* DefaultButton(kivUbo& window);
    static kivUbo* CancelButton(kivUbo& window);
    // Whether a hit on the button does something: its behaviour, or the system button,
    // is active.
    static bool IsActiveButton(kivUbo& button);

private:
    static kivUbo* Marked(kivUbo& under, const char* mark);
    static kivUbo* Named(kivUbo& under, unsigned long name);
};
