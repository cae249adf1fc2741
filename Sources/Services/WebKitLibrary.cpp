#include "Services/WebKitLibrary.h"

#include <gmodule.h>

#include <string>

namespace VokeriApplication
{
namespace
{
std::string loadError;

template <typename Call>
bool Resolve(GModule* library, const char* name, Call& call)
{
    gpointer symbol = nullptr;
    call = g_module_symbol(library, name, &symbol) ? reinterpret_cast<Call>(symbol) : nullptr;
    if (!call)
        loadError = std::string("WebKit has no ") + name;
    return call != nullptr;
}
}

const WebKitLibrary* WebKitLibrary::Get()
{
    static WebKitLibrary library;
    static const bool loaded = library.Load();
    return loaded ? &library : nullptr;
}

const char* WebKitLibrary::Error()
{
    return loadError.c_str();
}

bool WebKitLibrary::Load()
{
    // Never closed: GTK keeps the types it registers for the process's life. Opened through
    // GModule, not dlopen alone: the library's start-up (libsoup's) opens a module through
    // GModule while the loader's lock is held, and the engine's first connection, on its
    // own thread, opens GIO's proxy module holding GModule's lock while it waits for the
    // loader's. Taking GModule's (recursive) lock first, as that thread does, keeps the two
    // in one order; with dlopen the program hung at start when the map window reopened.
    GModule* library = g_module_open(VOKERI_WEBKIT_LIBRARY, G_MODULE_BIND_LOCAL);
    if (!library)
    {
        loadError = std::string("cannot load ") + VOKERI_WEBKIT_LIBRARY + ": " + g_module_error();
        return false;
    }
    return Resolve(library, "webkit_web_view_new", NewWebView) &&
           Resolve(library, "webkit_web_view_load_uri", LoadUri) &&
           Resolve(library, "webkit_web_view_evaluate_javascript", EvaluateJavascript);
}
}
