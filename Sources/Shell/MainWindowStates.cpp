/*
 * Carries the open state of the secondary windows from one run to the next, with one setting per
 * window. Closing looks each window up by its code, destroys it if found and writes the result;
 * opening reads those settings back. Both build the key through KeyOf, so what is written is found
 * again.
 */
#include "Shell/MainWindowStates.h"

#include "IClient.h"
#include "kivText.h"
#include "kivWindowManager.h"

#include <cstdio>

namespace VokeriApplication
{
namespace
{
// In the order they are reopened.
const unsigned long kListedWindows[] = {
    kivCode("pepr"), kivCode("blnd"), kivCode("spct"), kivCode("aupl"), kivCode("aure"), kivCode("autk"),
    kivCode("abou"), kivCode("chLi"), kivCode("peLi"), kivCode("geow"), kivCode("phot"), kivCode("plut"),
    kivCode("tahi"), kivCode("mebx"), kivCode("chDe"), kivCode("peWi"),
};
// Written at every close after the list, never read.
constexpr unsigned long kAlsoClosed = kivCode("oaPa");

void CloseAndSave(kivWindowManager& manager, Vokeri::IClient& engine, unsigned long code)
{
    kivUbo* window = manager.FindWindowNamed(code);
    if (window)
        window->Destroy();
    char key[32];
    // The pointer serves only as a yes or no here, since the window has already been told to
    // destroy itself.
    std::string value = window ? "1" : "0";
    engine.WriteSetting(MainWindowStates::KeyOf(code, key), value);
}
}

const char* MainWindowStates::KeyOf(unsigned long code, char (&key)[32])
{
    kivText name;
    name.SetAsSignature(code, false);
    // The prefix takes 16 characters, so a four-character code and the final zero bring it to 21
    // of the 32 bytes.
    std::snprintf(key, sizeof key, "ui.windowstatus.%s", name.c_text());
    return key;
}

void MainWindowStates::OpenAll(kivWindowManager& manager, Vokeri::IClient& engine)
{
    for (unsigned long code : kListedWindows)
    {
        char key[32];
        // A fresh string each turn keeps one window's state from carrying over to the next.
        std::string value;
        engine.ReadSetting(KeyOf(code, key), value);
        if (kivText(value.c_str()).ToLong() != 0)
            manager.SetFocusOrCreate(code);
    }
}

void MainWindowStates::CloseAll(kivWindowManager& manager, Vokeri::IClient& engine)
{
    for (unsigned long code : kListedWindows)
        CloseAndSave(manager, engine, code);
    CloseAndSave(manager, engine, kAlsoClosed);
}
}
