/*
 * Shows a channel's administration record in a window's items, lets the user edit it and sends it
 * back to the service. Opening starts a timer, the timer starts the reading, and the answer fills
 * the items from the member record; saving gathers the items into that record again and sends a
 * copy. Reading, saving and releasing share CallService, which lets one call wait at a time.
 * AbleButtons derives which items are usable from readOK, the waiting call and the chosen access
 * mode, so it has to run after a change to any of them.
 */
#include "Windows/Channels/AdministrationWindow.h"

#include "Application/ClientEngineProvider.h"
#include "IClient.h"
#include "Windows/MainPane.h"
#include "Windows/People/PeopleSelector.h"
#include "Windows/Channels/ShopPage.h"
#include "Windows/WindowTexts.h"
#include "kivWindowManager.h"

#include <memory>
#include <utility>

namespace VokeriApplication
{
namespace
{
// Item names are four-character codes that have to match the names in the window's layout, because
// items are found by these codes alone.
constexpr unsigned long kChannelLine = kivCode("chin");
constexpr unsigned long kTitle = kivCode("chti");
constexpr unsigned long kAdministrated = kivCode("doad");
constexpr unsigned long kWithPermission = kivCode("perm");
constexpr unsigned long kWithAdminPresent = kivCode("pero");
constexpr unsigned long kReserved = kivCode("advi");
constexpr unsigned long kModes = kivCode("acop"); // the first radio of the access modes
constexpr unsigned long kHelp = kivCode("help");
constexpr unsigned long kBellCoadmins = kivCode("beco");
constexpr unsigned long kBellAll = kivCode("beev");
constexpr unsigned long kBellBreak = kivCode("bebr");
constexpr unsigned long kInformation = kivCode("adin");
constexpr unsigned long kSave = kivCode("Okay");
constexpr unsigned long kRelease = kivCode("Rela");
constexpr unsigned long kClose = kivCode("Canc");

// The items that can be used only once the record is read.
constexpr unsigned long kNeedTheRecord[] = {
    kSave,  kivCode("chtl"), kTitle,          kReserved,       kivCode("coad"), kivCode("coat"),
    kModes, kivCode("aco1"), kivCode("aco2"), kivCode("aco3"), kivCode("aco4"), kivCode("aco5"),
    kHelp,  kivCode("edi1"), kChannelLine,    kAdministrated,
};

// The label, names text and edit button of one optional people list.
struct SetItems
{
    unsigned long label, names, edit;
};
// Whether these three lists can be edited depends on the access mode. The co-administrators' list
// is not among them: it is usable in each mode, so its items stand in kNeedTheRecord.
constexpr SetItems kTalkers = {kivCode("reta"), kivCode("peta"), kivCode("edi2")};
constexpr SetItems kListeners = {kivCode("reli"), kivCode("peli"), kivCode("edi3")};
constexpr SetItems kNotAdmitted = {kivCode("reex"), kivCode("peex"), kivCode("edi4")};

}

// The index is the access mode, in the order of the radios 'acop', 'aco1' to 'aco5', so rows and
// radios must be reordered together. The flags stand for talkers, listeners and not admitted: mode
// 2 has true, false, true, which turns on the talkers' and the not admitted list and leaves the
// listeners' list off.
const AdministrationWindow::ModeHelp AdministrationWindow::cModeHelp[kModeCount] = {
    {"]Everyone can talk and listen.[", false, false, false},
    {"]Everyone can talk and listen except some people who can listen but not talk. Some people cannot have "
     "access.[",
     false, true, true},
    {"]Everyone can listen but only someone can talk. Some people cannot have access. [", true, false, true},
    {"]Only specified people can talk and listen, and others specified people can only listen. Unlisted people "
     "will have no access.[",
     true, true, false},
    {"]Only specified people can talk and listen. Unlisted people will have no access.[", true, false, false},
    {"]All registered users can talk and listen except some people who can listen but not talk. Some people "
     "cannot have access. Guests have no access.[",
     false, true, true},
};

AdministrationWindow::~AdministrationWindow() = default;

// Looked up anew at each use instead of being stored; callers have to handle null.
Vokeri::IClient* AdministrationWindow::Engine()
{
    return ClientEngineProvider::EngineOf(*this);
}

// Handed to the people selector for whichever list is edited; virtual, so a derived window can set
// a real limit.
int AdministrationWindow::GetLimit()
{
    return kNoLimit;
}

// With no radio on (the record holds a mode the window does not know) the mode stays as
// read, so that an untouched window neither explains nor saves another one.
int AdministrationWindow::GetChannelAccessMode()
{
    // The family value 0 is ambiguous: it stands for the first radio as well as for no radio at
    // all. Asking the first radio itself tells them apart. With a record mode of 9 and no radio
    // on, both values are 0 and the result is 9; with the first radio on, the result is 0.
    const long chosen = GetItemNameFamilyValue(kModes);
    if (chosen == 0 && GetItemNameValue(kModes) == 0)
        return record.ChannelAccessMode;
    return static_cast<int>(chosen);
}

void AdministrationWindow::OnCreatePrepare()
{
    kivWindow::OnCreatePrepare();
    SetAttribute(kivCode("Mini"), 0L);
}

void AdministrationWindow::OnOpen()
{
    WindowTexts::Localize(*this);
    // Start from the unread state, so that Save does nothing until the timer's reading has
    // succeeded.
    readOK = false;
    creditBase = 1;
    SetItemNameText(kInformation, WindowTexts::Text(*this, "Getting info...").c_str());
    // With readOK false this leaves the information line alone, so the text set just above stays
    // until the answer comes.
    AbleButtons();
    TimerStart(kReadDelaySeconds, true, false);
}

void AdministrationWindow::OnClose()
{
}

// The waiting answer holds a pointer to this window, so it is dropped before the base class takes
// the window down.
void AdministrationWindow::Destroy()
{
    serviceCall.Drop();
    kivWindow::Destroy();
}

void AdministrationWindow::OnTimerCallback()
{
    ReadRecord();
}

// The thread reads into a record of its own; the window takes it with the answer.
void AdministrationWindow::ReadRecord()
{
    // Shared by the call and its answer, so the settings stay alive for the thread even if the
    // window drops the answer. The member record is touched on the UI thread only.
    auto read = std::make_shared<Vokeri::AdministrationSettings>();
    CallService(
        [read](Vokeri::IClient& engine, std::string& message) { return engine.ReadAdministration(*read, message); },
        [this, read](bool ok, const std::string& message) {
            // Set for failure too: it keeps Save and the record's fields off and keeps AbleButtons
            // from writing the credits over the error.
            readOK = ok;
            if (!ok)
                ShowError(message);
            else if (Vokeri::IClient* engine = Engine())
            {
                record = *read;
                ShowChannelNumber(*engine);
                ShowRecord();
            }
            // Has to follow ShowRecord, because the help text, the usable lists and the credits
            // are worked out from the items just filled.
            AbleButtons();
        });
}

// Both functions outlive this method: `call` gets the engine on the other thread and must not
// touch the window, `answered` comes back on the UI thread and may. A request made without an
// engine, or while another call waits, is ignored and not queued, and `answered` is then not run.
void AdministrationWindow::CallService(std::function<bool(Vokeri::IClient&, std::string&)> call,
                                       std::function<void(bool, const std::string&)> answered)
{
    Vokeri::IClient* engine = Engine();
    if (!engine || serviceCall.Pending())
        return;
    // Starts as a failure without a message; the thread fills it and the answer reads it
    // afterwards, so the two need no lock.
    auto outcome = std::make_shared<std::pair<bool, std::string>>(false, std::string());
    serviceCall.Start(
        *this, *engine, [call, outcome](Vokeri::IClient& client) { outcome->first = call(client, outcome->second); },
        [this, outcome, answered] {
            // Comes before `answered` for two reasons: `answered` may destroy the window, and an
            // error it shows has to replace the credits that AbleButtons writes to the same line.
            AbleButtons();
            answered(outcome->first, outcome->second);
        });
    // The call is now waiting, so this pass turns the fields and buttons off.
    AbleButtons();
}

void AdministrationWindow::ShowChannelNumber(Vokeri::IClient& engine)
{
    // The number is shown as two pairs of digits: 1234 gives 1234 / 100 = 12 and 1234 % 100 = 34,
    // so "Channel 12.34", and 507 gives "Channel 05.07". If the engine has no channel information
    // the line keeps its text.
    Vokeri::ChannelInfo channel;
    if (engine.ReadChannelInfo(channel))
        SetItemNameTextFormat(kChannelLine, "Channel %02d.%02d", channel.number / 100, channel.number % 100);
}

void AdministrationWindow::ShowRecord()
{
    // The counterpart of TakeItems: a field shown here and meant to be edited has to be read back
    // there. The people lists are only displayed as names and are not read back from their texts.
    SetItemNameValue(kAdministrated, record.Administrated ? 1 : 0);
    SetItemNameText(kTitle, record.ChannelTitle.c_str());
    SetItemNameValue(kWithPermission, record.AccessWithAdminPermission ? 1 : 0);
    SetItemNameValue(kWithAdminPresent, record.AccessWithAdminPresent ? 1 : 0);
    SetItemNameValue(kReserved, record.ChannelNameAndAdminAreReserverd ? 1 : 0);
    SetItemNameFamilyValue(kModes, record.ChannelAccessMode, 1, true);
    SetItemNameValue(kBellCoadmins, record.BellEnableCoadmins ? 1 : 0);
    SetItemNameValue(kBellAll, record.BellEnableAll ? 1 : 0);
    SetItemNameValue(kBellBreak, record.BellEnableBreak ? 1 : 0);
    RefreshDisplayedSets();
}

// Until the record is read the information line keeps what became of the reading.
void AdministrationWindow::AbleButtons()
{
    for (unsigned long name : kNeedTheRecord)
        SetItemNameActive(name, readOK && !serviceCall.Pending());
    // Releasing does not depend on the record's contents, so it stays possible after a failed
    // reading.
    SetItemNameActive(kRelease, !serviceCall.Pending());
    // These two switches only display the record: they are filled by ShowRecord and read back by
    // TakeItems, so a save returns the values that were read.
    SetItemNameActive(kWithPermission, false);
    SetItemNameActive(kWithAdminPresent, false);
    ShowHelpAndOptionalSets(GetChannelAccessMode());
    if (readOK)
        ShowCredits();
}

void AdministrationWindow::ShowHelpAndOptionalSets(int mode)
{
    // A mode outside 0 to 5 has no row: the help is then empty and all three optional lists are
    // off.
    const ModeHelp* help = mode >= 0 && mode < kModeCount ? &cModeHelp[mode] : nullptr;
    SetItemNameText(kHelp, help ? WindowTexts::MarkedText(*this, help->text).c_str() : "");
    const struct
    {
        const SetItems& items;
        bool used;
    } sets[] = {
        {kTalkers, help && help->talkers},
        {kListeners, help && help->listeners},
        {kNotAdmitted, help && help->notAdmitted},
    };
    // A list's label, names and button go on and off together, and only if the record is read, no
    // call waits and the mode uses the list.
    for (const auto& set : sets)
        for (unsigned long name : {set.items.label, set.items.names, set.items.edit})
            SetItemNameActive(name, readOK && !serviceCall.Pending() && set.used);
}

void AdministrationWindow::ShowCredits()
{
    // Follows the item, not the saved record, so the number changes as the user ticks the box:
    // with a base of 1 it is 0 when the box is on and 1 when it is off.
    const int credits = creditBase - (ItemOn(kAdministrated) ? 1 : 0);
    SetItemNameTextFormat(kInformation, "Administration credits: %d", credits);
}

// The engine's message is outside text: it fills the phrase's place and nothing more.
void AdministrationWindow::ShowError(const std::string& message)
{
    SetItemNameText(kInformation, WindowTexts::TextWith(*this, "Error: %s", {message}).c_str());
}

bool AdministrationWindow::ItemOn(unsigned long name)
{
    return GetItemNameValue(name) != 0;
}

void AdministrationWindow::OnHitName(unsigned long name)
{
    switch (name)
    {
    case kAdministrated:
    case kModes:
    case kivCode("reli"):
    case kivCode("reta"):
    case kWithPermission:
        // These items affect the help, the usable lists or the credits, so all of that is worked
        // out again.
        AbleButtons();
        break;
    case kivCode("edi1"):
    case kivCode("edi2"):
    case kivCode("edi3"):
    case kivCode("edi4"):
        EditPeopleOfButton(name);
        break;
    case kSave:
        OnItemHit_Okay();
        break;
    case kClose:
        Destroy();
        break;
    // The bell for everyone is never on while the bell for co-administrators is off.
    case kBellAll:
        if (ItemOn(kBellAll))
            SetItemNameValue(kBellCoadmins, 1);
        break;
    case kBellCoadmins:
        if (!ItemOn(kBellCoadmins))
            SetItemNameValue(kBellAll, 0);
        break;
    case kRelease:
        ReleaseAdministration();
        break;
    case kivCode("bucr"):
        OpenShop();
        break;
    default:
        kivUbo::OnHitName(name);
    }
}

bool AdministrationWindow::OnCommand(unsigned long code, unsigned long value, void* data)
{
    // Sent by the people selector after it changed one of the record's lists; the names are
    // rebuilt from the record. Both commands still go on to the base class, whose result is
    // returned.
    if (code == kivCode("refr"))
        RefreshDisplayedSets();
    else if (code == kivCode("rela"))
        ReleaseAdministration();
    return kivUbo::OnCommand(code, value, data);
}

void AdministrationWindow::ReleaseAdministration()
{
    CallService([](Vokeri::IClient& engine, std::string& message) { return engine.ReleaseAdministration(message); },
                [this](bool released, const std::string& message) {
                    // A refusal leaves the window open and the record as it was.
                    if (!released)
                        return ShowError(message);
                    if (kivUbo* pane = MainPane::Of(*this))
                        PostCommand(pane, kivCode("admi"), 0, nullptr);
                    // Last, since the lines before still use the window to find the panel and post
                    // to it.
                    Destroy();
                });
}

void AdministrationWindow::RefreshDisplayedSets()
{
    // Pairs each names text with its list in the record. The sets are held by reference, so
    // nothing is copied for display.
    const struct
    {
        unsigned long names;
        const Vokeri::PeopleSet& set;
    } shown[] = {
        {kivCode("coad"), record.coadmin},
        {kTalkers.names, record.restricted},
        {kListeners.names, record.listenOnly},
        {kNotAdmitted.names, record.excluded},
    };
    for (const auto& list : shown)
    {
        std::string text;
        PeopleToText(list.set, text);
        SetItemNameText(list.names, text.c_str());
    }
}

void AdministrationWindow::PeopleToText(const Vokeri::PeopleSet& set, std::string& text)
{
    // Emptied first, so an empty set gives an empty text whatever the caller passed in. Without an
    // engine each id becomes "Unknown".
    text.clear();
    Vokeri::IClient* engine = Engine();
    for (int id : set)
    {
        std::string name;
        if (!engine || !engine->GetPeopleName(id, name))
            name = "Unknown";
        text += name + " ";
    }
}

void AdministrationWindow::EditPeopleOfButton(unsigned long button)
{
    // The set is passed by reference into the record, so the choice changes the record at once but
    // reaches the service only with Save.
    if (button == kivCode("edi1"))
        EditPeopleWorkSet(record.coadmin, "]Co-Administrators[");
    else if (button == kTalkers.edit)
        EditPeopleWorkSet(record.restricted, "]Allowed talkers[");
    else if (button == kListeners.edit)
        EditPeopleWorkSet(record.listenOnly, "]Allowed listeners[");
    else
        EditPeopleWorkSet(record.excluded, "]Not admitted[");
}

// The selector edits the record's list in place and tells this window 'refr' once the
// user applied a choice.
void AdministrationWindow::EditPeopleWorkSet(Vokeri::PeopleSet& set, const char* title)
{
    Vokeri::IClient* engine = Engine();
    auto* windows = dynamic_cast<kivWindowManager*>(GetWindowManager());
    if (!engine || !windows)
        return;
    kivUbo* made = windows->Create(kivCode("peos"));
    auto* selector = dynamic_cast<PeopleSelector*>(made);
    if (!selector)
    {
        // An object of another class cannot be filled as a selector, so it is destroyed here and
        // not left behind unused.
        if (made)
            made->Destroy();
        return;
    }
    Vokeri::ChannelInfo channel;
    engine->ReadChannelInfo(channel);
    // Emptied so that users listed at an earlier opening do not carry over.
    knownPeople.clear();
    engine->ReadSeenUsers(knownPeople);
    // Offers the channel's users and the people seen before, edits `set` itself, and gets this
    // window as the one to notify.
    selector->Populate(channel.users, knownPeople, set, this, GetLimit());
    selector->SetTitle(WindowTexts::MarkedText(*this, title).c_str());
    selector->Show();
}

void AdministrationWindow::TakeItems()
{
    // Overwrites only what the items show. The people lists are already up to date in the record,
    // and fields without an item keep the values read.
    record.Administrated = ItemOn(kAdministrated);
    kivText title;
    GetItemNameText(kTitle, title);
    record.ChannelTitle = title.c_text();
    record.AccessWithAdminPermission = ItemOn(kWithPermission);
    record.AccessWithAdminPresent = ItemOn(kWithAdminPresent);
    record.ChannelNameAndAdminAreReserverd = ItemOn(kReserved);
    record.ChannelAccessMode = GetChannelAccessMode();
    record.BellEnableCoadmins = ItemOn(kBellCoadmins);
    record.BellEnableAll = ItemOn(kBellAll);
    record.BellEnableBreak = ItemOn(kBellBreak);
}

// Credits are bought on the service's web site; the line says where the user should look.
void AdministrationWindow::OpenShop()
{
    // The outcome shares the line with the credits, so the next AbleButtons on a read record
    // replaces it.
    const char* outcome = ShopPage::Open(*this, Engine()) ? "The shop page opens in your web browser."
                                                          : "The shop page could not be opened.";
    SetItemNameText(kInformation, WindowTexts::Text(*this, outcome).c_str());
}

// A record that was never read is not saved: it would overwrite the channel's with
// empty values. The information line still says why the reading failed.
void AdministrationWindow::OnItemHit_Okay()
{
    if (!readOK || serviceCall.Pending())
        return;
    TakeItems();
    // A copy taken after TakeItems, so the thread writes a fixed state while the member record
    // stays with the UI thread. If the service refuses, the record and the items still hold the
    // user's edits for another try.
    auto written = std::make_shared<Vokeri::AdministrationSettings>(record);
    CallService([written](Vokeri::IClient& engine,
                          std::string& message) { return engine.WriteAdministration(*written, message); },
                [this](bool saved, const std::string& message) {
                    if (saved)
                        Destroy();
                    else
                        ShowError(message);
                });
}
}
