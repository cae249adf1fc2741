#pragma once
// A second X client for hot-key tests: it presses and releases keys through XTEST (passive
// grabs never see XSendEvent's events) and can grab a key itself, as another program
// would. Header only; the test program links X11 and Xtst.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <string>

class XTestKeyboard
{
public:
    explicit XTestKeyboard(const std::string& displayName) : display(XOpenDisplay(displayName.c_str())) {}
    ~XTestKeyboard()
    {
        if (display)
            XCloseDisplay(display);
    }
    XTestKeyboard(const XTestKeyboard&) = delete;
    XTestKeyboard& operator=(const XTestKeyboard&) = delete;

    bool Opened() const { return display != nullptr; }
    // The connection, for windows of this client.
    Display* Native() const { return display; }

    void Press(const char* keyName) { Fake(keyName, True); }
    void Release(const char* keyName) { Fake(keyName, False); }

    // Grabs the key without modifiers on the root window; false when the server refused.
    bool Grab(const char* keyName)
    {
        refused = false;
        XErrorHandler previous = XSetErrorHandler(Refused);
        XGrabKey(display, Code(keyName), 0, DefaultRootWindow(display), False, GrabModeAsync, GrabModeAsync);
        XSync(display, False);
        XSetErrorHandler(previous);
        return !refused;
    }
    void Ungrab(const char* keyName)
    {
        XUngrabKey(display, Code(keyName), 0, DefaultRootWindow(display));
        XSync(display, False);
    }

private:
    int Code(const char* keyName) { return XKeysymToKeycode(display, XStringToKeysym(keyName)); }
    void Fake(const char* keyName, Bool press)
    {
        XTestFakeKeyEvent(display, Code(keyName), press, CurrentTime);
        XSync(display, False);
    }
    static int Refused(Display*, XErrorEvent*)
    {
        refused = true;
        return 0;
    }

    Display* display;
    static inline bool refused = false;
};
