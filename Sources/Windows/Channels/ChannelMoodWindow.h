#pragma once
#include "Windows/EngineTask.h"
#include "kivPath.h"
#include "kivText.h"
#include "kivWindow.h"

#include <string>
#include <vector>

class kivBitmap;
class kivTextsList;

namespace Vokeri
{
class IClient;
struct ChannelInfo;
struct AdministrationSettings;
}

namespace VokeriApplication
{
// The administrator's editor 'chmo' of how the current channel presents itself: texts,
// category, language, the hide-number flag and three pictures. The texts shown are the
// service's administration record (the cached channel record when that cannot be read);
// saving writes into that record only the fields the user changed, pictures are
// uploaded one by one; a failed read or write
// of the record is shown and keeps the window open with the user's edits. The record's
// reading at opening and the save wait for the service off the UI thread, with the
// texts, boxes and Save off meanwhile. JPEG copies of chosen pictures never outlive the
// window, but for those a save that still runs uploads and then deletes. UI thread only.
class ChannelMoodWindow : public kivWindow
{
public:
    static constexpr char kPlaceSetting[] = "ui.windowposition.ChannelMood";
    static constexpr int kListEnd = 99;

    struct CodeEntry
    {
        const char* text; // a phrase of the text database
        int code;         // its position; kListEnd closes the table
    };
    static const CodeEntry cCategoryCodes[];
    static const CodeEntry cLanguageCodes[];

    ~ChannelMoodWindow() override;

    void OnCreatePrepare() override;
    void OnOpen() override;
    void OnClose() override;
    // Drops the answer of a call that still waits.
    void Destroy() override;
    void OnHitName(unsigned long name) override;
    void OnDropDocument(kivPath& path, kivPoint& point) override;

    void LoadComboBox();
    void LoadCategory(kivTextsList& list);
    void LoadLanguage(kivTextsList& list);
    void OnHit_Save();
    void OnHit_CleanupAll();

    // The record's reading or the save that waits for the service.
    const EngineTask& ServiceCall() const { return serviceCall; }

private:
    // One of the channel's pictures: its item, its upload kind, the JPEG copy the user
    // chose (empty when none) and the image the layout showed.
    struct Picture
    {
        unsigned long item;
        int kind;
        kivPath file;
        kivBitmap* layoutImage = nullptr; // borrowed from the resources
    };
    // What the window edits of the channel's record.
    struct Presentation
    {
        kivText description, desktopDescription, details, web;
        long category = 0, language = 0;
        bool hideNumber = false;
        bool operator==(const Presentation& other) const;
    };
    // A picture to send: its upload kind and its copy (empty: remove the channel's).
    struct Upload
    {
        int kind;
        std::string path;
    };

    void LoadCodes(kivTextsList& list, const CodeEntry* table);
    void ReadRecord(Vokeri::IClient& engine, const Vokeri::ChannelInfo& info);
    void ShowChannel(const Vokeri::ChannelInfo& info);
    void AbleItems();
    Presentation ReadItems();
    static void TakeServiceTexts(const Vokeri::AdministrationSettings& settings, Vokeri::ChannelInfo& info);
    static void ApplyChanges(const Presentation& opened, const Presentation& shown,
                             Vokeri::AdministrationSettings& settings);
    // The pictures to send, handed over: the window no longer holds their copies.
    std::vector<Upload> TakeUploads();
    // Any thread: sends the pictures and deletes their copies.
    static void UploadPictures(Vokeri::IClient& engine, const std::vector<Upload>& uploads);
    // Any thread: false, with the engine's message, when the record could not be read or
    // written.
    static bool StoreTexts(Vokeri::IClient& engine, const Presentation& opened, const Presentation& shown,
                           std::string& message);
    void ShowError(const std::string& message);
    void RemovePictureFiles();
    Picture* PictureOfButton(unsigned long button);

    Picture pictures[3] = {{kivCode("dkpl"), 3, {}}, {kivCode("ippl"), 0, {}}, {kivCode("icon"), 1, {}}};
    kivPath temporaryFolder;
    bool clearAll = false;
    Presentation opened; // what the window showed once it had read the channel
    EngineTask serviceCall;
};
}
