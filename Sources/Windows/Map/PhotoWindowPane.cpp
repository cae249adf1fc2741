/*
 * Shows one photo of a growing list and posts dropped pictures to the channel. A drop first passes
 * the service check, then AddDocumentFromPath frames the picture, saves a copy and makes it
 * current, and last the path of that copy goes to the engine. Opening, paging and adding set
 * `current` and end in Refresh, which brings the counter, the hint and the image in line with the
 * list.
 */
#include "Windows/Map/PhotoWindowPane.h"

#include "Application/ClientEngineProvider.h"
#include "Services/ExtendedBitmap.h"
#include "IClient.h"
#include "Services/UiWindowPictures.h"
#include "Windows/Dialogs/UserDialogWindow.h"
#include "Windows/WindowTexts.h"
#include "kivPath.h"
#include "kivRect.h"
#include "kivWindow.h"

#include <memory>
#include <string>

namespace VokeriApplication
{
namespace
{
// The item that shows the photo; its size is also the frame new pictures are cut to.
constexpr unsigned long kPhoto = kivCode("phim");
constexpr int kPictureService = 1;

// The part of the source of the frame's shape: its left part at full height when the
// source is wider, else its top part at full width.
kivRect CropArea(const kivPoint& source, const kivPoint& frame)
{
    // The ratio is width over height. For a square 400 x 400 frame (ratio 1), a 1600 x 900 source
    // is wider and gives 900 x 900 from its left, while a 600 x 900 source gives 600 x 600 from
    // its top.
    const float sourceRatio = kivRect(0, 0, source.h, source.v).GetRatio();
    const float frameRatio = kivRect(0, 0, frame.h, frame.v).GetRatio();
    if (sourceRatio > frameRatio)
        return kivRect(0, 0, static_cast<int32_t>(frameRatio * source.v), source.v);
    return kivRect(0, 0, source.h, static_cast<int32_t>(source.h / frameRatio));
}

// The picture of the file cropped to the frame and scaled to its size on black; null
// when the file is no picture or the frame is empty.
std::unique_ptr<ExtendedBitmap> FramedPicture(const kivPath& path, const kivPoint& frame)
{
    kivBitmap source;
    // The sizes are checked before CropArea, which divides by the ratios and so needs sides above
    // zero. An empty frame ends here before the file is read.
    if (frame.h <= 0 || frame.v <= 0 || !source.Load(&path, nullptr) || source.GetSize().h <= 0 ||
        source.GetSize().v <= 0)
        return nullptr;
    auto picture = std::make_unique<ExtendedBitmap>();
    if (!picture->CreateBitmap(frame.h, frame.v, false))
        return nullptr;
    picture->DrawFill(kivColor(0, 0, 0, 255), nullptr);
    const kivRect area = CropArea(source.GetSize(), frame);
    picture->CopyArea(&source, &area, nullptr);
    return picture;
}
}

PhotoWindowPane::~PhotoWindowPane() = default;

void PhotoWindowPane::OnOpen()
{
    kivUiBitmapViewContainer::OnOpen();
    current = 0;
    Refresh();
}

void PhotoWindowPane::OnHitName(unsigned long name)
{
    if (name == kivCode("next"))
        OnHitName_Next();
    else if (name == kivCode("prev"))
        OnHitName_Prev();
    else
        kivUiBitmapViewContainer::OnHitName(name);
}

// Stops at the last photo without wrapping. With no photos the limit is -1, so nothing moves.
void PhotoWindowPane::OnHitName_Next()
{
    if (current >= static_cast<int>(photos.size()) - 1)
        return;
    ++current;
    Refresh();
}

void PhotoWindowPane::OnHitName_Prev()
{
    if (current < 1)
        return;
    --current;
    Refresh();
}

void PhotoWindowPane::AddDocumentFromPath(kivPath& path, kivPath* outPath)
{
    kivUbo* photo = GetItemNamed(kPhoto);
    std::unique_ptr<ExtendedBitmap> picture = FramedPicture(path, photo->GetSize());
    if (picture)
    {
        // Without an engine there is no temporary folder to ask for: the photo is still shown, but
        // `outPath` stays empty.
        Vokeri::IClient* engine = ClientEngineProvider::EngineOf(*this);
        if (outPath && engine)
        {
            std::string folderText;
            engine->ReadSystemTemporaryFolder(folderText);
            kivPath folder;
            folder.FromSystemPath(folderText.c_str());
            kivPath saved;
            if (UiWindowPictures::SaveNewCopy(*picture, folder, saved))
                *outPath = saved;
        }
        photos.push_back(picture.release());
    }
    // Also runs when the file added nothing: the view then jumps to the newest photo, or `current`
    // becomes -1 on an empty list, which Refresh never uses as an index.
    current = static_cast<int>(photos.size()) - 1;
    Refresh();
}

void PhotoWindowPane::OnDropDocument(kivPath& path, kivPoint&)
{
    Vokeri::IClient* engine = ClientEngineProvider::EngineOf(*this);
    if (!engine)
        return;
    // Asked before the picture is added, so a refused drop leaves the list and the view as they
    // were.
    if (!engine->IsServiceEnabled(kPictureService))
    {
        RefuseDrop();
        return;
    }
    kivPath out;
    AddDocumentFromPath(path, &out);
    // Empty when the file was no picture, and also when the copy could not be saved; in the second
    // case the photo is shown here but not posted.
    if (out.IsEmpty())
        return;
    std::string posted = out.SystemPath();
    engine->PostChannelPhoto(posted);
}

void PhotoWindowPane::Refresh()
{
    const int count = static_cast<int>(photos.size());
    // How photos are added is said until the first one is there.
    SetItemNameVisible(kivCode("hint"), count == 0);
    if (count == 0)
    {
        SetItemNameText(kivCode("cntr"), "0");
        return;
    }
    // `current` counts from 0 and the text from 1: the first of three photos reads "1 / 3".
    SetItemNameTextFormat(kivCode("cntr"), "%d / %d", current + 1, count);
    kivUbo* photo = GetItemNamed(kPhoto);
    photo->SetAttributeImage(kivCode("irOf"), photos[current]);
    photo->Invalidate();
}

kivWindow* PhotoWindowPane::OwnWindow()
{
    // Climbs from the pane's parent to the nearest window; null when no ancestor is one.
    for (kivUbo* level = GetParent(); level; level = level->GetParent())
        if (auto* window = dynamic_cast<kivWindow*>(level))
            return window;
    return nullptr;
}

void PhotoWindowPane::RefuseDrop()
{
    std::string contact;
    if (Vokeri::IClient* engine = ClientEngineProvider::EngineOf(*this))
        engine->ReadSetting(kContactSetting, contact);
    std::string text = WindowTexts::Text(*this, kServiceOffPhrase);
    text += "\r";
    text += contact.empty() ? kDefaultContact : contact;
    UserDialogWindow::CreateAndPopulate(OwnWindow(), text.c_str(), "Ok", nullptr, 0, 0);
}
}
