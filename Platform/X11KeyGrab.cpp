/*
 * Grabs one key on the X root window and turns its raw events into single press and release calls.
 * Grab resolves the key name to a key code, takes the key under four lock states and then installs
 * a GDK event filter. The filter picks out the key's events and passes them to Deliver, which
 * drops repeats. Release undoes this in reverse order, and keyCode tells whether there is anything
 * to undo.
 */
#include "X11KeyGrab.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <gdk/gdk.h>
#include <gdk/gdkx.h>

#include <cstdio>

// What X11 and GDK need to see of the grab.
struct X11KeyGrab::Native
{
    static Display* XDisplay(void* display) { return GDK_DISPLAY_XDISPLAY(static_cast<GdkDisplay*>(display)); }

    // The four modifier states the key is grabbed under: none, Caps Lock, Num Lock and both.
    static void LockStates(Display* display, unsigned int (&states)[4])
    {
        // X matches a grab's modifiers exactly, so each lock combination needs its own grab. Num
        // Lock has no fixed modifier bit and is looked up; with Mod2Mask (16) and LockMask (2) the
        // states are 0, 2, 16 and 18.
        unsigned int numLock = XkbKeysymToModifiers(display, XK_Num_Lock);
        if (numLock == 0)
            numLock = Mod2Mask;
        states[0] = 0;
        states[1] = LockMask;
        states[2] = numLock;
        states[3] = LockMask | numLock;
    }

    static void Ungrab(Display* display, unsigned int keyCode)
    {
        unsigned int states[4];
        LockStates(display, states);
        for (unsigned int state : states)
            XUngrabKey(display, static_cast<int>(keyCode), state, DefaultRootWindow(display));
    }

    // The X error of the grabs; 0 when all four took.
    static int GrabAll(GdkDisplay* display, unsigned int keyCode)
    {
        Display* x = GDK_DISPLAY_XDISPLAY(display);
        unsigned int states[4];
        LockStates(x, states);
        // Grab requests fail asynchronously. The trap catches their errors, which GDK would
        // otherwise treat as fatal, and popping it waits for the server's answers.
        gdk_x11_display_error_trap_push(display);
        for (unsigned int state : states)
            XGrabKey(x, static_cast<int>(keyCode), state, DefaultRootWindow(x), False, GrabModeAsync, GrabModeAsync);
        return gdk_x11_display_error_trap_pop(display);
    }

    static GdkFilterReturn Filter(GdkXEvent* native, GdkEvent*, gpointer data)
    {
        X11KeyGrab& grab = *static_cast<X11KeyGrab*>(data);
        const XEvent& event = *static_cast<XEvent*>(native);
        if (event.type != KeyPress && event.type != KeyRelease)
            return GDK_FILTER_CONTINUE;
        // The filter sees events of all windows. Grabbed keys are reported on the root window,
        // because the grab passes False for owner events.
        if (event.xkey.keycode != grab.keyCode || event.xkey.window != DefaultRootWindow(event.xkey.display))
            return GDK_FILTER_CONTINUE;
        grab.Deliver(event.type == KeyPress);
        return GDK_FILTER_REMOVE;
    }
};

X11KeyGrab::X11KeyGrab(Listener& listener) : listener(listener)
{
}

X11KeyGrab::~X11KeyGrab()
{
    Release();
}

void X11KeyGrab::PreferX11Backend()
{
    gdk_set_allowed_backends("x11");
}

bool X11KeyGrab::Grab(const char* keyName)
{
    Release();
    GdkDisplay* gdkDisplay = gdk_display_get_default();
    if (!gdkDisplay || !GDK_IS_X11_DISPLAY(gdkDisplay))
    {
        std::printf("hot key %s not installed: there is no X11 display (no global keys under Wayland)\n", keyName);
        return false;
    }
    Display* x = GDK_DISPLAY_XDISPLAY(gdkDisplay);
    const KeySym symbol = XStringToKeysym(keyName);
    const KeyCode code = symbol == NoSymbol ? 0 : XKeysymToKeycode(x, symbol);
    if (code == 0)
    {
        std::printf("hot key %s not installed: no such key on this keyboard\n", keyName);
        return false;
    }
    const int error = Native::GrabAll(gdkDisplay, code);
    if (error != 0)
    {
        // Some of the four grabs may have succeeded, so all are undone; ungrabbing one that was
        // not taken has no effect.
        Native::Ungrab(x, code);
        if (error == BadAccess)
            std::printf("hot key %s not installed: another program holds it\n", keyName);
        else
            std::printf("hot key %s not installed: the X server refused the grab (error %d)\n", keyName, error);
        return false;
    }
    Bool detectable = False;
    // Without this, a held key repeats as release and press pairs. With it only presses repeat,
    // and Deliver can drop them by comparing with down.
    XkbSetDetectableAutoRepeat(x, True, &detectable);
    display = gdkDisplay;
    keyCode = code;
    down = false;
    gdk_window_add_filter(nullptr, Native::Filter, this);
    return true;
}

void X11KeyGrab::Release()
{
    if (!IsGrabbed())
        return;
    gdk_window_remove_filter(nullptr, Native::Filter, this);
    Display* x = Native::XDisplay(display);
    Native::Ungrab(x, keyCode);
    XSync(x, False); // the key is free for other programs once this returns
    keyCode = 0;
    display = nullptr;
    down = false;
}

void X11KeyGrab::Deliver(bool pressed)
{
    if (pressed == down)
        return;
    // Set before the call, so that a listener calling Release from inside does not have its reset
    // of down overwritten.
    down = pressed;
    if (pressed)
        listener.OnGrabbedKeyPressed();
    else
        listener.OnGrabbedKeyReleased();
}
