#include "Shell/BlindWindow.h"

#include "Application/ClientEngineProvider.h"
#include "IClient.h"

namespace VokeriApplication
{
void BlindWindow::OnOpen()
{
    kivWindow::OnOpen();
    Vokeri::SessionInfo session;
    if (Vokeri::IClient* engine = ClientEngineProvider::EngineOf(*this))
        engine->ReadSessionInfo(session);
    ShowChannel(*this, session.channel);
}

void BlindWindow::ShowChannel(kivUbo& window, int number)
{
    if (number <= 0)
        window.SetItemNameText(kivCode("disp"), "--.--");
    else
        window.SetItemNameTextFormat(kivCode("disp"), "%02d.%02d", number / 100, number % 100);
}

void BlindWindow::OnHitName(unsigned long name)
{
    Vokeri::IClient* engine = ClientEngineProvider::EngineOf(*this);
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
        engine->ChannelSearchForward();
        return;
    case kivCode("bPre"):
        engine->ChannelSearchBackward();
        return;
    default:
        kivWindow::OnHitName(name);
    }
}
}
