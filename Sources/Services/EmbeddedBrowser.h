#pragma once
#include "kivUiNativeControl.h"

class kivText;
class kivUbo;

namespace VokeriApplication
{
class WebKitLibrary;

// A live web view laid over one item of a window (the item only reserves the place):
// the window loads a page into it and drives the page with scripts. The view sits in the
// window's content above the framework's drawing, at the item's bounds, and follows the
// item when the window calls Resized. Scripts reach only a page that has finished loading;
// those sent before (or before Attach) are dropped. Main thread only.
class EmbeddedBrowser
{
public:
    EmbeddedBrowser() = default;
    // The view goes with the browser (or earlier with its window).
    ~EmbeddedBrowser() = default;
    EmbeddedBrowser(const EmbeddedBrowser&) = delete;
    EmbeddedBrowser& operator=(const EmbeddedBrowser&) = delete;

    // Makes the view over the host, which must be a direct child of a window (or of
    // another item with a native container); a second Attach replaces the view. The first
    // Attach of the program loads WebKit; without it there is no view.
    void Attach(kivUbo* host);
    // Lays the view over the host's current bounds again.
    void Resized();
    // Starts loading the address and returns at once.
    void OpenUrl(const kivText& url);
    // Evaluates the script in the page; its result is not used. Build calls with text
    // arguments through JavaScriptCall.
    void ExecJavascript(const kivText& script);
    // Nothing: the view stays until the window or the browser goes.
    void Detach() {}

    bool IsAttached() const { return view.Exists(); }
    bool IsPageLoaded() const { return pageLoaded; }

private:
    struct Native;
    friend struct Native;

    kivUiNativeControl view;
    const WebKitLibrary* webKit = nullptr; // set with the view
    kivUbo* host = nullptr;                // not owned
    bool pageLoaded = false;
};
}
