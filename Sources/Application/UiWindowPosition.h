#pragma once

class kivWindow;
class kivText;
class kivRect;

namespace Vokeri
{
class IClient;
}

namespace VokeriApplication
{
// Where a window of fixed size reopens: its left and top, stored as "x,y" in the engine's
// settings under a key of the window's own. A stored place that lies off every monitor
// (one that has gone since) is moved onto a monitor's work area. UI thread only.
class UiWindowPosition
{
public:
    static void Save(const char* key, kivWindow* window);
    // False, and the window left at its layout position, while the Control key is held
    // or when nothing is stored.
    static bool Load(const char* key, kivWindow* window);

    // "x,y".
    static kivText Format(long x, long y);
    // Field n of a stored value, comma-separated, as a number: 0 when it is missing or
    // not a number, and held within the 16-bit range of X11 screen coordinates, so that
    // sums and differences of fields cannot overflow.
    static long Field(const kivText& stored, long n);
    static constexpr long kFarthest = 32767;

    // The setting under the key; false (text empty) without an engine or value.
    static bool Read(const char* key, kivWindow& window, kivText& out);
    static void Write(const char* key, kivWindow& window, const kivText& text);
    // The window at the rectangle, kept on a monitor's work area.
    static void Place(kivWindow& window, const kivRect& wanted);
};
}
