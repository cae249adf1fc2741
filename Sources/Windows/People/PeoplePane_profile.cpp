/*
 * Shows one person in a pane of a strip and carries the changes made there back to the engine.
 * Populate fills the pane from what the engine holds, then again when the fetched details arrive.
 * Group boxes are only marked as touched when hit: Back turns that mark into savePending, and the
 * strip's later 'left' command runs SaveValues. Quick administration goes through Administer,
 * which hands a shared AdministrationCall to a task and reads its answers on the UI thread. All of
 * these work on the one userId, so pending changes must be stored before it is replaced.
 */
#include "Windows/People/PeoplePane_profile.h"

#include "Application/ClientEngineProvider.h"
#include "IClient.h"
#include "Windows/People/QuickAdministration.h"
#include "Windows/Dialogs/UserDialogWindow.h"
#include "Windows/WindowTexts.h"
#include "Windows/MainPane.h"
#include "kivUiBitmapImage.h"
#include "kivWindow.h"

namespace VokeriApplication
{
namespace
{
constexpr unsigned long kQuickTitle = kivCode("titl");
constexpr unsigned long kOpenQuick = kivCode("qkop");
constexpr unsigned long kApply = kivCode("aply");
constexpr int kUnchangeable = -1; // a box the user cannot change

// The framework's widgets keep their active state as bitmap images only.
bool IsEditable(kivUbo* box)
{
    // A missing box counts as not editable. A box that is no bitmap image has no enabled state to
    // ask here, so it counts as editable.
    auto* image = dynamic_cast<kivUiBitmapImage*>(box);
    return box && (!image || image->IsEnabled());
}
}

// The rights and the access lists read, and for 'aply' the boxes' wishes written: made
// on the UI thread, run on the task's thread, read back on the UI thread.
struct PeoplePane_profile::AdministrationCall
{
    int userId = 0;
    bool apply = false;
    std::array<int, QuickAdministration::kBoxes.size()> wishes{}; // 0, 1 or kUnchangeable
    // The answers
    Vokeri::ChannelAdminPermission access;
    Vokeri::AdministrationSettings settings;
    bool allowed = false; // an administrator or co-administrator of the channel
    bool read = false;    // the access lists came
    bool tooManyTalkers = false;
    bool written = false;

    // Each step depends on the one before: without the right nothing is read, and without the
    // lists nothing is written. The flags stay false from the point where the call stopped, which
    // is how the answer handlers tell the cases apart.
    void Run(Vokeri::IClient& engine)
    {
        engine.ReadAdministrationAccess(access);
        allowed = access.isAdmin || access.isCoadmin;
        std::string message;
        read = allowed && engine.ReadAdministration(settings, message);
        if (!read || !apply)
            return;
        // Each wish changes only this person's entry in the list at the same index of kBoxes.
        // Wishes {1, kUnchangeable, 0, 0} put the person into the first list, leave the second as
        // read and take the person out of the last two.
        for (size_t i = 0; i < wishes.size(); ++i)
            if (wishes[i] != kUnchangeable)
                QuickAdministration::Put(settings.*QuickAdministration::kBoxes[i].list, userId, wishes[i] != 0);
        // Counted after the wishes are put in, so a person being added now counts towards the
        // limit and one being removed does not. Over the limit nothing is written at all, not even
        // the other lists.
        tooManyTalkers = access.type == QuickAdministration::kFamilyChannel &&
                         settings.restricted.size() > QuickAdministration::kFamilyTalkers;
        if (!tooManyTalkers)
            written = engine.WriteAdministration(settings, message);
    }
};

bool PeoplePane_profile::OnCommand(unsigned long code, unsigned long arg, void* data)
{
    if (code == kivCode("reft"))
        Populate(static_cast<int>(arg));
    else if (code == kivCode("left"))
        SavePending();
    else if (code == kivCode("chan"))
        CloseQuickAdministration();
    return kivUiContainer::OnCommand(code, arg, data);
}

void PeoplePane_profile::DropAnswers()
{
    details.Drop();
    uploading.Drop();
    CloseQuickAdministration();
}

// The pane's parent is the strip and the strip's parent is the window. Null when either is absent,
// so callers that use the result directly must test it.
kivWindow* PeoplePane_profile::Window()
{
    kivUbo* strip = GetParent();
    return strip ? dynamic_cast<kivWindow*>(strip->GetParent()) : nullptr;
}

void PeoplePane_profile::Populate(int newUserId)
{
    Vokeri::IClient* engine = ClientEngineProvider::EngineOf(*this);
    if (!engine)
        return;
    // Must come before userId changes: SaveValues reads the boxes and writes them for the current
    // userId, so a later call would store the old person's ticks under the new person.
    SavePending();
    userId = newUserId;
    Vokeri::UserInfo info;
    info.id = userId;
    engine->GetPeopleName(userId, info.name);
    if (kivWindow* window = Window())
        window->SetItemNameText(kivCode("titl"), WindowTexts::Text(*this, "User profile").c_str());
    ShowPerson(info);
    ShowGroups(*engine);
    // An empty answer leaves the name shown above in place. The id is compared because the
    // callback runs later and reads the userId of that moment.
    details.Start(*this, *engine, {userId}, [this](const std::vector<Vokeri::UserInfo>& found) {
        if (!found.empty() && found.front().id == userId)
            ShowPerson(found.front());
    });
    // The boxes now show what the engine holds, so nothing is left to store. Ticks changed without
    // 'back' are given up here.
    touched = false;
    CloseQuickAdministration();
    SetVisible(true, true);
}

// Until the details come, the name the engine holds and no picture.
void PeoplePane_profile::ShowPerson(const Vokeri::UserInfo& info)
{
    SetItemNameText(kivCode("usna"), info.name.c_str());
    // The cache is asked by user id. With no picture the item is hidden, so the previous person's
    // picture does not stay on screen.
    kivBitmap* picture = icons.Get(static_cast<uint32_t>(userId), info);
    kivUbo* shown = GetItemNamed(kivCode("usic"));
    shown->SetAttributeImage(kivCode("irOf"), picture);
    shown->SetVisible(picture != nullptr, true);
    shown->Invalidate();
}

// Boxes without a group are hidden.
void PeoplePane_profile::ShowGroups(Vokeri::IClient& engine)
{
    // With 5 groups this gives 3: boxes 0 to 2 show the groups at positions 2 to 4, and boxes 3 to
    // 9 are hidden. With fewer than 3 groups the number is 0 or negative and all the boxes are
    // hidden.
    const int groups = engine.GroupsGetGroupsCount() - kFirstBoxedGroup;
    for (int k = 0; k < kBoxes; ++k)
    {
        SetItemNameVisible(BoxCode(k), k < groups);
        SetItemNameVisible(LabelCode(k), k < groups);
        if (k >= groups)
            continue;
        // A position in the engine's list is not the group's id; the name and the membership are
        // asked by id.
        const int group = engine.GroupsGetGroupID(k + kFirstBoxedGroup);
        std::string name;
        engine.GroupsGetGroupName(group, name);
        SetItemNameValue(BoxCode(k), engine.GroupsHasGroupUserID(group, userId) ? 1 : 0);
        SetItemNameText(LabelCode(k), name.c_str());
    }
}

void PeoplePane_profile::OnHitName(unsigned long name)
{
    // The codes of boxes 2 to 9 follow one another, so a range test covers them; the upper bound
    // is the code after the last box. These boxes are independent, unlike 0 and 1 below.
    if (name >= BoxCode(2) && name < BoxCode(kBoxes))
    {
        touched = true;
        return;
    }
    switch (name)
    {
    // Boxes 0 and 1 exclude each other: a hit on one clears the other. Both can still be off, as
    // nothing here ticks a box.
    case kivCode("grp0"):
        SetItemNameValue(kivCode("grp1"), 0);
        touched = true;
        break;
    case kivCode("grp1"):
        SetItemNameValue(kivCode("grp0"), 0);
        touched = true;
        break;
    case kivCode("back"):
        Back();
        break;
    case kivCode("mesg"):
    case kivCode("bell"):
    case kivCode("uabu"):
        AskThePanel(name);
        break;
    case kivCode("qkop"):
        OpenQuickAdministration();
        break;
    case kivCode("quik"):
        OnQuickAdministrationHit();
        break;
    default:
        kivUiContainer::OnHitName(name);
        break;
    }
}

// The changes are stored once the strip has left the pane ('left'): the upload waits for
// the server, and clicks made meanwhile must find the pane the user sees.
void PeoplePane_profile::Back()
{
    // The old value is kept in the expression, so a second 'back' before 'left' arrives, with
    // touched already cleared, does not lose the change.
    savePending = savePending || touched;
    touched = false;
    if (kivUbo* strip = GetParent())
        strip->OnCommand(kivCode("anim"), 1, nullptr);
}

void PeoplePane_profile::SavePending()
{
    if (!savePending)
        return;
    // Cleared before saving, so a repeated 'left' does not send the same groups again.
    savePending = false;
    SaveValues();
}

// Only groups that have a box on the pane are written: a group past the last box keeps
// its members as they are.
void PeoplePane_profile::SaveValues()
{
    Vokeri::IClient* engine = ClientEngineProvider::EngineOf(*this);
    if (!engine)
        return;
    for (int i = kFirstBoxedGroup; i < engine->GroupsGetGroupsCount(); ++i)
    {
        // Undoes the shift of ShowGroups: position 2 has box 0 and position 11 has box 9. Position
        // 12 would ask for box 10, which the layout lacks, and is skipped.
        kivUbo* box = FindItemNamed(BoxCode(i - kFirstBoxedGroup));
        if (!box)
            continue;
        const int group = engine->GroupsGetGroupID(i);
        if (box->GetValue() != 0)
            engine->GroupsAddGroupUserID(group, userId);
        else
            engine->GroupsRemoveGroupUserID(group, userId);
    }
    // The people list shows the new groups at once, without waiting for the upload.
    RefreshPeople();
    // Shared by both functions, so the result stays alive between the task's thread, which writes
    // it, and the UI thread, which reads it. The task's function captures only this and not the
    // pane.
    auto sent = std::make_shared<bool>(false);
    uploading.Start(
        *this, *engine, [sent](Vokeri::IClient& client) { *sent = client.GroupsSendUpdates(); },
        [this, sent] {
            if (*sent)
                return;
            // The engine took the groups back to what the server holds.
            RefreshPeople();
            Tell("The groups could not be sent.");
        });
}

void PeoplePane_profile::RefreshPeople()
{
    if (kivUbo* strip = GetParent())
        strip->GetItemNamed(kivCode("peop"))->OnCommand(kivCode("refr"), 0, nullptr);
}

void PeoplePane_profile::AskThePanel(unsigned long command)
{
    MainPane::Command(*this, command, static_cast<unsigned long>(userId));
}

void PeoplePane_profile::OpenQuickAdministration()
{
    // With apply left false the call only reads, so userId and the wishes can keep their defaults.
    // If the user has no right or the read fails, the panel stays closed without a message.
    auto call = std::make_shared<AdministrationCall>();
    Administer(call, [this](const AdministrationCall& answer) {
        if (!answer.read)
            return;
        Vokeri::ChannelInfo channel;
        if (Vokeri::IClient* engine = ClientEngineProvider::EngineOf(*this))
            engine->ReadChannelInfo(channel);
        const std::string title = WindowTexts::Filled(WindowTexts::MarkedText(*this, "]Quick administration[ %s"),
                                                      {{"%s", channel.numberdisplay}});
        Quick()->SetItemNameText(kQuickTitle, title.c_str());
        ShowQuickAdministration(answer.settings, answer.access.type);
        Quick()->SetVisible(true, true);
    });
}

void PeoplePane_profile::ShowQuickAdministration(const Vokeri::AdministrationSettings& settings, int channelType)
{
    // userId is still the person the panel was opened for, since Populate drops a waiting answer
    // when it changes the person.
    kivUbo* quick = Quick();
    const auto& coadmin = QuickAdministration::kBoxes[0];
    if (channelType == QuickAdministration::kNormalChannel)
        quick->SetItemNameValue(coadmin.item, QuickAdministration::Contains(settings.*coadmin.list, userId) ? 1 : 0);
    else if (channelType == QuickAdministration::kFamilyChannel)
        quick->SetItemNameActive(coadmin.item, false);
    const std::array<bool, 3> editable = QuickAdministration::EditableLists(settings.ChannelAccessMode);
    for (size_t i = 0; i < editable.size(); ++i)
    {
        // Index 0 is the co-administrators' box handled above, so editable[0] belongs to kBoxes[1]
        // and editable[2] to kBoxes[3].
        const auto& box = QuickAdministration::kBoxes[i + 1];
        quick->SetItemNameValue(box.item, QuickAdministration::Contains(settings.*box.list, userId) ? 1 : 0);
        quick->SetItemNameActive(box.item, editable[i]);
    }
}

void PeoplePane_profile::OnQuickAdministrationHit()
{
    // The panel reports its hits under its own name 'quik', so the button has to be asked for
    // separately.
    kivUbo* button = Quick()->GetCurrentItemHitRef();
    if (!button)
        return;
    if (button->GetSignature() == kivCode("clos"))
        CloseQuickAdministration();
    else if (button->GetSignature() == kApply)
        Apply();
}

// A box the user cannot change (inactive) leaves its list as the server holds it, so a
// value it kept from another channel is never written. The record is read afresh, so a
// refused write keeps no stale lists.
void PeoplePane_profile::Apply()
{
    // The wishes are copied from the boxes here because the task runs on another thread and must
    // not touch the widgets.
    auto call = std::make_shared<AdministrationCall>();
    call->userId = userId;
    call->apply = true;
    kivUbo* quick = Quick();
    for (size_t i = 0; i < call->wishes.size(); ++i)
    {
        kivUbo* item = quick->FindItemNamed(QuickAdministration::kBoxes[i].item);
        call->wishes[i] = IsEditable(item) ? (item->GetValue() != 0 ? 1 : 0) : kUnchangeable;
    }
    // Only a completed write closes the panel. In the other cases it stays open with the boxes as
    // the user set them.
    Administer(call, [this](const AdministrationCall& answer) {
        if (!answer.allowed)
            return;
        if (!answer.read)
            Tell("The channel administration could not be read.");
        else if (answer.tooManyTalkers)
            Tell("You can select only 5 people.");
        else if (answer.written)
            CloseQuickAdministration();
    });
}

void PeoplePane_profile::Administer(std::shared_ptr<AdministrationCall> call,
                                    std::function<void(const AdministrationCall&)> answered)
{
    Vokeri::IClient* engine = ClientEngineProvider::EngineOf(*this);
    // One call at a time. When this returns early, `answered` is never called, so callers must not
    // rely on it for clean-up.
    if (!engine || administering.Pending())
        return;
    SetAdministering(true);
    administering.Start(
        *this, *engine, [call](Vokeri::IClient& client) { call->Run(client); },
        [this, call, answered] {
            // The buttons come back before the answer is handled, so they are active again
            // whatever the handler does.
            SetAdministering(false);
            answered(*call);
        });
}

void PeoplePane_profile::SetAdministering(bool waiting)
{
    SetItemNameActive(kOpenQuick, !waiting);
    Quick()->SetItemNameActive(kApply, !waiting);
}

// What the administration still awaits is for the panel the user closed.
void PeoplePane_profile::CloseQuickAdministration()
{
    // A dropped answer cannot turn the buttons back on, so that is done here; otherwise 'qkop'
    // would stay off.
    administering.Drop();
    SetAdministering(false);
    Quick()->SetVisible(false, true);
}

void PeoplePane_profile::Tell(const char* phrase)
{
    const std::string text = WindowTexts::Text(*this, phrase);
    UserDialogWindow::CreateAndPopulate(Window(), text.c_str(), WindowTexts::Text(*this, "Ok").c_str(), nullptr,
                                        kivCode("rela"), 0);
}
}
