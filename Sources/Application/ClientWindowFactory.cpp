#include "ClientWindowFactory.h"

#include "AboutWindow.h"
#include "ChannelDetailsWindow.h"
#include "ChannelMoodWindow.h"
#include "ChannelsWindow.h"
#include "ClientWindow.h"
#include "MessageWindow.h"
#include "TalkHistoryWindow.h"
#include "UserDialogWindow.h"
#include "kivObject.h"

namespace VokeriApplication
{
namespace
{
using Maker = kivObject* (*)();

template <typename Window>
kivObject* Make()
{
    return new Window;
}

struct WindowClass
{
    unsigned long code;
    Maker make; // null until the window's class exists
};

const WindowClass kWindows[] = {
    {kivCode("main"), Make<ClientWindow>},
    {kivCode("blnd"), nullptr},
    {kivCode("lgin"), nullptr},
    {kivCode("regi"), nullptr},
    {kivCode("pwch"), nullptr},
    {kivCode("setp"), nullptr},
    {kivCode("tsta"), nullptr},
    {kivCode("peLi"), nullptr},
    {kivCode("peos"), nullptr},
    {kivCode("peWi"), nullptr},
    {kivCode("uspr"), nullptr},
    {kivCode("geow"), nullptr},
    {kivCode("phot"), nullptr},
    {kivCode("gpss"), nullptr},
    {kivCode("chLi"), Make<ChannelsWindow>},
    {kivCode("chDe"), Make<ChannelDetailsWindow>},
    {kivCode("chmo"), Make<ChannelMoodWindow>},
    {kivCode("admr"), nullptr},
    {kivCode("admi"), nullptr},
    {kivCode("adfc"), nullptr},
    {kivCode("mebx"), nullptr},
    {kivCode("tahi"), Make<TalkHistoryWindow>},
    {kivCode("nume"), nullptr},
    {kivCode("nuin"), nullptr},
    {kivCode("nuab"), nullptr},
    {kivCode("aupl"), nullptr},
    {kivCode("plut"), nullptr},
    {kivCode("aure"), nullptr},
    {kivCode("autk"), nullptr},
    {kivCode("spct"), nullptr},
    {kivCode("smsg"), Make<MessageWindow>},
    {kivCode("usdl"), Make<UserDialogWindow>},
    {kivCode("abou"), Make<AboutWindow>},
};
}

kivObject* ClientWindowFactory::NewWindow(unsigned long code)
{
    for (const WindowClass& window : kWindows)
    {
        if (window.code == code)
            return window.make ? window.make() : nullptr;
    }
    return nullptr;
}

std::vector<unsigned long> ClientWindowFactory::CodesWithClass()
{
    std::vector<unsigned long> codes;
    for (const WindowClass& window : kWindows)
    {
        if (window.make)
            codes.push_back(window.code);
    }
    return codes;
}
}
