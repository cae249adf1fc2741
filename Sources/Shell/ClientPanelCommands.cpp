// The main panel's controls and commands: hits on its items, keys, the menu bar's
// commands (which the main window passes on) and the commands other windows send it.
// Main thread only.
#include "Windows/People/AskNewUserMessageWindow.h"
#include "Application/ClientApplication.h"
#include "Shell/ClientPanel.h"
#include "Shell/ChannelSearch.h"
#include "IClient.h"
#include "Widgets/MainPanelWidgets.h"
#include "Services/ServicePages.h"
#include "Application/WebAddress.h"
#include "kivKeyboard.h"
#include "kivUiNativeKeys.h"
#include "kivWindowManager.h"

#include <gio/gio.h>

#include <cstdio>
#include <cstring>
#include <memory>

namespace VokeriApplication
{
namespace
{
// Window-position keys emptied by the menu command 'clal', in this order.
const char* const kWindowPositionKeys[] = {
    "ui.windowposition.channels",           "ui.windowposition.spectrum",
    "ui.windowposition.audioplayer",        "ui.windowposition.audiorecorder",
    "ui.windowposition.UserProfile",        "ui.windowposition.ChannelMood",
    "ui.windowposition.GeoWindow",          "ui.windowposition.PhotoWindow",
    "ui.windowposition.GpsSetup",           "ui.windowpositionandsize.talkhistory",
    "ui.windowposition.timedaudioplayer",   "ui.windowpositionsize.MessagesBox",
    "ui.windowpositionsize.people",         "ui.windowpositionsize.channels",
    "ui.windowpositionsize.channeldetails", "ui.windowpositionsize.peoplewheel",
};

// Menu commands that only open the window of the same code.
const unsigned long kWindowMenuCommands[] = {
    kivCode("abou"), kivCode("aupl"), kivCode("aure"), kivCode("autk"), kivCode("blnd"),
    kivCode("chDe"), kivCode("geow"), kivCode("gpss"), kivCode("mebx"), kivCode("peWi"),
    kivCode("phot"), kivCode("plut"), kivCode("pwch"), kivCode("spct"), kivCode("tahi"),
};

// Index of the code among count codes that differ in their last character from first.
int IndexInRow(unsigned long code, unsigned long first, int count)
{
    // The subtraction is signed, so a code below the row gives a negative index and not a huge
    // one. For the row starting at 'swP0', 'swP2' gives 2, and a code outside the row gives -1.
    const long index = static_cast<long>(code) - static_cast<long>(first);
    return index >= 0 && index < count ? static_cast<int>(index) : -1;
}
}

kivObject* ClientPanel::OnNewObject(unsigned long family, unsigned long kind, unsigned long name)
{
    // The panel's own widgets go first; a name they do not know falls through to the base class.
    if (kivObject* widget = MainPanelWidgets::NewForItem(name))
        return widget;
    return kivUiBitmapViewContainer::OnNewObject(family, kind, name);
}

void ClientPanel::ChannelIsChanging()
{
    // Clears what belongs to the channel being left, without waiting for the engine.
    // OnChannelPeopleChanged and OnChannelInfoChanged fill in the people of the new one.
    SetItemNameText(kivCode("peop"), "");
    SetItemNameText(kivCode("chat"), "");
    SetItemNameActive(kivCode("last"), false);
}

void ClientPanel::SetChannel(int number)
{
    ChannelIsChanging();
    // This is only a request. The member channel keeps its old value until the engine answers with
    // OnChannelChanged, so the number and the preset lights change there and not here.
    engine->SetChannel(number);
}

void ClientPanel::OnHitName(unsigned long name)
{
    if (!engine)
        return kivUiBitmapViewContainer::OnHitName(name);
    // The numbered items are tested as whole rows before the switch, which could only list them
    // one by one. Presets are recalled by the 'swP' row and stored by the 'stP' row.
    if (int n = IndexInRow(name, kivCode("swP0"), Favourites::kPresets); n >= 0)
        return OnHitPresetSwitch(n);
    if (int n = IndexInRow(name, kivCode("stP0"), Favourites::kPresets); n >= 0)
        return OnHitPresetStore(n);
    if (int n = IndexInRow(name, kivCode("smi0"), 8); n >= 0)
        return engine->SendBreakEvent(n);
    switch (name)
    {
    case kivCode("talh"):
        // This item turns the held button into a toggle: it flips the value of 'talk' and falls
        // through, so that the case below acts on the new value. From 0 the first hit starts a
        // talk and the second ends it.
        SetItemNameValue(kivCode("talk"), GetItemNameValue(kivCode("talk")) == 0 ? 1 : 0);
        [[fallthrough]];
    case kivCode("talk"):
        if (GetItemNameValue(kivCode("talk")) != 0)
            engine->TalkStart();
        else
            engine->TalkEnd();
        return;
    case kivCode("hold"):
        // Changing the mode also releases the talk item and ends the talk, so that none keeps
        // running without a button that shows it.
        SetItemNameVisible(kivCode("talh"), GetItemNameValue(kivCode("hold")) != 0);
        SetItemNameValue(kivCode("talk"), 0);
        engine->TalkEnd();
        return;
    case kivCode("disp"):
        return SetChannel(static_cast<int>(GetItemNameValue(kivCode("disp"))));
    case kivCode("fiin"):
        return SetChannel(channel + 1);
    case kivCode("fidc"):
        return SetChannel(channel - 1);
    case kivCode("scin"):
        ChannelIsChanging();
        return SearchChannel(channelSearch, *this, *engine, true);
    case kivCode("scdc"):
        ChannelIsChanging();
        return SearchChannel(channelSearch, *this, *engine, false);
    case kivCode("last"):
        engine->PlayLastMessage();
        // Inactive as soon as the replay is asked for; OnTalkEnabled makes it active again.
        return SetItemNameActive(kivCode("last"), false);
    case kivCode("inpV"):
        // The reverse of the scaling in OnConnected: an input value of 200 gives a volume of 1.0,
        // and an output value of 500 does the same in the case below.
        return engine->SetInputVolume(GetItemNameValue(kivCode("inpV")) / 1000.0f * 5);
    case kivCode("outV"):
        return engine->SetOutputVolume(GetItemNameValue(kivCode("outV")) / 1000.0f * 2);
    case kivCode("nodi"):
    {
        // Do-not-disturb takes the mute along in both directions, whereas the mute item works
        // alone and leaves do-not-disturb as it is.
        const bool on = GetItemNameValue(kivCode("nodi")) == 1;
        engine->SetNoDisturbStatus(on);
        SetItemNameValue(kivCode("mute"), on);
        return MuteSound(on);
    }
    case kivCode("mute"):
        return MuteSound(GetItemNameValue(kivCode("mute")) != 0);
    case kivCode("thru"):
    {
        std::string value = std::to_string(GetItemNameValue(kivCode("thru")));
        engine->WriteSetting("public.playthru", value);
        // Writing the setting only stores it; this call makes the running engine take it up.
        return engine->ApplyRuntimeSettings();
    }
    case kivCode("atko"):
        return OnHitAutoTalk();
    case kivCode("gope"):
        return OpenWindow(kivCode("peLi"));
    case kivCode("goch"):
        return OpenWindow(kivCode("chDe"));
    default:
        return kivUiBitmapViewContainer::OnHitName(name);
    }
}

// A key pressed with Control, Alt or Super is a menu shortcut's, never a panel key:
// Ctrl+D adds the favourite and must not also recall preset 'd'.
bool ClientPanel::IsShortcutHeld()
{
    auto* keyboard = dynamic_cast<kivKeyboard*>(GetKeyboard());
    // Without a keyboard object no modifier counts as held, so the key goes to the panel.
    return keyboard && keyboard->IsAnyModifierPressed();
}

void ClientPanel::OnKeyDown(unsigned long key)
{
    if (!engine || IsShortcutHeld())
        return;
    // Called for every key, not just for digits: any other key passes -1, which drops a half-typed
    // number and puts the current channel back on display.
    KeyDigit(key >= '0' && key <= '9' ? static_cast<int>(key - '0') : -1);
    switch (key)
    {
    // Tab toggles the talk, going by what the engine last reported. The space bar must be held
    // instead: it starts here and ends in OnKeyUp.
    case kivUiNativeKeys::kTab:
        return talking ? engine->TalkEnd() : engine->TalkStart();
    case ' ':
        return engine->TalkStart();
    case kivUiNativeKeys::kLeftArrow:
        return SetChannel(channel - 1);
    case kivUiNativeKeys::kRightArrow:
        return SetChannel(channel + 1);
    // The up arrow searches in the direction of 'scdc' and the down arrow in that of 'scin', as in
    // a list whose numbers grow downwards.
    case kivUiNativeKeys::kUpArrow:
        ChannelIsChanging();
        return SearchChannel(channelSearch, *this, *engine, false);
    case kivUiNativeKeys::kDownArrow:
        ChannelIsChanging();
        return SearchChannel(channelSearch, *this, *engine, true);
    default:
        break;
    }
    // Both cases of the letters A to D stand for presets 0 to 3.
    if (key >= 'A' && key <= 'D')
        OnHitPresetSwitch(static_cast<int>(key - 'A'));
    else if (key >= 'a' && key <= 'd')
        OnHitPresetSwitch(static_cast<int>(key - 'a'));
}

void ClientPanel::OnKeyUp(unsigned long key)
{
    // Modifiers are not looked at here. If Control goes down while the space bar is held,
    // releasing the bar must still end the talk.
    if (engine && key == ' ')
        engine->TalkEnd();
}

// Four positions, a point before the third: the digits typed so far, "_" for the rest.
void ClientPanel::KeyDigit(int digit)
{
    if (digit < 0)
    {
        typedDigits.SetEmpty();
        return ShowChannelNumber(channel);
    }
    // Typing 1, 2, 3, 4 shows "1_.__", "12.__", "12.3_" and "12.34"; the fourth digit then tunes
    // to 1234.
    typedDigits.AddChar(static_cast<char>('0' + digit));
    kivText shown;
    for (long i = 0; i < 4; ++i)
    {
        if (i == 2)
            shown.AddChar('.');
        shown.AddChar(i < typedDigits.Length() ? typedDigits.c_text()[i] : '_');
    }
    SetItemNameText(kivCode("infc"), shown);
    if (typedDigits.Length() < 4)
        return;
    const int number = static_cast<int>(typedDigits.ToLong());
    // Emptied before tuning, so the next digit begins a new number even if the engine never
    // confirms this one.
    typedDigits.SetEmpty();
    SetChannel(number);
}

void ClientPanel::ShowChannelNumber(int number)
{
    SetItemNameTextFormat(kivCode("infc"), "%02d.%02d", number / 100, number % 100);
}

void ClientPanel::LoadPresets()
{
    // Both bounds are needed: there may be fewer favourites than presets, or more, and those
    // beyond the last preset have no item here.
    for (int i = 0; i < Favourites::kPresets && i < favourites.Count(); ++i)
        ShowPreset(i, favourites.At(i));
}

// Only the presets of the current channel are lit, after every tuning and every change
// of the favourites (a removal moves the later ones up a place).
void ClientPanel::LightPresets()
{
    for (int i = 0; i < Favourites::kPresets && i < favourites.Count(); ++i)
        GetItemNamed(kivCode("pre0") + static_cast<unsigned long>(i), kivCode("ligh"))
            ->SetVisible(favourites.At(i) == channel, true);
}

void ClientPanel::ShowPreset(int n, int number)
{
    GetItemNamed(kivCode("pre0") + static_cast<unsigned long>(n), kivCode("freq"))
        ->SetTextFormat("%02d.%02d", number / 100, number % 100);
}

void ClientPanel::OnHitPresetSwitch(int n)
{
    // A preset without a favourite behind it does nothing. The index itself must not be negative,
    // which both callers see to.
    if (n < favourites.Count())
        SetChannel(favourites.At(n));
}

void ClientPanel::OnHitPresetStore(int n)
{
    ShowPreset(n, channel);
    if (n < favourites.Count())
    {
        favourites.Set(n, channel);
        SetChannel(favourites.At(n));
    }
    FavouritesChanged();
}

void ClientPanel::FavouritesChanged()
{
    // To be called after the favourites have changed: the lights and the saved copy are brought up
    // to date first, and the channel list is told last.
    LightPresets();
    favourites.Save(*engine);
    Send(kivCode("refr"), static_cast<unsigned long>(channel), kivCode("chLi"), kivCode("pane"));
}

void ClientPanel::OnHitAutoTalk()
{
    const bool on = GetItemNameValue(kivCode("atko")) != 0;
    // An open window is told of the switch and left to deal with it. Only when it is closed does
    // the panel change the engine's record itself.
    if (IsWindowOpen(kivCode("autk")))
        return Send(kivCode("atko"), on, kivCode("autk"));
    Vokeri::AutoTalkInfo autoTalk;
    // The whole record is read first and given back with just one field changed, so the other
    // auto-talk settings survive.
    engine->ReadAutoTalk(autoTalk);
    autoTalk.on = on;
    engine->ApplyAutoTalk(autoTalk);
}

// The rights are read off the UI thread; of two menu choices made while the service is
// silent the newer one opens its window.
void ClientPanel::TryAdministration(unsigned long code)
{
    // Shared by both functions below: the first fills it off the UI thread, the second reads it
    // afterwards. Neither borrows it from this method, which has returned by then.
    auto access = std::make_shared<Vokeri::ChannelAdminPermission>();
    administrationAccess.Start(
        *this, *engine, [access](Vokeri::IClient& client) { client.ReadAdministrationAccess(*access); },
        [this, access, code] {
            // Without rights of either kind 'admr' opens, whatever was chosen. With rights, type 1
            // leads to 'adfc' and any other type to the window that was asked for.
            if (!access->isAdmin && !access->isCoadmin)
                OpenWindow(kivCode("admr"));
            else if (access->type == 1)
                OpenWindow(kivCode("adfc"));
            else
                OpenWindow(code);
        });
}

// The message windows take their addressee once they have a class of their own.
void ClientPanel::AskSendNewUserMessageTo(int user, int group, bool invitation)
{
    std::printf("AskSendNewUserMessageTo %d %d %d\n", user, group, invitation ? 1 : 0);
    // The addressee is either a person or a group, and the callers pass -1 for the other one. The
    // invitation flag selects which of the two windows asks for the text.
    AskNewUserMessageWindow::AskFor(Manager(), invitation ? kivCode("nuin") : kivCode("nume"), user, group);
}

void ClientPanel::AskReportAbuse(int user)
{
    AskNewUserMessageWindow::AskFor(Manager(), kivCode("nuab"), user, -1);
}

void ClientPanel::OpenUserProfile()
{
    std::string registered;
    engine->ReadSetting("public.isregisteredlogin", registered);
    // Nothing but the exact value "1" counts as registered; a setting that is empty or unreadable
    // leads to the guest notice.
    if (registered == "1")
        return OpenWindow(kivCode("uspr"));
    Vokeri::ServiceMessageData notice;
    notice.mainText = "You are logged as guest. No profile settings";
    DisplayServiceMessage(notice);
}

void ClientPanel::CloseAllAndResetWindowPositions()
{
    // Sent before the keys are emptied, since a window that stores its position while closing
    // would otherwise fill its key again.
    Send(kivCode("clal"), 0, kivCode("main"));
    for (const char* key : kWindowPositionKeys)
    {
        std::string empty;
        engine->WriteSetting(key, empty);
    }
}

bool ClientPanel::OpenServicePage(unsigned long code)
{
    std::string address;
    if (code == kivCode("bral"))
        address = ServicePages::MakerAddress(*engine);
    else
        address = ServicePages::Address(*engine, code == kivCode("brhi")   ? ServicePages::kHistoryPage
                                                 : code == kivCode("brbu") ? ServicePages::kBuyChannelPage
                                                                           : ServicePages::kHomePage);
    // The menu command counts as handled even if the page could not be opened; the failure is only
    // printed.
    OnOpenBrowserPage(address.c_str());
    return true;
}

bool ClientPanel::OnMenu(unsigned long code)
{
    if (!engine)
        return false;
    // True tells the caller that the command was dealt with, false that it may be offered
    // elsewhere. Commands that merely open a window are settled by this table, so a new one needs
    // an entry there and no case below.
    for (unsigned long window : kWindowMenuCommands)
    {
        if (code == window)
        {
            OpenWindow(code);
            return true;
        }
    }
    switch (code)
    {
    case kivCode("FaAd"):
        // If Add reports no change, nothing is saved and the list is not refreshed.
        if (favourites.Add(channel))
            FavouritesChanged();
        return true;
    case kivCode("FaRe"):
        favourites.Remove(channel);
        // The removal shifts later favourites, so the preset numbers are written again before
        // FavouritesChanged compares them with the current channel for the lights.
        LoadPresets();
        FavouritesChanged();
        return true;
    case kivCode("FaWi"):
        OpenWindow(kivCode("chLi"));
        return true;
    case kivCode("PeCh"):
        OpenWindow(kivCode("peLi"));
        return true;
    case kivCode("admi"):
    case kivCode("chmo"):
        TryAdministration(code);
        return true;
    case kivCode("brho"):
    case kivCode("brhi"):
    case kivCode("brbu"):
    case kivCode("bral"):
        return OpenServicePage(code);
    case kivCode("clal"):
        CloseAllAndResetWindowPositions();
        return true;
    case kivCode("clme"):
        engine->UserMessagesListClear();
        return true;
    case kivCode("clpe"):
        engine->SeenPeopleClear();
        return true;
    // Handled here, so the window manager does not offer them to the application too.
    case kivCode("conn"):
        // Disconnecting first makes this a fresh login even when a session is already running.
        engine->Disconnect();
        engine->Connect();
        return true;
    case kivCode("disc"):
        engine->Disconnect();
        return true;
    case kivCode("lgin"):
        engine->Disconnect();
        OpenWindow(kivCode("lgin"));
        return true;
    case kivCode("prfs"):
        // The session and the sound both stop before the settings window opens. The command 'prrl'
        // in OnCommand applies the settings and connects again.
        engine->Disconnect();
        StopSound();
        OpenWindow(kivCode("setp"));
        return true;
    case kivCode("regs"):
        engine->Disconnect();
        OpenWindow(kivCode("regi"));
        return true;
    case kivCode("uspr"):
        OpenUserProfile();
        return true;
    case kivCode("shma"):
        // The main window is in front already when the command reaches its panel.
        return true;
    default:
        return false;
    }
}

bool ClientPanel::OnCommand(unsigned long code, unsigned long value, void* data)
{
    // Apart from 'auhd', each command handled here still goes on to the base class at the end.
    if (engine)
    {
        switch (code)
        {
        case kivCode("prrl"):
            ApplySettings();
            engine->Connect();
            break;
        case kivCode("flpl"):
            // The value carries a pointer, so the sender must pass exactly a PlayerHandler*; a
            // pointer to another type would be misread without any warning.
            audio.SetPlayer(reinterpret_cast<PlayerHandler*>(value));
            break;
        case kivCode("auhd"):
            // The answer goes through the data argument: an AudioHardware** to fill.
            if (data)
                *static_cast<AudioHardware**>(data) = &audio;
            // Returns at once, with or without a place for the answer, so the base class never
            // sees this request.
            return true;
        case kivCode("faac"):
            SetChannel(static_cast<int>(value));
            break;
        case kivCode("admi"):
            TryAdministration(kivCode("admi"));
            break;
        case kivCode("mesg"):
            AskSendNewUserMessageTo(static_cast<int>(value), -1, false);
            break;
        case kivCode("bell"):
            AskSendNewUserMessageTo(static_cast<int>(value), -1, true);
            break;
        case kivCode("Gmes"):
            AskSendNewUserMessageTo(-1, static_cast<int>(value), false);
            break;
        case kivCode("Gbel"):
            AskSendNewUserMessageTo(-1, static_cast<int>(value), true);
            break;
        case kivCode("uabu"):
            AskReportAbuse(static_cast<int>(value));
            break;
        case kivCode("brow"):
            if (value)
                OnOpenBrowserPage(reinterpret_cast<const char*>(value));
            break;
        case kivCode("disp"):
            ChannelIsChanging();
            // Shows a number without tuning to it, whereas 'faac' above really changes the
            // channel.
            ShowChannelNumber(static_cast<int>(value));
            break;
        default:
            break;
        }
    }
    // Outside the engine block, so the panel knows whether the application is in front even before
    // it has an engine.
    if (code == kivCode("appf"))
        applicationInFront = value != 0;
    return kivUiBitmapViewContainer::OnCommand(code, value, data);
}

void ClientPanel::HotKeyPressed(HotKeyController*)
{
    // The hot key talks for as long as it is held and goes straight to the engine, without
    // touching the value of the 'talk' item as the remote control does.
    if (engine)
        engine->TalkStart();
}

void ClientPanel::HotKeyReleased(HotKeyController*)
{
    if (engine)
        engine->TalkEnd();
}

void ClientPanel::OnRemoteScanForeward()
{
    // Takes the same path as a hit on the item, so clearing the old channel's items and the case
    // without an engine are dealt with there.
    OnHitName(kivCode("scin"));
}

void ClientPanel::OnRemoteScanBackward()
{
    OnHitName(kivCode("scdc"));
}

void ClientPanel::OnRemoteTalkStart()
{
    if (!engine)
        return;
    // No hit has moved the item, so its value is set by hand to keep the button in step with the
    // talk.
    SetItemNameValue(kivCode("talk"), 1);
    engine->TalkStart();
}

void ClientPanel::OnRemoteTalkEnd()
{
    if (!engine)
        return;
    engine->TalkEnd();
    SetItemNameValue(kivCode("talk"), 0);
}

// Addresses come from service notices, messages and web pages: only web addresses are
// opened, by the desktop's default handler, never through a shell.
bool ClientPanel::OnOpenBrowserPage(const char* url)
{
    // The null test must come first, since the check needs a text to read. The refused address is
    // deliberately not part of the printed line.
    if (!url || !IsWebAddress(url))
    {
        std::printf("Web address refused: only http and https addresses are opened\n");
        return false;
    }
    // GLib requires the error pointer to be null before the call. If the call fails and sets it,
    // the error belongs to this method, which frees it after printing its message.
    GError* failure = nullptr;
    if (g_app_info_launch_default_for_uri(url, nullptr, &failure))
        return true;
    std::printf("Cannot open the web address %s: %s\n", url, failure ? failure->message : "no handler");
    if (failure)
        g_error_free(failure);
    return false;
}
}
