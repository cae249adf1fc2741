/*
 * Turns a window code into a new window object by searching one constant table. Each row pairs a
 * code with a pointer to an instance of the Make template, so the table ties together the codes
 * and the included window classes. NewWindow searches the rows and calls the maker it finds, while
 * CodesWithClass lists the codes that have one. Nothing is cached or remembered between calls, so
 * asking twice for a code makes two windows.
 */
#include "Application/ClientWindowFactory.h"

#include "Windows/Dialogs/AboutWindow.h"
#include "Windows/Channels/AdministrationRequestWindow.h"
#include "Windows/Channels/AdministrationWindow.h"
#include "Windows/People/AskNewUserInvitationWindow.h"
#include "Windows/People/AskNewUserMessageWindow.h"
#include "Windows/People/AskReportUserAbuse.h"
#include "Windows/Account/AudioTestWindow.h"
#include "Windows/Media/AutoTalkWindow.h"
#include "Shell/BlindWindow.h"
#include "Windows/Channels/ChannelDetailsWindow.h"
#include "Windows/Channels/ChannelMoodWindow.h"
#include "Windows/Channels/ChannelsWindow.h"
#include "Shell/ClientWindow.h"
#include "Windows/Channels/FamilyAdministrationWindow.h"
#include "Windows/Map/GeoWindow.h"
#include "Windows/Map/GpsSetupWindow.h"
#include "Windows/Account/LoginWindow.h"
#include "Windows/Dialogs/MessageWindow.h"
#include "Windows/Messages/MessagesBoxWindow.h"
#include "Windows/People/PeopleSelector.h"
#include "Windows/People/PeopleWindow.h"
#include "Windows/People/PeopleWheelWindow.h"
#include "Windows/Map/PhotoWindow.h"
#include "Windows/Media/PlayerWindow.h"
#include "Windows/Account/PwChangeWindow.h"
#include "Windows/Media/RecorderWindow.h"
#include "Windows/Account/RegistrationWindow.h"
#include "Windows/Account/SetupWindow.h"
#include "Windows/Media/SpectrumWindow.h"
#include "Windows/Channels/TalkHistoryWindow.h"
#include "Windows/Media/TimedPlayerWindow.h"
#include "Windows/Dialogs/UserDialogWindow.h"
#include "Windows/People/UserProfileWindow.h"
#include "kivObject.h"

namespace VokeriApplication
{
namespace
{
using Maker = kivObject* (*)();

// Gives every window class a function of the same signature, so that one table can hold them all.
// A class used here needs a constructor callable without arguments and must convert to kivObject.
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

// To add a window, include its header and add a row here. Codes must be unique, since the search
// stops at the first match and a second row with the same code would never be reached. The order
// of rows is also the order CodesWithClass returns.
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

// Compares the codes row by row: "abou" is found in the last row and gives a new AboutWindow,
// while a code in no row runs off the end and gives null.
kivObject* ClientWindowFactory::NewWindow(unsigned long code)
{
    for (const WindowClass& window : kWindows)
    {
        // A matching row settles the answer even when its maker is null; later rows are not tried.
        if (window.code == code)
            return window.make ? window.make() : nullptr;
    }
    return nullptr;
}

// Rows with a null maker are left out, so NewWindow has a maker to call for any code returned
// here.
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
