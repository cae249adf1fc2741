// The sound windows' layouts against their classes: every item a window names is in its
// layout, made as the kind of control the window uses it as, and every text a layout
// shows for translation is in the English text database's source.
#include "Windows/Media/MediaWindowFixture.h"
#include "Windows/Media/AutoTalkWindow.h"
#include "Windows/Media/PlayerWindow.h"
#include "Windows/Media/RecorderWindow.h"
#include "Windows/Media/SpectrumWindow.h"
#include "Windows/Media/TimedPlayerWindow.h"
#include "kivUiBitmapButton.h"
#include "kivUiBitmapCheckBox.h"
#include "kivUiBitmapLevMeter.h"
#include "kivUiBitmapScroll.h"
#include "kivUiBitmapText.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>

using namespace mediatest;

namespace
{
// The kinds of control a row can ask for; IsControl ties each to the widget class that has to
// stand behind it.
enum class Control
{
    Button,
    Box,
    Slider,
    Text,
    Level,
    Field, // a native edit field: a plain item here
};

struct Row
{
    const char* item;
    Control control;
};

// Tells by dynamic_cast whether the item is of the class for that control, so a class derived from
// it passes as well. A null item gives false for every kind, which lets Check pass on a lookup
// that found nothing. Field can only ask that the item exists, since a plain item has no class of
// its own to test.
bool IsControl(kivUbo* item, Control control)
{
    switch (control)
    {
    case Control::Button:
        return dynamic_cast<kivUiBitmapButton*>(item) != nullptr;
    case Control::Box:
        return dynamic_cast<kivUiBitmapCheckBox*>(item) != nullptr;
    case Control::Slider:
        return dynamic_cast<kivUiBitmapScroll*>(item) != nullptr;
    case Control::Text:
        return dynamic_cast<kivUiBitmapText*>(item) != nullptr;
    case Control::Level:
        return dynamic_cast<kivUiBitmapLevMeter*>(item) != nullptr;
    case Control::Field:
        return item != nullptr;
    }
    // Reached only with a value outside the enumerators; a new enumerator without a case would end
    // here and fail its rows.
    return false;
}

class MediaLayoutsTest : public WindowFixture
{
protected:
    // Opens the window from its layout and looks up each row's item in it. The checks are EXPECTs,
    // so one run reports every wrong row of a window; an item that is missing fails both of them,
    // one of the wrong kind only the second.
    template <typename Window>
    void Check(const char* code, const std::vector<Row>& rows)
    {
        kivWindow* window = Open<Window>(code);
        for (const Row& row : rows)
        {
            kivUbo* item = window->FindItemNamed(Code(row.item));
            EXPECT_NE(item, nullptr) << code << " " << row.item;
            EXPECT_TRUE(IsControl(item, row.control)) << code << " " << row.item;
        }
    }
};

// The set of texts the database has an entry for: the part of each line before the first " = ", so
// a line "Stop = Halt" would give "Stop". A line without the separator goes in whole, because
// substr then takes everything. If the file cannot be opened the set is empty and every lookup in
// it fails.
std::set<std::string> EnglishPhrases()
{
    std::ifstream in(std::string(VOKERI_RESOURCES_SOURCE) + "/localization/english.txt");
    std::set<std::string> phrases;
    for (std::string line; std::getline(in, line);)
        phrases.insert(line.substr(0, line.find(" = ")));
    return phrases;
}
}

TEST_F(MediaLayoutsTest, EveryWindowFindsItsItemsAsTheControlsItUses)
{
    using C = Control;
    Check<VokeriApplication::PlayerWindow>("aupl", {{"bCho", C::Button},
                                                    {"bPly", C::Button},
                                                    {"bStp", C::Button},
                                                    {"bRew", C::Button},
                                                    {"scro", C::Slider},
                                                    {"send", C::Slider},
                                                    {"thru", C::Slider},
                                                    {"micl", C::Slider},
                                                    {"tako", C::Box},
                                                    {"txsw", C::Box},
                                                    {"loop", C::Box},
                                                    {"titn", C::Text},
                                                    {"time", C::Text}});
    Check<VokeriApplication::TimedPlayerWindow>(
        "plut", {{"edmi", C::Field}, {"peop", C::Field}, {"tile", C::Text}, {"bPly", C::Button}, {"bStp", C::Button}});
    Check<VokeriApplication::RecorderWindow>(
        "aure", {{"bCho", C::Button}, {"bRec", C::Button}, {"bStp", C::Button}, {"titn", C::Text}, {"time", C::Text}});
    Check<VokeriApplication::AutoTalkWindow>("autk", {{"ison", C::Box},
                                                      {"actr", C::Slider},
                                                      {"acti", C::Slider},
                                                      {"detr", C::Slider},
                                                      {"deti", C::Slider},
                                                      {"lvin", C::Level}});
    // As a Field, spec is checked for presence only, not for its class.
    Check<VokeriApplication::SpectrumWindow>("spct", {{"spec", C::Field}});
}

TEST_F(MediaLayoutsTest, TheSlidersRunFromZeroToAThousand)
{
    const std::pair<kivWindow*, const char*> sliders[] = {
        {Open<VokeriApplication::PlayerWindow>("aupl"), "send"},
        {Open<VokeriApplication::AutoTalkWindow>("autk"), "actr"},
    };
    for (const auto& [window, slider] : sliders)
    {
        // Values beyond both ends are set and read back: 5000 has to come back as 1000 and -5 as
        // 0, so the slider itself holds the range.
        window->SetItemNameValue(Code(slider), 5000);
        EXPECT_EQ(Value(window, slider), 1000) << slider;
        window->SetItemNameValue(Code(slider), -5);
        EXPECT_EQ(Value(window, slider), 0) << slider;
    }
}

// A plain TEST without the fixture, since it reads only the source files and opens no window.
TEST(MediaLayouts, EveryTextToTranslateIsInTheEnglishDatabase)
{
    const std::set<std::string> phrases = EnglishPhrases();
    // Captures the text between a "]" and the next "[", so "]Stop[" gives "Stop". The text may not
    // contain "<", which keeps a match from running across a tag, and it needs at least one
    // character, so "][" gives nothing.
    const std::regex key("\\]([^\\[<]+)\\[");
    for (const char* code : {"aupl", "plut", "aure", "autk", "spct"})
    {
        std::ifstream in(std::string(VOKERI_RESOURCES_SOURCE) + "/Vokeri.frs/layouts/" + code + ".xml");
        const std::string layout((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // A layout that could not be read is an empty string with no matches, and without this
        // check it would pass unnoticed.
        ASSERT_FALSE(layout.empty()) << code;
        for (auto it = std::sregex_iterator(layout.begin(), layout.end(), key); it != std::sregex_iterator(); ++it)
            EXPECT_EQ(phrases.count((*it)[1]), 1u) << code << ": " << (*it)[1];
    }
    // These texts are looked up from this list and not from the scan of the layouts. They have to
    // equal the database's entries to the character, full stops included.
    for (const char* spoken : {"Cannot load. Use a WAV, AIFF, FLAC, Ogg Vorbis, Opus or MP3 sound file.",
                               "Time to event:", "The interval must be more than 0."})
        EXPECT_EQ(phrases.count(spoken), 1u) << spoken;
}

TEST_F(MediaLayoutsTest, TheWindowsAskForTheirNativeWindowsLook)
{
    const struct
    {
        kivWindow* window;
        // Pairs of attribute code and expected text; an attribute that is not listed for a window
        // is not checked.
        std::vector<std::pair<const char*, const char*>> attributes;
    } cases[] = {
        {Open<VokeriApplication::PlayerWindow>("aupl"), {{"Mini", "0"}, {"ReDr", "1"}}},
        {Open<VokeriApplication::TimedPlayerWindow>("plut"), {{"Mini", "0"}, {"ReDr", "1"}}},
        {Open<VokeriApplication::RecorderWindow>("aure"), {{"Mini", "0"}, {"ReDr", "1"}}},
        {Open<VokeriApplication::AutoTalkWindow>("autk"), {{"Mini", "0"}}},
        {Open<VokeriApplication::SpectrumWindow>("spct"), {{"Mini", "0"}, {"RszX", "0"}, {"RszY", "0"}, {"noBk", "1"}}},
    };
    for (const auto& test : cases)
    {
        // Called directly, as the windows are headless here, and before the attributes are read.
        test.window->OnCreatePrepare();
        for (const auto& [code, value] : test.attributes)
        {
            // A fresh text for each attribute, so that a failed lookup cannot pass with the value
            // of the one before.
            kivText shown;
            EXPECT_TRUE(test.window->GetAttribute(Code(code), shown)) << CodeText(test.window->GetSignature()) << code;
            EXPECT_STREQ(shown.c_text(), value) << CodeText(test.window->GetSignature()) << " " << code;
        }
    }
}
