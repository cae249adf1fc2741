#pragma once

class kivWindow;

namespace VokeriApplication
{
// What the player, recorder, voice activation and spectrum windows share: small windows
// placed under the main window. UI thread only.
class MediaWindowSupport
{
public:
    // No minimise box, redrawn whole ('Mini' 0, 'ReDr' 1): before the native window is made.
    static void PrepareSmallWindow(kivWindow& window);
    // The window's left edge at the main window's, its top 30 pixels below the main
    // window's bottom; nothing when no main window is open.
    static void PlaceBelowMainWindow(kivWindow& window);
};
}
