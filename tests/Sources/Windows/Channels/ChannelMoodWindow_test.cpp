/*
 * Each test opens a channel presentation window without a screen, edits its items by code and
 * compares the calls its fake engine journals with those expected. The channel is held twice, as
 * the client's own copy in engine().channel and as the service's record in
 * engine().administration, and tests make the two differ to see which one the window uses. Calls
 * to the service end later than the hit that starts them, so a test waits for the answer before it
 * looks at the journal. Closing engine().stall holds those calls back, which lets a test look at
 * the window while it waits.
 */
#include "Windows/Channels/ChannelMoodWindow.h"
#include "Windows/Dialogs/UserDialogWindow.h"

#include "Windows/WindowFixture.h"
#include "kivTextsList.h"
#include "kivUiBehave_button.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace windowtest;
using VokeriApplication::ChannelMoodWindow;
using VokeriApplication::UserDialogWindow;

namespace
{
class ChannelMoodWindowTest : public NativeControlsWindowFixture
{
protected:
    void SetUp() override
    {
        app.Register<ChannelMoodWindow>("chmo");
        app.Register<UserDialogWindow>("usdl");
        NativeControlsWindowFixture::SetUp();
        // The window's picture copies go to this folder, while the pictures a test picks lie
        // beside it, so a tmp_ file found here is the window's own.
        engine().temporaryFolder = Cache().string() + "/";
        std::filesystem::create_directories(Cache());
        Vokeri::ChannelInfo& channel = engine().channel;
        channel.number = 2305;
        channel.description = "Plain";
        channel.descriptionDesktop = "On the desktop";
        channel.details = "All about it";
        channel.web = "https://example.org";
        // The service's record of the same channel.
        Vokeri::AdministrationSettings& record = engine().administration;
        record.Description = channel.description;
        record.DescriptionDesktop = channel.descriptionDesktop;
        record.details = channel.details;
        record.Web = channel.web;
    }

    std::filesystem::path Cache() const { return std::filesystem::path(folder.Path()) / "cache"; }
    void OpenWindow()
    {
        window = Open<ChannelMoodWindow>("chmo");
        ASSERT_NE(window, nullptr);
        Answered();
        // Opening reads the record, and that ReadAdministration would otherwise stand first in the
        // calls a test compares.
        engine().Clear();
    }
    void Hit(const char* name) { window->GetItemNamed(Code(name))->OnHit(); }
    // The window's call to the service has ended and the window took its answer.
    void Answered() { AwaitTask(window->ServiceCall()); }
    // The hit only starts the save. Without the wait a test would read the journal and the
    // destroyed flag while the calls are still running.
    void Save()
    {
        Hit("Okay");
        Answered();
    }
    // A picture the user picks, outside the window's folder of copies.
    std::filesystem::path PickedPicture(const char* item)
    {
        const std::filesystem::path copy =
            std::filesystem::path(folder.Path()) / (std::string("picked_") + item + ".png");
        TempFolder::WriteFile(copy.string(), bitmaptest::Solid(8, 8, 0x336699FF));
        return copy;
    }
    void Choose(const char* item)
    {
        const std::filesystem::path copy = PickedPicture(item);
        kivPath dropped;
        dropped.FromSystemPath(copy.c_str());
        kivUbo* target = window->GetItemNamed(Code(item));
        // The drop is aimed by position, so the point lies one pixel inside the item's top left
        // corner, in global coordinates.
        kivPoint point(target->GetGloBounds().left + 1, target->GetGloBounds().top + 1);
        window->OnDropDocument(dropped, point);
    }

    // Each opening replaces the pointer. Tests still read destroyed through it after the window
    // has closed, so the object has to outlive its closing.
    Headless<ChannelMoodWindow>* window = nullptr;
};

long Entries(const kivTextsList& list)
{
    // The list is asked for index after index until one gives null: with entries 0 to 14, Get(15)
    // ends the loop and the count is 15.
    long count = 0;
    while (list.Get(static_cast<int>(count)))
        ++count;
    return count;
}
}

TEST_F(ChannelMoodWindowTest, ShowsTheRecordAndPopupsOfEveryCodeButTheEnd)
{
    OpenWindow();
    EXPECT_EQ(Text(window->GetItemNamed(kivCode("desc"))), "Plain");
    EXPECT_EQ(Text(window->GetItemNamed(kivCode("des2"))), "On the desktop");
    EXPECT_EQ(Text(window->GetItemNamed(kivCode("des3"))), "All about it");
    EXPECT_EQ(Text(window->GetItemNamed(kivCode("wurl"))), "https://example.org");
    kivTextsList list;
    window->LoadCategory(list);
    EXPECT_EQ(Entries(list), 15);
    EXPECT_EQ(std::string(list.Get(5)->c_text()), "Pubblica utilita'") << "shown through the text database";
    // The list still holds the 15 categories here. Were the languages appended, the count would be
    // 29 and index 13 a category.
    window->LoadLanguage(list);
    EXPECT_EQ(Entries(list), 14) << "the list is emptied first";
    EXPECT_EQ(std::string(list.Get(13)->c_text()), "Greco");
}

TEST_F(ChannelMoodWindowTest, SavingSendsOnlyWhatChanged)
{
    const struct
    {
        const char* what;
        std::function<void()> edit;
        std::vector<std::string> calls;
    } cases[] = {
        {"no change", [] {}, {}},
        {"only the hide-number box",
         [&] { window->SetItemNameValue(kivCode("hinu"), 1); },
         {"ReadAdministration", "WriteAdministration", "SetChannel(2305)"}},
        {"a text",
         [&] { window->SetItemNameText(kivCode("wurl"), "https://example.org/new"); },
         {"ReadAdministration", "WriteAdministration", "SetChannel(2305)"}},
        {"clear all, then save",
         [&] { Hit("clea"); },
         {"SendImageForChannel(3, )", "SendImageForChannel(0, )", "SendImageForChannel(1, )", "SetChannel(2305)"}},
    };
    // SetUp runs once for the whole table, so what one case stores is in the record the next one
    // opens with. The order matters: the box counts as changed only while the record still has it
    // off.
    for (const auto& c : cases)
    {
        engine().channel.cy = 0;
        OpenWindow();
        c.edit();
        Save();
        EXPECT_EQ(engine().calls, c.calls) << c.what;
        EXPECT_TRUE(window->destroyed) << c.what << ": the window closes";
    }
}

// The cached channel record loses its web address between runs; the service's record
// has it. Whatever the window could not read is never written back empty.
TEST_F(ChannelMoodWindowTest, SavingOneChangeKeepsTheFieldsTheWindowDidNotChange)
{
    const struct
    {
        const char* what;
        bool readableAtOpening;
        const char* shownWeb;
    } cases[] = {
        {"the service's record is shown", true, "https://example.org"},
        {"the service's record could not be read at opening", false, ""},
    };
    // Saving has to read the record again and replace just the changed fields. In the second case
    // the window shows an empty address, and writing back what it shows would wipe the one the
    // service holds.
    for (const auto& c : cases)
    {
        engine().channel.web.clear();
        engine().administration.Web = "https://example.org";
        // The first case stores true here. Left so, setting the box to 1 in the second case would
        // be no change and nothing would be written.
        engine().administration.HideNumberOnPlates = false;
        engine().administrationResult = c.readableAtOpening;
        OpenWindow();
        EXPECT_EQ(Text(window->GetItemNamed(kivCode("wurl"))), c.shownWeb) << c.what;
        // Only the read at opening may fail; the save makes its own read, which has to succeed for
        // the write to follow.
        engine().administrationResult = true;
        window->SetItemNameValue(kivCode("hinu"), 1);
        Save();
        EXPECT_EQ(engine().Count("WriteAdministration"), 1) << c.what;
        EXPECT_TRUE(engine().administration.HideNumberOnPlates) << c.what << ": the change is stored";
        EXPECT_EQ(engine().administration.Web, "https://example.org") << c.what << ": the address is kept";
        EXPECT_EQ(engine().administration.Description, "Plain") << c.what;
    }
}

TEST_F(ChannelMoodWindowTest, ChosenPicturesAreUploadedAndTheirCopiesDeleted)
{
    OpenWindow();
    Choose("icon");
    ASSERT_EQ(engine().calls, (std::vector<std::string>{})) << "choosing sends nothing";
    Save();
    ASSERT_EQ(engine().Count("SendImageForChannel(1, "), 1);
    EXPECT_EQ(engine().Count("SendImageForChannel"), 1) << "only the icon";
    EXPECT_EQ(engine().calls.back(), "SetChannel(2305)");
    // No text changed, so no read of the record comes first and the picture is call 0. Cutting the
    // prefix from "SendImageForChannel(1, P)" leaves "P)", and the substr below drops the bracket
    // to give the path P.
    const std::string sent = engine().calls[0].substr(std::string("SendImageForChannel(1, ").size());
    EXPECT_FALSE(std::filesystem::exists(sent.substr(0, sent.size() - 1))) << "the uploaded copy is deleted";
}

TEST_F(ChannelMoodWindowTest, ClosingWithoutSavingDeletesTheChosenCopies)
{
    OpenWindow();
    Choose("dkpl");
    Choose("ippl");
    std::vector<std::filesystem::path> copies;
    // The names are gathered before the window closes, since afterwards there should be nothing
    // left to list. rfind with position 0 matches only names that begin with tmp_.
    for (const auto& entry : std::filesystem::directory_iterator(Cache()))
        if (entry.path().filename().string().rfind("tmp_", 0) == 0)
            copies.push_back(entry.path());
    ASSERT_EQ(copies.size(), 2u) << "the window made its two copies";
    Hit("Canc");
    window->OnClose(); // as the native window's end does
    EXPECT_EQ(engine().Count("SendImageForChannel"), 0) << "nothing is sent";
    for (const auto& copy : copies)
        EXPECT_FALSE(std::filesystem::exists(copy)) << copy;
}

TEST_F(ChannelMoodWindowTest, AFailedReadOrWriteOfTheRecordIsShownAndKeepsTheWindow)
{
    const struct
    {
        const char* what;
        bool readWorks;
        std::vector<std::string> calls;
    } cases[] = {
        {"read fails", false, {"ReadAdministration", "SetChannel(2305)"}},
        {"write fails", true, {"ReadAdministration", "WriteAdministration", "SetChannel(2305)"}},
    };
    for (const auto& c : cases)
    {
        // The flag holds for the opening as well as the save. When the read fails, no write is
        // tried, yet SetChannel still follows, as it does after a failed write.
        engine().administrationResult = c.readWorks;
        engine().writeAdministrationResult = false;
        engine().administrationMessage = "Denied";
        OpenWindow();
        // Some field has to change, or the save would not touch the record and neither failure
        // could occur.
        window->SetItemNameText(kivCode("desc"), "Changed");
        Save();
        EXPECT_EQ(engine().calls, c.calls) << c.what;
        EXPECT_EQ(DialogText(), "Error: Denied") << c.what;
        EXPECT_FALSE(window->destroyed) << c.what << ": the edits stay for another try";
        EXPECT_EQ(engine().administration.Description, "Plain") << c.what << ": nothing was stored";
        // The failed save leaves the window open, so it is ended by hand before the next case
        // opens another.
        window->Destroy();
    }
}

TEST_F(ChannelMoodWindowTest, AnUnreadableChannelSavesNothing)
{
    engine().channelReadable = false;
    OpenWindow();
    EXPECT_EQ(Text(window->GetItemNamed(kivCode("desc"))), "") << "the layout's contents stay";
    // With a readable channel, this hit and a save send three empty pictures. Here the window
    // closes without a single call.
    Hit("clea");
    Save();
    EXPECT_TRUE(engine().calls.empty());
    EXPECT_TRUE(window->destroyed);
}

// While the service is silent the window keeps answering with the record's fields and
// Save off: at opening they stay empty until the record comes, and a save makes no
// second call and closes once answered.
TEST_F(ChannelMoodWindowTest, WaitsForTheServiceWithTheFieldsAndSaveOff)
{
    // The items, each "name+" when it reacts, "name-" when not: buttons and boxes by
    // their behaviour, fields by their own state.
    const auto activity = [this] {
        std::string states;
        for (const char* name : {"wurl", "desc", "hinu", "Okay", "Canc"})
        {
            kivUbo* item = window->GetItemNamed(Code(name));
            // Fields have no button behaviour, so the cast gives null and their own active state
            // is read instead.
            auto* button = dynamic_cast<kivUiBehave_button*>(item->GetBehaviour());
            const bool on = button ? button->IsActiveBehaviour() : item->IsActive();
            states += std::string(states.empty() ? "" : " ") + name + (on ? "+" : "-");
        }
        return states;
    };
    engine().administration.Web = "https://example.org/service";
    engine().stall.Close();
    // OpenWindow cannot be used here: it waits for the answer, which the closed stall is holding
    // back.
    window = Open<ChannelMoodWindow>("chmo");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Text(window->GetItemNamed(kivCode("wurl"))), "") << "nothing before the record comes";
    EXPECT_EQ(activity(), "wurl- desc- hinu- Okay- Canc+");
    // The picture is dropped and Save is hit before the record has come. The hit must be lost but
    // the picture kept, because the later save has to send it.
    Choose("icon");
    Hit("Okay");
    engine().stall.Open();
    Answered();
    EXPECT_EQ(Text(window->GetItemNamed(kivCode("wurl"))), "https://example.org/service");
    EXPECT_EQ(activity(), "wurl+ desc+ hinu+ Okay+ Canc+");
    EXPECT_EQ(engine().calls, (std::vector<std::string>{"ReadAdministration"})) << "no save before the record came";

    // With the opening's read removed, the four calls counted below belong to the save alone: the
    // picture, the read, the write and SetChannel.
    engine().Clear();
    window->SetItemNameValue(kivCode("hinu"), 1);
    engine().stall.Close();
    Hit("Okay");
    EXPECT_EQ(activity(), "wurl- desc- hinu- Okay- Canc+");
    // A second hit during the save must start nothing; another save would push the count past
    // four.
    Hit("Okay");
    EXPECT_FALSE(window->destroyed);
    engine().stall.Open();
    Answered();
    ASSERT_EQ(engine().calls.size(), 4u);
    EXPECT_EQ(engine().Count("SendImageForChannel(1, "), 1) << "the picture dropped during the wait";
    EXPECT_EQ(engine().calls.back(), "SetChannel(2305)");
    EXPECT_TRUE(engine().administration.HideNumberOnPlates);
    EXPECT_TRUE(window->destroyed);
    EXPECT_EQ(engine().stall.CloserWaits(), 0) << "no call waited for the service on the UI thread";
}

// A window closed while its save waits drops the answer (the channel is not set anew),
// and the picture copies it handed to the save are deleted once sent.
TEST_F(ChannelMoodWindowTest, AWindowClosedWhileSavingDropsTheAnswer)
{
    OpenWindow();
    Choose("icon");
    engine().stall.Close();
    Hit("Okay");
    // Cancel stays active during a save, so the user can leave while the service is silent.
    Hit("Canc");
    window->OnClose(); // as the native window's end does
    engine().stall.Open();
    // The wait is for the threads themselves, as the window is already closed. The clock step then
    // lets anything still pending run; without both, finding no SetChannel would prove nothing.
    VokeriApplication::EngineTask::AwaitThreads();
    app.clock.Advance(1);
    ASSERT_EQ(engine().Count("SendImageForChannel(1, "), 1);
    EXPECT_EQ(engine().Count("SetChannel"), 0);
    const std::string sent = engine().calls[0].substr(std::string("SendImageForChannel(1, ").size());
    EXPECT_FALSE(std::filesystem::exists(sent.substr(0, sent.size() - 1))) << "the uploaded copy is deleted";
}
