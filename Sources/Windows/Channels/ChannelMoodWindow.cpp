/*
 * Edits how a channel presents itself: its pictures, texts, category, language and whether its
 * number is hidden. Opening starts a reading of the service's record, shows the result and keeps a
 * snapshot of the items in `opened`. Save takes a second snapshot, and off the UI thread sends the
 * pictures and writes just the fields in which the two differ. Chosen pictures are files in a
 * temporary folder, owned by the window until Save hands them to the upload. One service call
 * waits at a time, with the record's items off meanwhile.
 */
#include "Windows/Channels/ChannelMoodWindow.h"

#include "Application/ClientEngineProvider.h"
#include "IClient.h"
#include "Services/UiWindowPictures.h"
#include "Application/UiWindowPosition.h"
#include "Windows/Dialogs/UserDialogWindow.h"
#include "Windows/WindowTexts.h"
#include "kivTextsList.h"

#include <cstdio>
#include <memory>
#include <string>

namespace VokeriApplication
{
// LoadCodes gives the box only the texts, while ShowChannel sets the code as the box's value and
// saving stores that value as the code. The entries must therefore stay in the order of their
// codes, without gaps. The last row only ends the list.
const ChannelMoodWindow::CodeEntry ChannelMoodWindow::cCategoryCodes[] = {
    {"]Contenuti generici[", 0},
    {"]Tecnologia[", 1},
    {"]Viaggi e turismo[", 2},
    {"]Sport[", 3},
    {"]Spiritualita'[", 4},
    {"]Pubblica utilita'[", 5},
    {"]Radio[", 6},
    {"]Musica[", 7},
    {"]Motori[", 8},
    {"]Animali[", 9},
    {"]Pubblici[", 10},
    {"]Aziendali[", 11},
    {"]Personali[", 12},
    {"]Hobby e tempo libero[", 13},
    {"]Canali per adulti[", 14},
    {nullptr, kListEnd},
};

// The same rule holds here: a language's code is its place in the list, from 0 for the unspecified
// one.
const ChannelMoodWindow::CodeEntry ChannelMoodWindow::cLanguageCodes[] = {
    {"]Non specificato[", 0}, {"]Inglese[", 1},    {"]Italiano[", 2},    {"]Tedesco[", 3}, {"]Francese[", 4},
    {"]Spagnolo[", 5},        {"]Portoghese[", 6}, {"]Olandese[", 7},    {"]Cinese[", 8},  {"]Arabo[", 9},
    {"]Russo[", 10},          {"]Indiano[", 11},   {"]Giapponese[", 12}, {"]Greco[", 13},  {nullptr, kListEnd},
};

namespace
{
constexpr unsigned long kCategory = kivCode("cate");
constexpr unsigned long kLanguage = kivCode("lang");
constexpr unsigned long kHideNumber = kivCode("hinu");
constexpr unsigned long kImage = kivCode("irOf");
constexpr unsigned long kSave = kivCode("Okay");
// The items of the record and Save, off while the window waits for the service.
constexpr unsigned long kWaitingItems[] = {
    kivCode("desc"), kivCode("des2"), kivCode("des3"), kivCode("wurl"), kCategory, kLanguage, kHideNumber, kSave,
};

kivText ItemText(kivUbo& window, unsigned long name)
{
    kivText text;
    window.GetItemNameText(name, text);
    return text;
}
}

ChannelMoodWindow::~ChannelMoodWindow() = default;

void ChannelMoodWindow::OnCreatePrepare()
{
    SetAttribute(kivCode("Mini"), 0L);
    SetAttribute(kivCode("ReDr"), 1L);
}

void ChannelMoodWindow::OnOpen()
{
    WindowTexts::Localize(*this);
    UiWindowPosition::Load(kPlaceSetting, this);
    Vokeri::IClient* engine = ClientEngineProvider::EngineOf(*this);
    if (!engine)
        return;
    std::string folder;
    engine->ReadSystemTemporaryFolder(folder);
    temporaryFolder.FromSystemPath(folder.c_str());
    LoadComboBox();
    // Keeps the layout's own images before ShowChannel loads the channel's pictures over them;
    // OnHit_CleanupAll puts them back.
    for (Picture& picture : pictures)
        picture.layoutImage = GetItemNamed(picture.item)->GetAttributeImage(kImage);
    clearAll = false;
    Vokeri::ChannelInfo info;
    if (engine->ReadChannelInfo(info))
        ReadRecord(*engine, info);
    // A first snapshot, so that there is something to compare with even if no channel could be
    // read. The service's answer replaces it.
    opened = ReadItems();
}

// The cached channel record may lack texts the service holds (the web address is not
// kept between runs): the service's own record, when readable, is shown. Until it has
// answered the fields stay empty and off, and what the window shows is what it compares
// against at saving.
void ChannelMoodWindow::ReadRecord(Vokeri::IClient& engine, const Vokeri::ChannelInfo& info)
{
    struct Read
    {
        bool ok = false;
        Vokeri::AdministrationSettings settings;
    };
    // Outlives this method and is shared by the thread, which fills it, and the answer, which
    // reads it.
    auto read = std::make_shared<Read>();
    serviceCall.Start(
        *this, engine,
        [read](Vokeri::IClient& client) {
            std::string message;
            read->ok = client.ReadAdministration(read->settings, message);
        },
        [this, read, shown = info]() mutable {
            // If the reading failed, the cached channel information is shown unchanged. The answer
            // works on its own copy of it, since the caller's is gone by then.
            if (read->ok)
                TakeServiceTexts(read->settings, shown);
            ShowChannel(shown);
            // Taken again from the filled items; otherwise each text just loaded would count as an
            // edit of the user. Reading the items, not the record, means that both snapshots pass
            // through the same controls.
            opened = ReadItems();
            AbleItems();
        });
    // The call now waits, so this turns the fields and Save off; the answer turns them on again.
    AbleItems();
}

void ChannelMoodWindow::AbleItems()
{
    for (unsigned long name : kWaitingItems)
        SetItemNameActive(name, !serviceCall.Pending());
}

void ChannelMoodWindow::ShowChannel(const Vokeri::ChannelInfo& info)
{
    for (const Picture& picture : pictures)
    {
        // The picture's kind is its index among the channel's images. With no cached file the item
        // keeps the image it has.
        const std::string& cached = info.images[picture.kind].path;
        if (!cached.empty())
            UiWindowPictures::Load(kivPath().FromSystemPath(cached.c_str()), nullptr, nullptr,
                                   GetItemNamed(picture.item));
    }
    SetItemNameText(kivCode("desc"), info.description.c_str());
    SetItemNameText(kivCode("des2"), info.descriptionDesktop.c_str());
    SetItemNameText(kivCode("des3"), info.details.c_str());
    SetItemNameText(kivCode("wurl"), info.web.c_str());
    SetItemNameValue(kCategory, info.cy);
    SetItemNameValue(kLanguage, info.lang);
    SetItemNameValue(kHideNumber, info.hidenumberonplates ? 1 : 0);
}

void ChannelMoodWindow::TakeServiceTexts(const Vokeri::AdministrationSettings& settings, Vokeri::ChannelInfo& info)
{
    // Replaces just what the service's record holds; the number and the cached picture paths stay
    // as the engine gave them.
    info.description = settings.Description;
    info.descriptionDesktop = settings.DescriptionDesktop;
    info.details = settings.details;
    info.web = settings.Web;
    info.cy = settings.cy;
    info.lang = settings.lang;
    info.hidenumberonplates = settings.HideNumberOnPlates;
}

void ChannelMoodWindow::OnClose()
{
    UiWindowPosition::Save(kPlaceSetting, this);
    // Deletes the chosen pictures that were not saved. Those handed to an upload are no longer
    // listed here, so they are left to UploadPictures.
    RemovePictureFiles();
}

void ChannelMoodWindow::Destroy()
{
    // The answer uses this window, so it is dropped before the window goes.
    serviceCall.Drop();
    kivWindow::Destroy();
}

void ChannelMoodWindow::OnHitName(unsigned long name)
{
    if (name == kivCode("Canc"))
        Destroy();
    else if (name == kSave)
        OnHit_Save();
    else if (name == kivCode("clea"))
        OnHit_CleanupAll();
    else if (Picture* picture = PictureOfButton(name))
        UiWindowPictures::Browse(&temporaryFolder, &picture->file, GetItemNamed(picture->item));
    else
        kivUbo::OnHitName(name);
}

ChannelMoodWindow::Picture* ChannelMoodWindow::PictureOfButton(unsigned long button)
{
    // Button i belongs to pictures[i], so this order has to match the order of `pictures`.
    const unsigned long buttons[] = {kivCode("sedk"), kivCode("seip"), kivCode("seic")};
    for (size_t i = 0; i < 3; ++i)
        if (buttons[i] == button)
            return &pictures[i];
    return nullptr;
}

void ChannelMoodWindow::OnDropDocument(kivPath& path, kivPoint& point)
{
    // The first picture item that accepts the document at that point takes it; the rest are not
    // asked.
    for (Picture& picture : pictures)
        if (UiWindowPictures::Drop(path, point, &temporaryFolder, &picture.file, GetItemNamed(picture.item)))
            return;
}

void ChannelMoodWindow::LoadComboBox()
{
    // One list serves both boxes in turn, because LoadCodes empties it before filling it.
    kivTextsList list;
    LoadCategory(list);
    GetItemNamed(kCategory)->SetAttributeObject(kivCode("cont"), &list);
    SetItemNameValue(kCategory, 0);
    LoadLanguage(list);
    GetItemNamed(kLanguage)->SetAttributeObject(kivCode("cont"), &list);
    SetItemNameValue(kLanguage, 0);
}

void ChannelMoodWindow::LoadCategory(kivTextsList& list)
{
    LoadCodes(list, cCategoryCodes);
}

void ChannelMoodWindow::LoadLanguage(kivTextsList& list)
{
    LoadCodes(list, cLanguageCodes);
}

void ChannelMoodWindow::LoadCodes(kivTextsList& list, const CodeEntry* table)
{
    list.CleanAll();
    // Stops on the code, not on the text, so the null text of the last row is not used.
    for (const CodeEntry* entry = table; entry->code != kListEnd; ++entry)
        list.Add(WindowTexts::MarkedText(*this, entry->text).c_str());
}

void ChannelMoodWindow::OnHit_CleanupAll()
{
    // Only noted here: nothing reaches the service before Save. From now on TakeUploads lists each
    // picture, with an empty path where no new file was chosen after the clearing.
    clearAll = true;
    RemovePictureFiles();
    for (const Picture& picture : pictures)
    {
        kivUbo* item = GetItemNamed(picture.item);
        item->SetAttributeImage(kImage, picture.layoutImage);
        item->Invalidate();
    }
}

void ChannelMoodWindow::RemovePictureFiles()
{
    for (Picture& picture : pictures)
    {
        if (!picture.file.IsEmpty())
            picture.file.Remove();
        // The path is forgotten along with the file, so a later call does not try to remove it
        // again and the picture no longer counts as chosen.
        picture.file = kivPath();
    }
}

ChannelMoodWindow::Presentation ChannelMoodWindow::ReadItems()
{
    // Used for the state at opening and the state at saving, so a new field must be added here, in
    // the comparison and in ApplyChanges.
    Presentation shown;
    shown.description = ItemText(*this, kivCode("desc"));
    shown.desktopDescription = ItemText(*this, kivCode("des2"));
    shown.details = ItemText(*this, kivCode("des3"));
    shown.web = ItemText(*this, kivCode("wurl"));
    shown.category = GetItemNameValue(kCategory);
    shown.language = GetItemNameValue(kLanguage);
    shown.hideNumber = GetItemNameValue(kHideNumber) != 0;
    return shown;
}

bool ChannelMoodWindow::Presentation::operator==(const Presentation& other) const
{
    // Pictures are not part of the comparison; OnHit_Save judges them by whether there are
    // uploads.
    return web.IsEqual(other.web) && description.IsEqual(other.description) &&
           desktopDescription.IsEqual(other.desktopDescription) && details.IsEqual(other.details) &&
           hideNumber == other.hideNumber && category == other.category && language == other.language;
}

// The pictures and the texts go to the service off the UI thread; the channel is set
// anew on the UI thread once they are there.
void ChannelMoodWindow::OnHit_Save()
{
    Vokeri::IClient* engine = ClientEngineProvider::EngineOf(*this);
    if (!engine || serviceCall.Pending())
        return;
    Vokeri::ChannelInfo info;
    // With no channel to save to, the window closes and nothing is sent.
    if (!engine->ReadChannelInfo(info))
    {
        Destroy();
        return;
    }
    struct Save
    {
        // All that the thread needs, copied from the window beforehand, so the thread does not
        // touch window members or items.
        std::vector<Upload> uploads;
        Presentation opened, shown;
        // Starts as true because StoreTexts is skipped when no text or setting changed; a save of
        // pictures alone then counts as stored and closes the window.
        bool stored = true;
        std::string message;
    };
    auto save = std::make_shared<Save>();
    save->uploads = TakeUploads();
    save->opened = opened;
    save->shown = ReadItems();
    // Worked out before the call starts. It leaves the channel alone after an untouched Save, and
    // it does not depend on the texts being accepted, since pictures are sent before them.
    const bool changed = !save->uploads.empty() || !(save->shown == opened);
    serviceCall.Start(
        *this, *engine,
        [save](Vokeri::IClient& client) {
            UploadPictures(client, save->uploads);
            if (!(save->shown == save->opened))
                save->stored = StoreTexts(client, save->opened, save->shown, save->message);
        },
        [this, engine, save, changed, number = info.number] {
            AbleItems();
            // Uses the number read when Save was hit, and comes before Destroy because the window
            // may be gone afterwards.
            if (changed)
                engine->SetChannel(number);
            // After a refusal the window stays open and `opened` is unchanged, so the next Save
            // finds the same text edits again.
            if (save->stored)
                Destroy();
            else
                ShowError(save->message);
        });
    AbleItems();
}

std::vector<ChannelMoodWindow::Upload> ChannelMoodWindow::TakeUploads()
{
    std::vector<Upload> uploads;
    for (Picture& picture : pictures)
    {
        // Without a clearing, only pictures with a new file are sent. After one, each picture is
        // listed: a newly chosen one with its path, the others with an empty path.
        if (!clearAll && picture.file.IsEmpty())
            continue;
        uploads.push_back({picture.kind, picture.file.IsEmpty() ? std::string() : picture.file.SystemPath()});
        // Hands the file over to the upload. If the path stayed here, closing the window could
        // delete the file before it was sent.
        picture.file = kivPath();
    }
    return uploads;
}

void ChannelMoodWindow::UploadPictures(Vokeri::IClient& engine, const std::vector<Upload>& uploads)
{
    for (Upload upload : uploads)
    {
        engine.SendImageForChannel(upload.kind, upload.path);
        // The temporary file has served its purpose once sent; an empty path names no file to
        // remove.
        if (!upload.path.empty())
            std::remove(upload.path.c_str());
    }
}

bool ChannelMoodWindow::StoreTexts(Vokeri::IClient& engine, const Presentation& opened, const Presentation& shown,
                                   std::string& message)
{
    // Reads the record afresh and changes it, instead of writing back the one shown, so unedited
    // fields keep what the service holds now. If the reading fails nothing is written, and the
    // message tells why.
    Vokeri::AdministrationSettings settings;
    if (!engine.ReadAdministration(settings, message))
        return false;
    ApplyChanges(opened, shown, settings);
    return engine.WriteAdministration(settings, message);
}

// Only what the user changed since opening goes into the record: a field the window
// could not read from the service keeps the service's value instead of an empty one.
void ChannelMoodWindow::ApplyChanges(const Presentation& opened, const Presentation& shown,
                                     Vokeri::AdministrationSettings& settings)
{
    // Copies a text only if it differs from the opening state. If the user changed just the web
    // address, settings.Web is set and the other texts stay as the service gave them. A text the
    // user emptied differs too, so it is stored as empty.
    const auto text = [](const kivText& now, const kivText& before, std::string& field) {
        if (!now.IsEqual(before))
            field = now.c_text();
    };
    text(shown.web, opened.web, settings.Web);
    text(shown.description, opened.description, settings.Description);
    text(shown.desktopDescription, opened.desktopDescription, settings.DescriptionDesktop);
    text(shown.details, opened.details, settings.details);
    if (shown.hideNumber != opened.hideNumber)
        settings.HideNumberOnPlates = shown.hideNumber;
    if (shown.category != opened.category)
        settings.cy = static_cast<int>(shown.category);
    if (shown.language != opened.language)
        settings.lang = static_cast<int>(shown.language);
}

void ChannelMoodWindow::ShowError(const std::string& message)
{
    kivText text;
    // The message goes in as an argument and not as the format, so a percent sign in it is shown
    // as it is.
    text.SetStdFormat("Error: %s", message.c_str());
    UserDialogWindow::CreateAndPopulate(this, text.c_text(), "Ok", nullptr, 0, 0);
}
}
