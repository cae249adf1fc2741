#pragma once
#include "kivText.h"

class kivUbo;
class kivWindow;

namespace VokeriApplication
{
// What the player, recorder, voice activation and spectrum windows share with the main
// window: their texts translated through the engine, their place under the main window,
// and commands to its panel ('main', 'pane'). UI thread only.
class MediaWindowSupport
{
public:
    // No minimise box, redrawn whole ('Mini' 0, 'ReDr' 1): before the native window is made.
    static void PrepareSmallWindow(kivWindow& window);
    // Every text of the window that holds a "]" key, through the engine's text database;
    // nothing without an engine.
    static void Translate(kivWindow& window);
    // The translation of a "]key[" text; the text itself without an engine.
    static kivText Text(kivUbo& from, const char* key);
    // The window's left edge at the main window's, its top 30 pixels below the main
    // window's bottom; nothing when no main window is open.
    static void PlaceBelowMainWindow(kivWindow& window);
    // The command, by a direct call, to the main panel; false when no panel is open.
    static bool CommandToPanel(kivUbo& from, unsigned long code, unsigned long value, void* data);
};
}
