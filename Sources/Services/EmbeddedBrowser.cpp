/*
 * Lays a WebKit view over a window item and hands it addresses and scripts. Attach has to come
 * first: it fetches the library, makes the view and places it, and without a view OpenUrl and
 * ExecJavascript do nothing. The load signal keeps pageLoaded current, and ExecJavascript checks
 * that flag before it runs a script.
 */
#include "Services/EmbeddedBrowser.h"

#include "Services/WebKitLibrary.h"
#include "kivUbo.h"

#include <cstdio>

namespace VokeriApplication
{
struct EmbeddedBrowser::Native
{
    static void OnLoadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer data)
    {
        auto& browser = *static_cast<EmbeddedBrowser*>(data);
        // The events between start and finish leave the flag alone, so a page that is still
        // arriving gets no scripts.
        if (event == WEBKIT_LOAD_STARTED)
            browser.pageLoaded = false;
        else if (event == WEBKIT_LOAD_FINISHED)
            browser.pageLoaded = true;
    }

    // Unchecked: the checking cast would call into WebKit by link.
    static WebKitWebView* WebView(EmbeddedBrowser& browser)
    {
        return reinterpret_cast<WebKitWebView*>(browser.view.Get());
    }
};

void EmbeddedBrowser::Attach(kivUbo* newHost)
{
    host = newHost;
    pageLoaded = false;
    void* container = host && host->GetParent() ? host->GetParent()->GetNativeContainerRef() : nullptr;
    webKit = WebKitLibrary::Get();
    if (!webKit)
    {
        std::printf("no web view: %s\n", WebKitLibrary::Error());
        return;
    }
    GtkWidget* webView = webKit->NewWebView();
    g_signal_connect(webView, "load-changed", G_CALLBACK(Native::OnLoadChanged), this);
    if (!view.Put(webView, container, host ? host->GetGloBounds() : kivRect()))
    {
        std::printf("no web view: its item is in no window\n");
        return;
    }
    // The view paints a part of itself from the wrong rows of its picture.
    view.DrawOnlyWhole();
    view.SetVisible(true);
}

void EmbeddedBrowser::Resized()
{
    if (host)
        view.Place(host->GetGloBounds());
}

void EmbeddedBrowser::OpenUrl(const kivText& url)
{
    if (!view.Exists())
        return;
    // Cleared here without waiting for the load signal, so that a script sent right after this
    // call cannot run in the old page.
    pageLoaded = false;
    webKit->LoadUri(Native::WebView(*this), url.c_text());
}

void EmbeddedBrowser::ExecJavascript(const kivText& script)
{
    if (!view.Exists() || !pageLoaded)
        return;
    // Length -1 marks a null-terminated script.
    webKit->EvaluateJavascript(Native::WebView(*this), script.c_text(), -1, nullptr, nullptr, nullptr, nullptr,
                               nullptr);
}
}
