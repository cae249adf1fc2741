// The skin's layouts against what the client looks up in them: every item the main
// panel, its widgets and the compact window name, made as the class the panel makes
// for it, and every image a layout names drawn from an SVG source.
#include "Widgets/ClientWidgetsFixture.h"
#include "Widgets/UiFrequencyDisplay2.h"
#include "Widgets/UiStatusBlinkerAutoOff.h"
#include "kivTextFile.h"
#include "Widgets/vokeDisplayBarMeter2.h"
#include "Widgets/vokeDisplayBarMeter3.h"
#include "Widgets/vokePresetButtonGroup.h"
#include "Widgets/vokeUiTalkButton.h"
#include "Widgets/vokeUnclickableImage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

using namespace clienttest;

namespace
{
// The build has to define this macro as the path of the resources' sources; the tests read the
// layouts straight from there.
const std::filesystem::path kResources = VOKERI_RESOURCES_SOURCE;
// Built from kResources, so it has to stay below it: constants of one source file are initialised
// in the order they are written.
const std::filesystem::path kLayouts = kResources / "Vokeri.frs" / "layouts";

// A file that cannot be opened gives an empty string and no error, so a missing layout shows up as
// a failed search in the tests below.
std::string ReadFile(const std::filesystem::path& file)
{
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The image names of a layout's attribute values.
std::set<std::string> ImagesNamed(const std::string& layout)
{
    // A set, so an image that one layout uses several times comes back once.
    std::set<std::string> names;
    // The group stops at the next tag and leaves out the extension: <value>talk.png</value> gives
    // "talk".
    const std::regex image("<value>([^<]+)\\.png</value>");
    // The iterator refers to the text and the pattern without copying them, so both have to
    // outlive the loop; that is why the pattern is a named local and not a temporary.
    for (auto it = std::sregex_iterator(layout.begin(), layout.end(), image); it != std::sregex_iterator(); ++it)
        names.insert((*it)[1]);
    return names;
}

// The skin's layouts with a stand-in picture for every image, so that the tree can be
// built without the rendering step.
class SkinTest : public ClientWidgetsFixture
{
protected:
    void SetUp() override
    {
        // Comes first because it makes the application and the surface on which BuildPanel places
        // the panel.
        ClientWidgetsFixture::SetUp();
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(kLayouts))
        {
            const std::string layout = ReadFile(entry.path());
            files["layouts/" + entry.path().filename().string()] = layout;
            // An image that two layouts name lands on the same key and is simply written again.
            // The picture's size does not matter to these tests, which look at items and classes
            // and not at what is drawn.
            for (const std::string& image : ImagesNamed(layout))
                files["images/" + image + ".png"] = bitmaptest::Solid(4, 4, 0x808080FF);
        }
        // BuildPanel always loads "panel.xml", so the main pane's layout is offered a second time
        // under that name. Should mainpane.xml be gone, the lookup makes an empty entry, and the
        // panel is built from an empty layout.
        files["layouts/panel.xml"] = files["layouts/mainpane.xml"];
        BuildPanel(files, 340, 620);
    }
};
}

TEST_F(SkinTest, TheMainPanelHoldsEveryItemTheClientNames)
{
    // These are checked for presence alone, whatever their class; the table further down checks
    // the class as well.
    const char* const items[] = {"pttT", "inpV", "outV", "sele", "mus0", "atko", "thru", "infc", "tilo",
                                 "tico", "inf0", "paDS", "nodi", "mute", "enta", "enli", "last", "titl",
                                 "inft", "chds", "yeli", "peop", "onai", "heim", "chic", "usic", "pein",
                                 "talh", "hold", "fiin", "fidc", "scin", "scdc", "smi0", "smi1", "smi2",
                                 "smi3", "smi4", "smi5", "smi6", "smi7", "gope", "goch", "chat", "fsli"};
    for (const char* name : items)
        EXPECT_NE(panel->FindItemNamed(widgettest::Code(name)), nullptr) << name;
    // The casts run while the table is filled. A missing item is null and casts to null, so it
    // counts as not made, just like an item of the wrong class. A class derived from the one named
    // passes too.
    const struct
    {
        const char* name;
        bool made;
    } widgets[] = {
        {"meti", dynamic_cast<vokeDisplayBarMeter*>(panel->FindItemNamed(kivCode("meti"))) != nullptr},
        {"meto", dynamic_cast<vokeDisplayBarMeter*>(panel->FindItemNamed(kivCode("meto"))) != nullptr},
        {"metb", dynamic_cast<vokeDisplayBarMeter2*>(panel->FindItemNamed(kivCode("metb"))) != nullptr},
        {"sign", dynamic_cast<vokeDisplayBarMeter3*>(panel->FindItemNamed(kivCode("sign"))) != nullptr},
        {"talk", dynamic_cast<vokeUiTalkButton*>(panel->FindItemNamed(kivCode("talk"))) != nullptr},
        {"disp",
         dynamic_cast<VokeriApplication::UiFrequencyDisplay2*>(panel->FindItemNamed(kivCode("disp"))) != nullptr},
        {"erSE", dynamic_cast<UiStatusBlinkerAutoOff*>(panel->FindItemNamed(kivCode("erSE"))) != nullptr},
        {"erCE", dynamic_cast<UiStatusBlinkerAutoOff*>(panel->FindItemNamed(kivCode("erCE"))) != nullptr},
        {"noSV", dynamic_cast<UiStatusBlinker*>(panel->FindItemNamed(kivCode("noSV"))) != nullptr},
        {"noCD", dynamic_cast<UiStatusBlinker*>(panel->FindItemNamed(kivCode("noCD"))) != nullptr},
        {"noCH", dynamic_cast<UiStatusBlinker*>(panel->FindItemNamed(kivCode("noCH"))) != nullptr},
        {"stAD", dynamic_cast<UiStatusBlinker*>(panel->FindItemNamed(kivCode("stAD"))) != nullptr},
        {"stNA", dynamic_cast<UiStatusBlinker*>(panel->FindItemNamed(kivCode("stNA"))) != nullptr},
        {"vtr1", dynamic_cast<vokeUnclickableImage*>(panel->FindItemNamed(kivCode("vtr1"))) != nullptr},
        {"riro", dynamic_cast<vokeUnclickableImage*>(panel->FindItemNamed(kivCode("riro"))) != nullptr},
    };
    // An expectation and not an assertion, so one run lists all the widgets that are wrong.
    for (const auto& w : widgets)
        EXPECT_TRUE(w.made) << w.name;
}

TEST_F(SkinTest, EveryPresetHasItsButtonLampsAndLabel)
{
    for (int i = 0; i < 6; ++i)
    {
        // Counts the code up from its last character: i = 0 is pre0 and i = 5 is pre5. This relies
        // on that character being the lowest part of the code.
        const unsigned long name = kivCode("pre0") + static_cast<unsigned long>(i);
        auto* group = dynamic_cast<vokePresetButtonGroup*>(panel->FindItemNamed(name));
        // Has to stop the test, since the lines below use the group.
        ASSERT_NE(group, nullptr) << i;
        // Searched inside the group and not in the panel, because the six presets use the same
        // four child names.
        for (const char* child : {"butt", "ligh", "lig0", "freq"})
            EXPECT_NE(group->FindItemNamed(widgettest::Code(child)), nullptr) << i << " " << child;
        EXPECT_FALSE(group->GetItemNamed(kivCode("freq"))->CanClick()) << "the label lets the press reach the button";
    }
}

// Works on the text of the layouts, so it proves that the names are written there, not that the
// windows can be built from them.
TEST_F(SkinTest, TheWindowsAreNamedByTheirCodesAndHoldTheirItems)
{
    const std::string main = ReadFile(kLayouts / "main.xml");
    EXPECT_NE(main.find("<name>main</name>"), std::string::npos);
    // The kind has to follow the name directly, with nothing but white space or line breaks
    // between the two tags.
    EXPECT_TRUE(std::regex_search(main, std::regex("<name>pane</name>\\s*<kind>iBco</kind>")));
    EXPECT_NE(main.find("<value>mainpane.xml</value>"), std::string::npos);
    const std::string blind = ReadFile(kLayouts / "blnd.xml");
    EXPECT_NE(blind.find("<name>blnd</name>"), std::string::npos);
    for (const char* item : {"bTal", "bLis", "bNex", "bPre", "disp"})
        EXPECT_NE(blind.find(std::string("<name>") + item + "</name>"), std::string::npos) << item;
}

// A plain test without the fixture: it needs the files alone, no application or panel.
TEST(SkinImagesTest, EveryImageALayoutNamesHasAnSvgSource)
{
    // Counts names per layout: an image named in two layouts counts twice, one repeated within a
    // layout once.
    size_t named = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kLayouts))
        for (const std::string& image : ImagesNamed(ReadFile(entry.path())))
        {
            ++named;
            // A drawing may lie in either of two places: among the resources' images or in the
            // folder of drawn faces that the build names.
            EXPECT_TRUE(std::filesystem::exists(kResources / "images" / (image + ".svg")) ||
                        std::filesystem::exists(std::filesystem::path(VOKERI_FACES_DRAWN) / (image + ".svg")))
                << entry.path().filename() << " names " << image;
        }
    // Keeps the test from passing on nothing: if the pattern no longer matched the layouts, the
    // loop would check no image and report no failure.
    EXPECT_GT(named, 40u);
}
