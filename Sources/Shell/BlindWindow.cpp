#include "BlindWindow.h"

#include "ClientEngineProvider.h"
#include "IClient.h"

namespace VokeriApplication
{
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
