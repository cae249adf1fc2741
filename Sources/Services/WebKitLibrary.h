#pragma once
#include <webkit2/webkit2.h>

namespace VokeriApplication
{
// WebKit, loaded on first use rather than linked: linking it loads some 120 libraries at
// every start of the client, and only the windows that show a web page need it. Holds
// the calls the embedded browser makes, resolved from the library. Main thread only.
class WebKitLibrary
{
public:
    // The library, loaded on the first call; null when it cannot be loaded or lacks a call
    // (then Error says why, and it is not tried again).
    static const WebKitLibrary* Get();
    static const char* Error();

    decltype(&webkit_web_view_new) NewWebView = nullptr;
    decltype(&webkit_web_view_load_uri) LoadUri = nullptr;
    decltype(&webkit_web_view_evaluate_javascript) EvaluateJavascript = nullptr;

private:
    WebKitLibrary() = default;
    // False with the error set when the library or one of its calls is missing.
    bool Load();
};
}
