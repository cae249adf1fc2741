#pragma once

class kivBitmap;
class kivRect;
class kivText;
class kivUiBitmapImage;

// The two icons a composite bitmap button draws centred over its face: icon-on ('IcOn')
// and icon-off ('IcOf'), borrowed from the named bitmap cache. Event-loop thread only.
class kivUiFaceIcons
{
public:
    // True when the code is 'IcOn' or 'IcOf'; a missing name leaves no icon.
    bool SetAttribute(kivUiBitmapImage& owner, unsigned long code, const kivText& name);

    // A push button: icon-on while pressed, else icon-off, when that icon is there.
    void DrawButtonIcon(kivUiBitmapImage& owner, const kivRect& clip) const;
    // A check: only with both icons; the press previews the state a release gives
    // (icon-on while off and pressed or on and released), 1 pixel above the centre.
    void DrawCheckIcon(kivUiBitmapImage& owner, const kivRect& clip) const;

private:
    static void DrawCentred(kivUiBitmapImage& owner, kivBitmap* icon, long raise, const kivRect& clip);

    kivBitmap* iconOn = nullptr;  // borrowed from the cache
    kivBitmap* iconOff = nullptr; // borrowed from the cache
};
