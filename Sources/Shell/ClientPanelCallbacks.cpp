// The main panel's answers to the engine: what each callback shows in the panel's items
// and sends on to the open windows. All run on the main thread, from IClient::Update or
// (the cue sounds) while the main thread opens the sound stream; debug builds stop on a
// call from any other thread.
#include "Shell/BlindWindow.h"
#include "Application/ClientApplication.h"
#include "Shell/ClientPanel.h"
#include "EventLoop.h"
#include "Windows/Map/GeoWindow.h"
#include "IClient.h"
#include "kivFileDump.h"
#include "kivPath.h"
#include "kivResources.h"
#include "Windows/Dialogs/MessageWindow.h"
#include "Windows/Map/PhotoWindowPane.h"
#include "Windows/Channels/TalkHistoryWindow.h"
#include "kivWindowManager.h"

#include <cstdio>
#include <cstring>

namespace VokeriApplication
{
namespace
{
// Keys of the channel event descriptions, by event kind.
const char* const cChannelEventDescriptions[] = {
    "*USEREVENT_NONE", "*USEREVENT_ENTERED", "*USEREVENT_LEFT",   "*USEREVENT_TALKING", "*USEREVENT_STOP",
    "*USEREVENT_YOU",  "*USEREVENT_RINGING", "*USEREVENT_LOGOFF", "*USEREVENT_DND",     "*USEREVENT_AVAIL",
};
// The count follows the table, and the event kind is itself the index. A new key must therefore go
// at the place of its kind number, and ShowEventLine then accepts that kind without another
// change.
constexpr int kEventKinds = sizeof cChannelEventDescriptions / sizeof cChannelEventDescriptions[0];

// The object must already belong to a ClientApplication, as the result of the cast is dereferenced
// at once.
Localizer& LocalizerOf(kivApplicationObject& object)
{
    return *dynamic_cast<ClientApplication*>(object.GetApplication())->Localizer();
}

// The translation with its first "%d" replaced by the number. The translation comes
// from a downloaded database, so it is never used as a format.
std::string WithCount(const std::string& translated, int count)
{
    std::string text = translated;
    // With 12, "%d on the air" becomes "12 on the air". A translation without "%d" comes back
    // unchanged, and a second "%d" would stay in the text as it is.
    const size_t at = text.find("%d");
    if (at != std::string::npos)
        text.replace(at, 2, std::to_string(count));
    return text;
}
}

void ClientPanel::OnConnected()
{
    VOKERI_UI_THREAD_ONLY();
    connected = true;
    std::printf("Logged in\n");
    SetItemNameText(kivCode("inf0"), "Connected");
    // The items count in thousandths of their full range, which is 2.0 for output and 5.0 for
    // input: a volume of 1.0 shows as 500 on the first and as 200 on the second. OnHitName does
    // the reverse, so both scalings must change together.
    SetItemNameValue(kivCode("outV"), static_cast<long>(engine->GetOutputVolume() * 1000 * 0.5));
    SetItemNameValue(kivCode("inpV"), static_cast<long>(engine->GetInputVolume() * 1000 / 5));
    SetItemNameVisible(kivCode("paDS"), false);
    Vokeri::SessionInfo session;
    engine->ReadSessionInfo(session);
    // The limits of the number item come with the session, so they are set anew at every login.
    SetItemNameAttribute(kivCode("disp"), kivCode("min_"), session.lowest);
    SetItemNameAttribute(kivCode("disp"), kivCode("max_"), session.highest);
    ChannelIsChanging();
    Send(kivCode("conn"), 0, kivCode("aupl"));
    closeRequests = 0;
    // The first OnChannelChanged after this login uses the flag up; later tunings leave the
    // do-not-disturb state as the user has set it.
    applyOwnDoNotDisturbOnce = true;
    Send(kivCode("refr"), 0, kivCode("mebx"), kivCode("pane"));
}

void ClientPanel::OnDisconnected()
{
    VOKERI_UI_THREAD_ONLY();
    connected = false;
    SetItemNameText(kivCode("inf0"), "Disconnected");
    SetItemNameVisible(kivCode("paDS"), true);
    // A quit that waited for the disconnect is completed here: instead of telling 'aupl', the
    // panel posts 'dstr' to its parent. Without a waiting quit the disconnect is an ordinary one
    // and the panel stays, ready to connect again.
    if (!quitPending)
    {
        Send(kivCode("disc"), 0, kivCode("aupl"));
        return;
    }
    std::printf("Quitting deferred with disconnect\n");
    if (GetParent())
        PostCommand(GetParent(), kivCode("dstr"), 0, nullptr);
}

void ClientPanel::OnConnectFailed()
{
    VOKERI_UI_THREAD_ONLY();
    connected = false;
    SetItemNameText(kivCode("inf0"), "Connect failed");
    SetItemNameVisible(kivCode("paDS"), true);
}

void ClientPanel::OnConnectWrongUsernameOrPassword()
{
    VOKERI_UI_THREAD_ONLY();
    Vokeri::ServiceMessageData notice;
    notice.mainText = LocalizerOf(*this).Str(
        "]Cannot login. Wrong username or password. Please check your account login data and retry.[");
    notice.buttons[0].text = "Done";
    notice.mainDisconnect = true;
    DisplayServiceMessage(notice);
}

void ClientPanel::OnAutoConnecting()
{
    VOKERI_UI_THREAD_ONLY();
    SetItemNameText(kivCode("inf0"), "Reconnecting...");
}

void ClientPanel::OnChannelChanged(int number)
{
    VOKERI_UI_THREAD_ONLY();
    // Set before anything else, because LightPresets below compares the favourites with this
    // member. The number holds both parts of the shown channel: 1234 reads as 12.34 and 705 as
    // 07.05.
    channel = number;
    std::printf("Channel %02d.%02d\n", number / 100, number % 100);
    // Holds back the drawing while many items change. The matching LockUpdates(false) below must
    // be reached on every path, so no early return belongs between the two.
    LockUpdates(true);
    SetItemNameTextFormat(kivCode("titl"), "Channel %02d.%02d", number / 100, number % 100);
    SetItemNameText(kivCode("inft"), "");
    SetItemNameValue(kivCode("disp"), number);
    LightPresets();
    // Digits of a number not yet complete are dropped, so that the next digit key starts a new
    // number instead of finishing one begun before this tuning.
    typedDigits.SetEmpty();
    Send(kivCode("chan"), 0, kivCode("aupl"));
    Send(kivCode("fasl"), static_cast<unsigned long>(number), kivCode("chLi"), kivCode("pane"));
    Send(kivCode("refr"), 0, kivCode("chDe"));
    Send(kivCode("chan"), 0, kivCode("peLi"), kivCode("pane"));
    Send(kivCode("chan"), 0, kivCode("peWi"), kivCode("pane"), kivCode("disp"));
    // The flag falls as soon as the details are asked for, not when they arrive. If they turn out
    // to be unknown, the stored state is not tried again before the next login.
    if (applyOwnDoNotDisturbOnce)
    {
        ApplyOwnDoNotDisturb();
        applyOwnDoNotDisturbOnce = false;
    }
    LockUpdates(false);
    if (kivWindowManager* manager = Manager())
    {
        if (kivUbo* compact = manager->FindWindowNamed(kivCode("blnd")))
            BlindWindow::ShowChannel(*compact, number);
    }
}

// The stored state comes with the own details, which the engine may have to fetch.
void ClientPanel::ApplyOwnDoNotDisturb()
{
    personDetails.Then(*this, *engine, engine->GetUserID(), [this](bool known, const Vokeri::UserInfo& own) {
        if (!known)
            return;
        // Only the items and the sound are set. The engine is not told through SetNoDisturbStatus,
        // since the value has just come from it.
        SetItemNameValue(kivCode("nodi"), own.dnd);
        SetItemNameValue(kivCode("mute"), own.dnd);
        MuteSound(own.dnd);
    });
}

void ClientPanel::OnTalkStarts()
{
    VOKERI_UI_THREAD_ONLY();
    // OnKeyDown reads this flag to decide whether Tab starts or ends a talk, so it must be set
    // before the early return below.
    talking = true;
    // Whoever talks can be disturbed again: the item, the engine and the mute are all switched
    // back. Without do-not-disturb the method leaves here, so a mute chosen by itself stays on
    // during the talk.
    if (GetItemNameValue(kivCode("nodi")) != 1)
        return;
    SetItemNameValue(kivCode("nodi"), 0);
    engine->SetNoDisturbStatus(false);
    SetItemNameValue(kivCode("mute"), 0);
    MuteSound(false);
}

void ClientPanel::OnTalkEnds()
{
    VOKERI_UI_THREAD_ONLY();
    talking = false;
    SetItemNameVisible(kivCode("enta"), false);
    // An end needs no talker, so the user is 0. The talk history uses only its time.
    EventToTalkHistory(0, false, false);
}

void ClientPanel::OnTalkStartAck()
{
    VOKERI_UI_THREAD_ONLY();
    std::printf("Talk acknowledged\n");
    // The own talk enters the history when it is acknowledged, not in OnTalkStarts, so a request
    // without an acknowledgement leaves no start there.
    EventToTalkHistory(engine->GetUserID(), true, false);
    SetItemNameVisible(kivCode("enta"), true);
}

// Another user's talk shows as the engine names its talker, from his first voice frame
// (before his voice has filled its half-second preload) to the end of his talk, not with
// its channel notices, which come paced, a second after they queue.
void ClientPanel::OnTalkEnabled()
{
    VOKERI_UI_THREAD_ONLY();
    SetItemNameVisible(kivCode("enli"), false);
    SetItemNameActive(kivCode("last"), true);
    // When somebody is shown as talking, his end is left to FollowTalker, which knows his id. Only
    // when nobody is shown does the end go out from here.
    if (shownTalker == kNobody)
        EventToTalkHistory(0, false, false);
    FollowTalker();
}

void ClientPanel::OnTalkDisabled()
{
    VOKERI_UI_THREAD_ONLY();
    SetItemNameVisible(kivCode("enli"), true);
    FollowTalker();
}

// The panel follows the engine's talker at each tick as well: a listener who may not
// talk hears of no permission change when another's talk begins or ends.
void ClientPanel::FollowTalker()
{
    // The user's own talk counts as nobody here, because OnTalkStartAck and OnTalkEnds report it
    // already and it would otherwise appear twice.
    int talker = kNobody;
    if (!engine->ReadTalkingID(talker) || talker == engine->GetUserID())
        talker = kNobody;
    // As this runs at each tick, an unchanged talker must cost nothing. Without this return every
    // tick would raise a new event, ask for the details again and add another start to the
    // history.
    if (talker == shownTalker)
        return;
    // A direct change from user 7 to user 9 gives two events, Stop for 7 and then Talking for 9.
    // The second takes a newer event number, so details of 7 that arrive late no longer touch the
    // line.
    if (shownTalker != kNobody)
        ShowChannelEvent(Vokeri::ChannelEventInfo::Stop, shownTalker);
    shownTalker = talker;
    if (talker != kNobody)
        ShowChannelEvent(Vokeri::ChannelEventInfo::Talking, talker);
}

void ClientPanel::OnChannelPeopleChanged()
{
    VOKERI_UI_THREAD_ONLY();
    Vokeri::ChannelInfo info;
    // Details still on their way belong to the former list. They are dropped before anything is
    // read, so they cannot overwrite the new list, nor appear when the channel can't be read or
    // gives no access.
    onAirDetails.Drop();
    if (engine->ReadChannelInfo(info))
    {
        // Only the count item is set in this case; the text that replaces the list of people comes
        // from OnChannelInfoChanged.
        if (info.permissions == 2)
            SetItemNameText(kivCode("onai"), LocalizerOf(*this).Str("]No access["));
        else
        {
            // The names the engine holds at once, the do-not-disturb marks with the details.
            std::vector<Vokeri::UserInfo> held(info.users.size());
            for (size_t i = 0; i < held.size(); ++i)
                engine->GetPeopleName(info.users[i], held[i].name);
            // The list is shown twice: now with bare names, and again when the details are there,
            // which may turn "A B " into "A (B) ". Both passes go through ShowOnAir, so they
            // differ only in what is known of each person.
            ShowOnAir(held);
            onAirDetails.Start(*this, *engine, info.users, [this](const std::vector<Vokeri::UserInfo>& people) {
                std::printf("On the air: %s\n", ShowOnAir(people).c_str());
            });
            const std::string onAir =
                WithCount(LocalizerOf(*this).Str("%d ]on the air["), static_cast<int>(info.users.size()));
            SetItemNameText(kivCode("onai"), onAir.c_str());
        }
    }
    Send(kivCode("refr"), static_cast<unsigned long>(channel), kivCode("peLi"), kivCode("pane"));
    Send(kivCode("refr"), 0, kivCode("peWi"), kivCode("pane"), kivCode("disp"));
}

// A person without details shows with the name the engine gave (empty for none).
std::string ClientPanel::ShowOnAir(const std::vector<Vokeri::UserInfo>& people)
{
    std::string list;
    // Each entry ends with a space, the last one too. Parentheses mark a person who does not want
    // to be disturbed.
    for (const Vokeri::UserInfo& person : people)
        list += person.dnd ? "(" + person.name + ") " : person.name + " ";
    SetItemNameText(kivCode("peop"), list.c_str());
    return list;
}

void ClientPanel::OnServerDataRunning(bool running)
{
    VOKERI_UI_THREAD_ONLY();
    SetItemNameActive(kivCode("noSV"), running);
}

void ClientPanel::OnChannelDataRunning(bool running)
{
    VOKERI_UI_THREAD_ONLY();
    SetItemNameActive(kivCode("noCD"), running);
}

void ClientPanel::OnChannelConnected(bool on)
{
    VOKERI_UI_THREAD_ONLY();
    SetItemNameActive(kivCode("noCH"), on);
    // Nothing can be replayed right after the channel connection comes or goes; OnTalkEnabled
    // makes the item active again. The own position is sent on only when the connection comes up.
    SetItemNameActive(kivCode("last"), false);
    if (on)
        UpdateMyGpsLocation();
}

void ClientPanel::OnServiceMessage()
{
    VOKERI_UI_THREAD_ONLY();
    Vokeri::ServiceMessageData notice;
    if (engine->FetchServiceMessage(notice))
        DisplayServiceMessage(notice);
}

int ClientPanel::OnGetResourceSize(std::string& name)
{
    VOKERI_UI_THREAD_ONLY();
    auto* resources = dynamic_cast<kivResources*>(GetResources());
    kivFileDump dump;
    // The answer -1 means that there is no such resource, which keeps it apart from 0 for an empty
    // one.
    if (!resources || !resources->GetDataFile(kivText(name.c_str()), kivResources::kAux, dump))
        return -1;
    return static_cast<int>(dump.GetLength());
}

bool ClientPanel::OnLoadResource(std::string& name, void* buffer, int size)
{
    VOKERI_UI_THREAD_ONLY();
    auto* resources = dynamic_cast<kivResources*>(GetResources());
    kivFileDump dump;
    // The size must be exactly the length of the file, as OnGetResourceSize reports it, since that
    // many bytes are copied into the caller's buffer. A negative size is refused before the cast,
    // which would turn it into a huge unsigned number.
    if (!resources || !resources->GetDataFile(kivText(name.c_str()), kivResources::kAux, dump) || size < 0 ||
        dump.GetLength() != static_cast<unsigned long>(size))
        return false;
    std::memcpy(buffer, dump.GetData(), static_cast<size_t>(size));
    return true;
}

void ClientPanel::OnSignal(float strength)
{
    VOKERI_UI_THREAD_ONLY();
    // Thousandths again: a strength of 0.75 sets the item to 750, and the remaining fraction is
    // cut off.
    SetItemNameValue(kivCode("sign"), static_cast<long>(strength * 1000));
}

void ClientPanel::OnChannelInfoChanged()
{
    VOKERI_UI_THREAD_ONLY();
    Vokeri::ChannelInfo info;
    if (!engine->ReadChannelInfo(info))
        return;
    SetItemNameText(kivCode("inft"), info.name.c_str());

    SetItemNameText(kivCode("chds"), info.descriptionDesktop.c_str());
    // Permission 0 is the one value that allows talking; any other shows 'yeli' and makes the talk
    // item inactive. The values 2 and 4 also put a text in place of the people below.
    SetItemNameVisible(kivCode("yeli"), info.permissions != 0);
    SetItemNameActive(kivCode("talk"), info.permissions == 0);
    SetItemNameVisible(kivCode("infc"), !info.hidenumberonplates);
    SetItemNameActive(kivCode("stAD"), info.ad);
    // These take the place of the people on the air, whose details must not follow.
    if (info.permissions == 2 || info.permissions == 4)
        onAirDetails.Drop();
    // With other permissions the item is left alone, as it then holds the list that ShowOnAir
    // wrote.
    if (info.permissions == 2)
        SetItemNameText(kivCode("peop"), LocalizerOf(*this).Str("]Private channel. No access.["));
    else if (info.permissions == 4)
        SetItemNameText(kivCode("peop"), LocalizerOf(*this).Str("]Channel full. No access. Retry later.["));
    LoadPicture(channelPlatePicture, info.images[3].path, kivCode("heim"));
    LoadPicture(channelIconPicture, info.images[1].path, kivCode("chic"));
}

void ClientPanel::OnSessionError()
{
    VOKERI_UI_THREAD_ONLY();
    SetItemNameActive(kivCode("erSE"), true);
}

void ClientPanel::OnChannelError()
{
    VOKERI_UI_THREAD_ONLY();
    SetItemNameActive(kivCode("erCE"), true);
}

void ClientPanel::OnChannelFull()
{
    VOKERI_UI_THREAD_ONLY();
    SetItemNameActive(kivCode("stNA"), true);
}

// The talk notices repeat what FollowTalker showed (a talking notice even comes again
// while it blocks the queue): only the others show.
void ClientPanel::OnChannelEvent(Vokeri::ChannelEventInfo& event)
{
    VOKERI_UI_THREAD_ONLY();
    if (event.kind != Vokeri::ChannelEventInfo::Talking && event.kind != Vokeri::ChannelEventInfo::Stop)
        ShowChannelEvent(event.kind, event.userId);
}

// The line names the person at once from what the engine holds (with the administrator's
// mark, which the channel record gives); his picture and the marks of his details follow
// once the engine has them, unless a newer event has taken the line meanwhile. A picture
// of somebody else is not left beside his name.
void ClientPanel::ShowChannelEvent(int kind, int user)
{
    // Every event takes a number, even one that only clears the line. An answer for event 5 that
    // arrives once event 6 has begun finds the numbers different and is ignored, so it cannot
    // refill a cleared line or bring back an earlier person.
    const unsigned event = ++channelEvents;
    if (kind == Vokeri::ChannelEventInfo::None)
    {
        SetItemNameText(kivCode("pein"), "");
        LoadPicture(userPicture, "", kivCode("usic"));
        pictureUser = kNobody;
        return;
    }
    std::string name;
    const bool held = engine->GetPeopleName(user, name);
    // The picture stays only if it belongs to this same person and his name is known. So it does
    // not vanish and return between the start and the end of one talk.
    if (!held || pictureUser != user)
    {
        LoadPicture(userPicture, "", kivCode("usic"));
        pictureUser = kNobody;
    }
    // Asked for before the test for a held name, so that a person whose name is not known yet
    // still reaches the line through ShowChannelEventDetails.
    personDetails.Then(*this, *engine, user, [this, event, kind, user](bool known, const Vokeri::UserInfo& person) {
        if (event == channelEvents)
            ShowChannelEventDetails(kind, user, known, person);
    });
    if (!held)
        return;
    ShowEventLine(kind, name + AdminMark(user));
    // Only starts and ends of talks go on to the history; the other kinds change nothing but the
    // line.
    if (kind == Vokeri::ChannelEventInfo::Talking)
    {
        std::printf("Talking: %s\n", name.c_str());
        EventToTalkHistory(user, true, false);
    }
    else if (kind == Vokeri::ChannelEventInfo::Stop)
    {
        std::printf("Stopped talking: %s\n", name.c_str());
        EventToTalkHistory(user, false, false);
    }
}

// Without details the picture goes and the line stays as it was.
void ClientPanel::ShowChannelEventDetails(int kind, int user, bool known, const Vokeri::UserInfo& person)
{
    if (!known)
    {
        LoadPicture(userPicture, "", kivCode("usic"));
        pictureUser = kNobody;
        return;
    }
    LoadPicture(userPicture, person.image.path, kivCode("usic"));
    // Set even if he has no picture and the item is therefore hidden. It records whose turn the
    // item reflects, so his next event need not clear it again.
    pictureUser = user;
    ShowEventLine(kind, PersonLabel(user, person));
}

void ClientPanel::ShowEventLine(int kind, const std::string& label)
{
    // Kinds 0 to 9 have a key. Any other, such as -1 or 10, must not index the table and gets an
    // empty description, so the label still shows.
    const char* description = kind >= 0 && kind < kEventKinds ? cChannelEventDescriptions[kind] : "";
    const std::string shown = label + " " + LocalizerOf(*this).AllStr(description);
    SetItemNameText(kivCode("pein"), shown.c_str());
}

std::string ClientPanel::AdminMark(int user)
{
    Vokeri::ChannelInfo info;
    // The record of the current channel is read at each call, so the mark follows a change of
    // administrator. If it can't be read, there is no mark.
    if (engine->ReadChannelInfo(info) && info.adminid == user)
        return LocalizerOf(*this).Str(" ]-admin-[");
    return "";
}

std::string ClientPanel::PersonLabel(int user, const Vokeri::UserInfo& person)
{
    // The parentheses enclose the name alone; the staff mark and then the administrator's mark
    // follow outside them.
    std::string label = person.dnd ? "(" + person.name + ")" : person.name;
    if (person.stf)
        label += LocalizerOf(*this).Str(" ]-staff-[");
    return label + AdminMark(user);
}

void ClientPanel::OnReceivedGPSUpdate(int user)
{
    VOKERI_UI_THREAD_ONLY();
    // Without an open map no details are requested. PlaceOnMap looks for the window again, because
    // it may have closed by the time they come.
    if (!MapWindow())
        return;
    personDetails.Then(*this, *engine, user, [this, user](bool known, const Vokeri::UserInfo& person) {
        if (known)
            PlaceOnMap(user, person.name, person.position);
    });
}

void ClientPanel::OnReceivedPhotoUpdate(int)
{
    VOKERI_UI_THREAD_ONLY();
    kivWindowManager* manager = Manager();
    kivUbo* window = manager ? manager->FindWindowNamed(kivCode("phot")) : nullptr;
    std::string received;
    // The window is tested first, so the photo is taken from the engine only when there is a pane
    // to show it.
    if (!window || !engine->ReadChannelPhoto(received))
        return;
    if (auto* pane = dynamic_cast<PhotoWindowPane*>(window->GetItemNamed(kivCode("pane"))))
    {
        kivPath path;
        path.FromSystemPath(received.c_str());
        pane->AddDocumentFromPath(path, nullptr);
    }
}

void ClientPanel::OnUserMessagesListUpdated()
{
    VOKERI_UI_THREAD_ONLY();
    // Opened before the refresh is sent, so that the message finds a pane to receive it.
    OpenWindow(kivCode("mebx"));
    Send(kivCode("refr"), 0, kivCode("mebx"), kivCode("pane"));
}

void ClientPanel::OnReceivedTalkYield(int user)
{
    VOKERI_UI_THREAD_ONLY();
    EventToTalkHistory(user, true, true);
}

void ClientPanel::OnTalkEnabledByTimeout()
{
}

void ClientPanel::OnReadCurrentGpsPosition(std::string&)
{
}

void ClientPanel::OnUpdateUiGpsPosition(std::string& position)
{
    VOKERI_UI_THREAD_ONLY();
    UpdateGeoInfo(engine->GetUserID(), position);
}

// The talk history takes each talk at the moment the feed heard of it, once the talker's
// details have come; an end waits behind the starts before it.
void ClientPanel::EventToTalkHistory(int user, bool start, bool yield)
{
    if (TalkHistoryWindow* history = TalkHistory())
    {
        const time_t at = history->Now();
        if (start)
            personDetails.Then(*this, *engine, user,
                               [this, user, yield, at](bool known, const Vokeri::UserInfo& person) {
                                   StartInTalkHistory(user, yield, at, known, person);
                               });
        else
            personDetails.After([this, at] {
                if (TalkHistoryWindow* open = TalkHistory())
                    open->EventEnd(at);
            });
    }
    // This window is told at once, without waiting for details, whether or not the history is
    // open. The yield flag counts only for a start, because an end is tested first.
    if (!IsWindowOpen(kivCode("peWi")))
        return;
    const unsigned long code = !start ? kivCode("ends") : yield ? kivCode("yeld") : kivCode("star");
    Send(code, static_cast<unsigned long>(user), kivCode("peWi"), kivCode("pane"), kivCode("disp"));
}

TalkHistoryWindow* ClientPanel::TalkHistory()
{
    kivWindowManager* manager = Manager();
    return manager ? dynamic_cast<TalkHistoryWindow*>(manager->FindWindowNamed(kivCode("tahi"))) : nullptr;
}

// The talker's name with " staff" and " admin" marks and code, or "unknown" without details.
void ClientPanel::StartInTalkHistory(int user, bool yield, time_t at, bool known, const Vokeri::UserInfo& person)
{
    TalkHistoryWindow* history = TalkHistory();
    if (!history)
        return;
    if (!known)
    {
        history->EventStart(kivText("unknown"), kivText(""), kivText(""), yield, at);
        return;
    }
    // Each mark brings its own leading space, so a person with both gets " staff admin". The local
    // record below hides the member called channel.
    std::string marks = person.stf ? " staff" : "";
    Vokeri::ChannelInfo channel;
    if (engine->ReadChannelInfo(channel) && channel.adminid == user)
        marks += " admin";
    history->EventStart(kivText(person.name.c_str()), kivText(marks.c_str()), kivText(person.code.c_str()), yield, at);
}

// The name comes with the details, which the engine may have to fetch.
void ClientPanel::UpdateGeoInfo(int user, const std::string& position)
{
    if (!MapWindow())
        return;
    // The position is captured by value, as the caller's string may be gone when the details
    // arrive.
    personDetails.Then(*this, *engine, user, [this, user, position](bool known, const Vokeri::UserInfo& person) {
        if (known)
            PlaceOnMap(user, person.name, position);
    });
}

GeoWindow* ClientPanel::MapWindow()
{
    kivWindowManager* manager = Manager();
    return manager ? dynamic_cast<GeoWindow*>(manager->FindWindowNamed(kivCode("geow"))) : nullptr;
}

// The position text is "latitude,longitude[,city flag]".
void ClientPanel::PlaceOnMap(int user, const std::string& name, const std::string& position)
{
    GeoWindow* map = MapWindow();
    if (!map)
        return;
    const kivText fields(position.c_str());
    // For "48.1,11.5,1" the coordinates are "48.1,11.5", and the third field, not being zero,
    // marks a city.
    kivText coordinates = fields.Items(0, 2, ',');
    const bool isCity = fields.Item(2, ',').ToFloat() != 0;
    kivText shownName(name.c_str());
    map->UpdateUserLocation(user, shownName, coordinates, user == engine->GetUserID(), isCity);
}

void ClientPanel::UpdateMyGpsLocation()
{
    std::string position;
    engine->ReadSetting("public.gps.position", position);
    // The stored position is sent as a city: "48.1,11.5" becomes "48.1,11.5,1". Positions that
    // arrive through OnUpdateUiGpsPosition are passed on unaltered.
    UpdateGeoInfo(engine->GetUserID(), position + ",1");
}

void ClientPanel::LoadPicture(kivBitmap& picture, const std::string& path, unsigned long item)
{
    kivUbo* shown = GetItemNamed(item);
    kivPath file;
    file.FromSystemPath(path.c_str());
    kivBitmap loaded;
    // The tests run from cheap to costly, and an empty path, which callers use to clear an item,
    // never reaches the disk. On failure the old bitmap is left untouched and the item is merely
    // hidden.
    const bool ready = !path.empty() && file.Exists() && loaded.Load(&file, nullptr);
    if (ready)
    {
        // All pictures are made in the size of 'heim', including those meant for 'chic' and
        // 'usic'.
        const kivPoint size = GetItemNamed(kivCode("heim"))->GetSize();
        picture.CreateBitmap(size.h, size.v, true);
        const kivRect whole(0, 0, size.h, size.v);
        picture.DrawFill(kivColor(0, 0, 0, 255), &whole);
        picture.CopyArea(&loaded, nullptr, &whole);
        // The item is handed the address of the caller's bitmap, so that must be one that lives
        // on, such as a member of the panel. The local bitmap would be gone at the end of this
        // block.
        shown->SetAttributeImage(kivCode("irOf"), &picture);
        shown->Invalidate();
    }
    shown->SetVisible(ready, true);
}

void ClientPanel::DisplayServiceMessage(Vokeri::ServiceMessageData& notice)
{
    notices.Add(notice);
}

void ClientPanel::ShowServiceMessage(Vokeri::ServiceMessageData& notice)
{
    kivWindowManager* manager = Manager();
    // A message window that is already open is brought forward and filled with the new notice.
    // Without a window manager or a window of this type the notice is not shown.
    if (auto* window = dynamic_cast<MessageWindow*>(manager ? manager->SetFocusOrCreate(kivCode("smsg")) : nullptr))
        window->Populate(notice);
}
}
