#include "ClientWindowFactory.h"

#include "AboutWindow.h"
#include "AdministrationRequestWindow.h"
#include "AdministrationWindow.h"
#include "AskNewUserInvitationWindow.h"
#include "AskNewUserMessageWindow.h"
#include "AskReportUserAbuse.h"
#include "AudioTestWindow.h"
#include "AutoTalkWindow.h"
#include "BlindWindow.h"
#include "ChannelDetailsWindow.h"
#include "ChannelMoodWindow.h"
#include "ChannelsWindow.h"
#include "ClientWindow.h"
#include "FamilyAdministrationWindow.h"
#include "GeoWindow.h"
#include "GpsSetupWindow.h"
#include "LoginWindow.h"
#include "MessageWindow.h"
#include "MessagesBoxWindow.h"
#include "PeopleSelector.h"
#include "PeopleWindow.h"
#include "PeopleWheelWindow.h"
#include "PhotoWindow.h"
#include "PlayerWindow.h"
#include "PwChangeWindow.h"
#include "RecorderWindow.h"
#include "RegistrationWindow.h"
#include "SetupWindow.h"
#include "SpectrumWindow.h"
#include "TalkHistoryWindow.h"
#include "TimedPlayerWindow.h"
#include "UserDialogWindow.h"
#include "UserProfileWindow.h"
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
    {kivCode("blnd"), Make<BlindWindow>},
    {kivCode("lgin"), Make<LoginWindow>},
    {kivCode("regi"), Make<RegistrationWindow>},
    {kivCode("pwch"), Make<PwChangeWindow>},
    {kivCode("setp"), Make<SetupWindow>},
    {kivCode("tsta"), Make<AudioTestWindow>},
    {kivCode("peLi"), Make<PeopleWindow>},
    {kivCode("peos"), Make<PeopleSelector>},
    {kivCode("peWi"), Make<PeopleWheelWindow>},
    {kivCode("uspr"), Make<UserProfileWindow>},
    {kivCode("geow"), Make<GeoWindow>},
    {kivCode("phot"), Make<PhotoWindow>},
    {kivCode("gpss"), Make<GpsSetupWindow>},
    {kivCode("chLi"), Make<ChannelsWindow>},
    {kivCode("chDe"), Make<ChannelDetailsWindow>},
    {kivCode("chmo"), Make<ChannelMoodWindow>},
    {kivCode("admr"), Make<AdministrationRequestWindow>},
    {kivCode("admi"), Make<AdministrationWindow>},
    {kivCode("adfc"), Make<FamilyAdministrationWindow>},
    {kivCode("mebx"), Make<MessagesBoxWindow>},
    {kivCode("tahi"), Make<TalkHistoryWindow>},
    {kivCode("nume"), Make<AskNewUserMessageWindow>},
    {kivCode("nuin"), Make<AskNewUserInvitationWindow>},
    {kivCode("nuab"), Make<AskReportUserAbuse>},
    {kivCode("aupl"), Make<PlayerWindow>},
    {kivCode("plut"), Make<TimedPlayerWindow>},
    {kivCode("aure"), Make<RecorderWindow>},
    {kivCode("autk"), Make<AutoTalkWindow>},
    {kivCode("spct"), Make<SpectrumWindow>},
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
