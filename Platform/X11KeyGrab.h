#pragma once

// A system-wide grab of one key on the X display that GDK runs on: the key's presses
// and releases reach the listener from GDK's event filter, on the main thread, whichever
// program has the focus. Caps Lock and Num Lock do not matter; other modifiers must be
// up. A held key gives one press and one release: the display's auto-repeat is made
// detectable and the presses it repeats are dropped. Needs GDK's X11 backend (under
// Wayland it works through XWayland only, for the programs XWayland runs). Main thread
// only.
class X11KeyGrab
{
public:
    class Listener
    {
    public:
        virtual void OnGrabbedKeyPressed() = 0;
        virtual void OnGrabbedKeyReleased() = 0;

    protected:
        ~Listener() = default;
    };

    explicit X11KeyGrab(Listener& listener);
    // Releases the grab.
    ~X11KeyGrab();
    X11KeyGrab(const X11KeyGrab&) = delete;
    X11KeyGrab& operator=(const X11KeyGrab&) = delete;

    // Releases any grab, then grabs the key of that X key name ("F6"). False, with a line
    // on standard output saying why, when GDK has no X11 display, the name is no key of
    // the keyboard, or another program holds the key (nothing stays grabbed then).
    bool Grab(const char* keyName);
    void Release();
    bool IsGrabbed() const { return keyCode != 0; }

    // Makes GDK open its X11 backend; to be called before GTK starts.
    static void PreferX11Backend();

private:
    struct Native;
    friend struct Native;

    // One listener call per change of the key's state.
    void Deliver(bool pressed);

    Listener& listener;
    void* display = nullptr;  // the GdkDisplay the key is grabbed on
    unsigned int keyCode = 0; // 0 while nothing is grabbed
    bool down = false;
};
