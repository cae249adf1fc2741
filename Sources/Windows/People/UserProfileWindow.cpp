/*
 * Reads the profile through a background task on opening, fills the items on the UI thread, and on
 * Okay compares them with the values last read or accepted. The differences go into a shared
 * Changes object, which the same task carries to the service and back with the answers. Accepted
 * values become the new baseline, so a second Okay sends only what was refused or edited since.
 */
#include "Windows/People/UserProfileWindow.h"

#include "Application/ClientEngineProvider.h"
#include "IClient.h"
#include "Services/UiWindowPictures.h"
#include "Application/UiWindowPosition.h"
#include "Windows/Dialogs/UserDialogWindow.h"
#include "Windows/WindowTexts.h"

#include <cstdio>
#include <memory>

namespace VokeriApplication
{
namespace
{
constexpr unsigned long kPositionFamily = kivCode("meg0");
constexpr unsigned long kIcon = kivCode("icon");
constexpr unsigned long kOkay = kivCode("Okay");

struct ModeBoxes
{
    unsigned long family;
    bool (Vokeri::IClient::*change)(int);
    const char* refusal;
};
// The order must match modes[], which ShowProfile fills as text messages, pictures, position: one
// index links a row, its stored mode and its answer.
const ModeBoxes kModeBoxes[] = {
    {kivCode("med0"), &Vokeri::IClient::ChangeMessagesRxMode, "The text messages mode could not be changed."},
    {kivCode("mei0"), &Vokeri::IClient::ChangeImgRxMode, "The pictures mode could not be changed."},
    {kPositionFamily, &Vokeri::IClient::ChangeGpsRxMode, "The position mode could not be changed."},
};
}

// What Okay sends, made on the UI thread, sent on the task's thread, then read back on
// the UI thread.
struct UserProfileWindow::Changes
{
    std::string picture; // empty: none to send
    bool sendMail = false;
    std::string mail;
    bool sendMode[kModes] = {};
    long mode[kModes] = {};
    // The server's answers
    bool pictureTaken = false, mailTaken = false;
    bool modeTaken[kModes] = {};

    // Runs on the task's thread, so it touches only this object and the engine, not the window's
    // items. An answer also stays false when nothing was sent, so TakeAnswers needs the send marks
    // to tell a refusal from a skip.
    void Send(Vokeri::IClient& engine)
    {
        if (!picture.empty())
            pictureTaken = engine.SendImageForUser(picture);
        if (sendMail)
            mailTaken = engine.ChangeEmail(mail);
        for (int k = 0; k < kModes; ++k)
            if (sendMode[k])
                modeTaken[k] = (engine.*kModeBoxes[k].change)(static_cast<int>(mode[k]));
    }
};

void UserProfileWindow::OnCreatePrepare()
{
    kivWindow::OnCreatePrepare();
    SetAttribute(kivCode("Mini"), 0L);
    SetAttribute(kivCode("ReDr"), 1L);
}

void UserProfileWindow::Destroy()
{
    // The task's callbacks hold a raw pointer to this window, so the task is dropped before the
    // base class destroys it.
    task.Drop();
    kivWindow::Destroy();
}

void UserProfileWindow::OnOpen()
{
    WindowTexts::Localize(*this);
    UiWindowPosition::Load(kPlaceSetting, this);
    if (Vokeri::IClient* engine = ClientEngineProvider::EngineOf(*this))
        ReadProfile(*engine);
}

void UserProfileWindow::ReadProfile(Vokeri::IClient& engine)
{
    SetItemNameActive(kOkay, false);
    // Shared by the reading thread and the UI callback, so both values outlive a window closed in
    // the meantime.
    auto info = std::make_shared<Vokeri::UserInfo>();
    auto read = std::make_shared<bool>(false);
    task.Start(
        *this, engine, [info, read](Vokeri::IClient& client) { *read = client.ReadUserInfo(*info); },
        [this, info, read] {
            if (*read)
                ShowProfile(*info);
            // Okay comes back even after a failed read; the baselines then keep what they held
            // before it.
            SetItemNameActive(kOkay, true);
        });
}

void UserProfileWindow::ShowProfile(const Vokeri::UserInfo& info)
{
    std::printf("%s\n", info.image.path.c_str());
    if (!info.image.path.empty())
        UiWindowPictures::Load(kivPath(info.image.path.c_str()), nullptr, nullptr, GetItemNamed(kIcon));
    email = kivText(info.mail.c_str());
    SetItemNameText(kivCode("emai"), email);
    SetItemNameText(kivCode("usna"), info.name.c_str());
    modes[0] = info.zmsmode;
    modes[1] = info.imgmode;
    modes[2] = info.gpsmode;
    for (int k = 0; k < kModes; ++k)
        SetItemNameFamilyValue(kModeBoxes[k].family, modes[k], 1, false);
}

void UserProfileWindow::OnClose()
{
    UiWindowPosition::Save(kPlaceSetting, this);
}

void UserProfileWindow::OnHitName(unsigned long name)
{
    if (name == kOkay)
    {
        // Without an engine Okay merely closes the window; while a task is pending it does
        // nothing.
        Vokeri::IClient* engine = ClientEngineProvider::EngineOf(*this);
        if (!engine)
            Destroy();
        else if (!task.Pending())
            SendChanges(*engine);
    }
    else if (name == kivCode("Canc"))
        Destroy();
    else if (name == kivCode("seic"))
        ChoosePicture();
    else if (name == kPositionFamily)
        RefusePositionToAll();
    else
        kivWindow::OnHitName(name);
}

kivPath UserProfileWindow::TemporaryFolder(Vokeri::IClient& engine)
{
    std::string folder;
    engine.ReadSystemTemporaryFolder(folder);
    return kivPath(folder.c_str());
}

void UserProfileWindow::ChoosePicture()
{
    if (Vokeri::IClient* engine = ClientEngineProvider::EngineOf(*this))
    {
        const kivPath folder = TemporaryFolder(*engine);
        UiWindowPictures::Browse(&folder, &picturePath, GetItemNamed(kIcon));
    }
}

void UserProfileWindow::OnDropDocument(kivPath& path, kivPoint& point)
{
    if (Vokeri::IClient* engine = ClientEngineProvider::EngineOf(*this))
    {
        const kivPath folder = TemporaryFolder(*engine);
        UiWindowPictures::Drop(path, point, &folder, &picturePath, GetItemNamed(kIcon));
    }
}

void UserProfileWindow::RefusePositionToAll()
{
    if (GetItemNameFamilyValue(kPositionFamily) != kPositionToAll)
        return;
    std::string contact;
    Vokeri::IClient* engine = ClientEngineProvider::EngineOf(*this);
    // The default contact serves three cases: no engine, a setting that cannot be read, and an
    // empty one.
    if (!engine || !engine->ReadSetting(kContactSetting, contact) || contact.empty())
        contact = kDefaultContact;
    const std::string text =
        WindowTexts::Text(*this, "Geolocalization to all people in the channel not active, for all users safety.") +
        " " + WindowTexts::Text(*this, "To have it enabled, please contact") + " " + contact + ".";
    UserDialogWindow::CreateAndPopulate(this, text.c_str(), WindowTexts::Text(*this, "Ok").c_str(), nullptr, 0, 0);
    // A click on 0 moves the boxes to 1; the replacement 2 is Collect's, for a 0 still standing
    // there.
    SetItemNameFamilyValue(kPositionFamily, 1, 1, false);
}

UserProfileWindow::Changes UserProfileWindow::Collect()
{
    Changes changes;
    if (!picturePath.IsEmpty())
        changes.picture = picturePath.c_text();
    kivText typed;
    GetItemNameText(kivCode("emai"), typed);
    changes.mail = typed.c_text();
    changes.sendMail = changes.mail != email.c_text();
    for (int k = 0; k < kModes; ++k)
    {
        const long chosen = GetItemNameFamilyValue(kModeBoxes[k].family);
        // Position mode 0 is never sent: a stored 0, even left untouched, is sent as its
        // replacement.
        changes.mode[k] =
            kModeBoxes[k].family == kPositionFamily && chosen == kPositionToAll ? kPositionInstead : chosen;
        // Compared after the replacement: with a stored 2, a 0 on the boxes also becomes 2 and is
        // not sent.
        changes.sendMode[k] = changes.mode[k] != modes[k];
    }
    return changes;
}

void UserProfileWindow::SendChanges(Vokeri::IClient& engine)
{
    auto changes = std::make_shared<Changes>(Collect());
    SetItemNameActive(kOkay, false);
    task.Start(
        *this, engine, [changes](Vokeri::IClient& client) { changes->Send(client); },
        [this, changes] { TakeAnswers(*changes); });
}

void UserProfileWindow::TakeAnswers(const Changes& changes)
{
    std::string refused;
    // Joins the refusals with line breaks, so two refused changes make two lines in one dialog.
    const auto refuse = [&](const char* phrase) {
        refused += (refused.empty() ? "" : "\n") + WindowTexts::Text(*this, phrase);
    };
    // Clearing the path marks the picture as sent, so the next Okay leaves it out; a refused one
    // keeps its path and is tried again.
    if (changes.pictureTaken)
        picturePath = kivPath();
    else if (!changes.picture.empty())
        refuse("The picture could not be sent.");
    if (changes.mailTaken)
        email = kivText(changes.mail.c_str());
    else if (changes.sendMail)
        refuse("The e-mail address could not be changed.");
    for (int k = 0; k < kModes; ++k)
    {
        // The baseline takes the value sent, so a position mode replaced by 2 is kept as 2 and not
        // sent again.
        if (changes.modeTaken[k])
            modes[k] = changes.mode[k];
        else if (changes.sendMode[k])
            refuse(kModeBoxes[k].refusal);
    }
    SetItemNameActive(kOkay, true);
    if (refused.empty())
    {
        // The window ends with this call, so the dialog below, which is given it as owner, must be
        // skipped.
        Destroy();
        return;
    }
    UserDialogWindow::CreateAndPopulate(this, refused.c_str(), WindowTexts::Text(*this, "Ok").c_str(), nullptr, 0, 0);
}
}
