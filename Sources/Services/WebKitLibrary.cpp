#include "Services/WebKitLibrary.h"

#include <dlfcn.h>

#include <string>

namespace VokeriApplication
{
namespace
{
std::string loadError;

template <typename Call>
bool Resolve(void* library, const char* name, Call& call)
{
    call = reinterpret_cast<Call>(dlsym(library, name));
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
    // Never closed: GTK keeps the types it registers for the process's life.
    void* library = dlopen(VOKERI_WEBKIT_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    if (!library)
    {
        const char* error = dlerror();
        loadError = std::string("cannot load ") + VOKERI_WEBKIT_LIBRARY + ": " + (error ? error : "");
        return false;
    }
    return Resolve(library, "webkit_web_view_new", NewWebView) &&
           Resolve(library, "webkit_web_view_load_uri", LoadUri) &&
           Resolve(library, "webkit_web_view_evaluate_javascript", EvaluateJavascript);
}
}
