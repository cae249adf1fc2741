#include "Windows/People/UserProfileWindow.h"

#include "Application/ClientEngineProvider.h"
#include "IClient.h"
#include "Services/UiWindowPictures.h"
#include "Application/UiWindowPosition.h"
#include "Windows/Dialogs/UserDialogWindow.h"
#include "Windows/WindowTexts.h"

#include <cstdio>

namespace VokeriApplication
{
namespace
{
constexpr unsigned long kMessagesFamily = kivCode("med0");
constexpr unsigned long kPicturesFamily = kivCode("mei0");
constexpr unsigned long kPositionFamily = kivCode("meg0");
constexpr unsigned long kIcon = kivCode("icon");
}

void UserProfileWindow::OnCreatePrepare()
{
    kivWindow::OnCreatePrepare();
    SetAttribute(kivCode("Mini"), 0L);
    SetAttribute(kivCode("ReDr"), 1L);
}

void UserProfileWindow::OnOpen()
{
    WindowTexts::Localize(*this);
    UiWindowPosition::Load(kPlaceSetting, this);
    if (Vokeri::IClient* engine = ClientEngineProvider::EngineOf(*this))
        ShowProfile(*engine);
}

void UserProfileWindow::ShowProfile(Vokeri::IClient& engine)
{
    Vokeri::UserInfo info;
    if (!engine.ReadUserInfo(info))
        return;
    std::printf("%s\n", info.image.path.c_str());
    if (!info.image.path.empty())
        UiWindowPictures::Load(kivPath(info.image.path.c_str()), nullptr, nullptr, GetItemNamed(kIcon));
    email = kivText(info.mail.c_str());
    SetItemNameText(kivCode("emai"), email);
    SetItemNameText(kivCode("usna"), info.name.c_str());
    messagesMode = info.zmsmode;
    picturesMode = info.imgmode;
    positionMode = info.gpsmode;
    SetItemNameFamilyValue(kMessagesFamily, messagesMode, 1, false);
    SetItemNameFamilyValue(kPicturesFamily, picturesMode, 1, false);
    SetItemNameFamilyValue(kPositionFamily, positionMode, 1, false);
}

void UserProfileWindow::OnClose()
{
    UiWindowPosition::Save(kPlaceSetting, this);
}

void UserProfileWindow::OnHitName(unsigned long name)
{
    if (name == kivCode("Okay"))
    {
        Vokeri::IClient* engine = ClientEngineProvider::EngineOf(*this);
        if (!engine || SendChanges(*engine))
            Destroy();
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
    if (!engine || !engine->ReadSetting(kContactSetting, contact) || contact.empty())
        contact = kDefaultContact;
    const std::string text =
        WindowTexts::Text(*this, "Geolocalization to all people in the channel not active, for all users safety.") +
        " " + WindowTexts::Text(*this, "To have it enabled, please contact") + " " + contact + ".";
    UserDialogWindow::CreateAndPopulate(this, text.c_str(), WindowTexts::Text(*this, "Ok").c_str(), nullptr, 0, 0);
    SetItemNameFamilyValue(kPositionFamily, 1, 1, false);
}

bool UserProfileWindow::SendMode(unsigned long family, long& stored, bool (Vokeri::IClient::*change)(int),
                                 Vokeri::IClient& engine)
{
    const long chosen = GetItemNameFamilyValue(family);
    // Position mode 0 is never sent: a stored 0, even left untouched, is sent as its
    // replacement.
    const long sent = family == kPositionFamily && chosen == kPositionToAll ? kPositionInstead : chosen;
    if (sent == stored)
        return true;
    if (!(engine.*change)(static_cast<int>(sent)))
        return false;
    stored = sent;
    return true;
}

bool UserProfileWindow::SendChanges(Vokeri::IClient& engine)
{
    std::string refused;
    const auto refuse = [&](const char* phrase) {
        refused += (refused.empty() ? "" : "\n") + WindowTexts::Text(*this, phrase);
    };
    if (!picturePath.IsEmpty())
    {
        std::string picture = picturePath.c_text();
        if (engine.SendImageForUser(picture))
            picturePath = kivPath();
        else
            refuse("The picture could not be sent.");
    }
    kivText typed;
    GetItemNameText(kivCode("emai"), typed);
    if (std::string(typed.c_text()) != email.c_text())
    {
        std::string mail = typed.c_text();
        if (engine.ChangeEmail(mail))
            email = typed;
        else
            refuse("The e-mail address could not be changed.");
    }
    if (!SendMode(kMessagesFamily, messagesMode, &Vokeri::IClient::ChangeMessagesRxMode, engine))
        refuse("The text messages mode could not be changed.");
    if (!SendMode(kPicturesFamily, picturesMode, &Vokeri::IClient::ChangeImgRxMode, engine))
        refuse("The pictures mode could not be changed.");
    if (!SendMode(kPositionFamily, positionMode, &Vokeri::IClient::ChangeGpsRxMode, engine))
        refuse("The position mode could not be changed.");
    if (refused.empty())
        return true;
    UserDialogWindow::CreateAndPopulate(this, refused.c_str(), WindowTexts::Text(*this, "Ok").c_str(), nullptr, 0, 0);
    return false;
}
}
