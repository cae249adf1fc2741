/*
 * Passes the window's buttons straight to the engine and shows one channel number. The number is
 * read once on opening, while ShowChannel is static so that code outside the class can refresh it
 * later. Both search directions share one task, and the engine is looked up afresh at each hit.
 */
#include "Shell/BlindWindow.h"

#include "Application/ClientEngineProvider.h"
#include "IClient.h"
#include "Shell/ChannelSearch.h"
#include "kivWindowManager.h"

namespace VokeriApplication
{
void BlindWindow::OnOpen()
{
    kivWindow::OnOpen();
    ShowChannel(*this, ChannelShown());
}

// The panel's dial is on its channel before the engine's join has made it current.
int BlindWindow::ChannelShown()
{
    // Each lookup may give null; the first that does leads to the session's channel below.
    auto* windows = dynamic_cast<kivWindowManager*>(GetWindowManager());
    kivUbo* main = windows ? windows->FindWindowNamed(kivCode("main")) : nullptr;
    kivUbo* panel = main ? main->GetItemNamed(kivCode("pane")) : nullptr;
    if (panel && panel->GetItemNamed(kivCode("disp")))
        return static_cast<int>(panel->GetItemNameValue(kivCode("disp")));
    Vokeri::SessionInfo session;
    if (Vokeri::IClient* engine = ClientEngineProvider::EngineOf(*this))
        engine->ReadSessionInfo(session);
    return session.channel;
}

void BlindWindow::ShowChannel(kivUbo& window, int number)
{
    // Channel 1234 shows as "12.34" and 5 as "00.05"; a negative number gets the dashes too.
    if (number <= 0)
        window.SetItemNameText(kivCode("disp"), "--.--");
    else
        window.SetItemNameTextFormat(kivCode("disp"), "%02d.%02d", number / 100, number % 100);
}

void BlindWindow::OnHitName(unsigned long name)
{
    Vokeri::IClient* engine = ClientEngineProvider::EngineOf(*this);
    // Without an engine even the talk and search buttons go to the base class.
    if (!engine)
    {
        kivWindow::OnHitName(name);
        return;
    }
    switch (name)
    {
    case kivCode("bTal"):
        engine->TalkStart();
        return;
    case kivCode("bLis"):
        engine->TalkEnd();
        return;
    case kivCode("bNex"):
        SearchChannel(channelSearch, *this, *engine, true);
        return;
    case kivCode("bPre"):
        SearchChannel(channelSearch, *this, *engine, false);
        return;
    default:
        kivWindow::OnHitName(name);
    }
}
}
