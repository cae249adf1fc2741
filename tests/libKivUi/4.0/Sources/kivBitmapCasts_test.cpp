#include "kivBitmapCasts.h"

#include "kivApplication.h"
#include "kivBitmap.h"
#include "kivBitmapCast.h"
#include "kivResourcePack.h"
#include "kivResources.h"
#include "kivUiDisplay.h"

#include "BitmapTestImages.h"
#include "GtkWindowTest.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include "DoubleScaleDisplay.h"

#include <filesystem>
#include <map>
#include <string>

using namespace bitmaptest;

namespace
{
// An application whose factory makes bitmaps, as the window application's does.
class BitmapApplication : public kivApplication
{
public:
    kivObject* OnNewObject(unsigned long family, unsigned long kind, unsigned long param) override
    {
        if (family == kivCode("GrUi") && kind == kivCode("iBmp"))
            return new kivBitmap;
        return kivApplication::OnNewObject(family, kind, param);
    }
};

const std::map<std::string, std::string> kImages = {
    {"kiv.frs", ""},
    {"images/knob.png", Solid(2, 2, 0x102030FF)},
    {"images/knob_alpha.png", Solid(2, 2, 0x404040FF)},
    {"images/knob@2x.png", Solid(4, 4, 0x506070FF)},
    {"images/knob@2x_alpha.png", Solid(4, 4, 0x808080FF)},
    {"images/Case@2x.png", Solid(3, 3, 0xFF0000FF)}, // not twice the size
    {"images/see-through.png", Solid(2, 2, 0x10203080)},
    {"images/Case.png", Solid(1, 1, 0xFF0000FF)},
    {"images/case.png", Solid(1, 1, 0x00FF00FF)},
    {"images/broken.png", Solid(8, 8, 0x102030FF).substr(0, 40)},
    {"images/sub/deep.jpg", Solid(4, 4, 0x808080FF, "jpeg")},
    {"outside.png", Solid(1, 1, 0x000000FF)},
};

// The same images in a resource folder and in a pack; each test runs on both.
class BitmapCastsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const auto& [name, bytes] : kImages)
        {
            std::filesystem::create_directories(std::filesystem::path(temp / ("Res.frs/" + name)).parent_path());
            TempFolder::WriteFile(temp / ("Res.frs/" + name), bytes);
        }
        kivResourcePack packer;
        ASSERT_TRUE(packer.Pack(kivPath((temp / "Res.frs").c_str()), kivPath((temp / "Res.prs").c_str())));
    }

    // Resources of the application, loaded from the folder or the pack.
    kivResources& Open(const char* kind)
    {
        resources.SetApplication(&app);
        EXPECT_TRUE(resources.Init());
        EXPECT_TRUE(resources.Load((temp / (std::string("Res.") + kind)).c_str()));
        return resources;
    }

    TempFolder temp;
    BitmapApplication app;
    kivResources resources;
};

const char* const kBackEnds[] = {"frs", "prs"};
}

TEST_F(BitmapCastsTest, ANameIsLoadedOnceAndShared)
{
    for (const char* backEnd : kBackEnds)
    {
        SCOPED_TRACE(backEnd);
        kivResources& service = Open(backEnd);
        kivBitmapCasts* casts = service.GetCasts();
        kivBitmap* first = service.GetBitmap("knob.png");
        ASSERT_NE(first, nullptr);
        service.ReleaseBitmap(first); // bitmaps stay cached
        EXPECT_EQ(service.GetBitmap(kivText("knob.png")), first);
        EXPECT_EQ(casts->GetBitmap("sub/deep.jpg"), casts->GetBitmap("sub/deep.jpg", kivResources::kImages));
        ASSERT_EQ(casts->GetCount(), 2);
        EXPECT_EQ(casts->GetCast(0)->GetUseCount(), 2);
        EXPECT_EQ(casts->GetCast(1)->GetUseCount(), 2);
        kivText name;
        EXPECT_TRUE(casts->GetNameOfBitmap(first, name));
        EXPECT_STREQ(name.c_text(), "knob.png");
        service.Exit();
        EXPECT_EQ(casts->GetCount(), 0);
    }
}

TEST_F(BitmapCastsTest, NamesDifferingInCaseAreDifferentImages)
{
    for (const char* backEnd : kBackEnds)
    {
        SCOPED_TRACE(backEnd);
        kivResources& service = Open(backEnd);
        kivBitmap* upper = service.GetBitmap("Case.png");
        kivBitmap* lower = service.GetBitmap("case.png");
        ASSERT_NE(upper, nullptr);
        ASSERT_NE(lower, nullptr);
        EXPECT_NE(upper, lower);
        EXPECT_EQ(Text(ColourAt(*upper, 0, 0)), "255,0,0,255");
        EXPECT_EQ(Text(ColourAt(*lower, 0, 0)), "0,255,0,255");
        EXPECT_EQ(service.GetCasts()->GetCount(), 2);
        service.Exit();
    }
}

TEST_F(BitmapCastsTest, TheAlphaCompanionGivesThePlane)
{
    for (const char* backEnd : kBackEnds)
    {
        SCOPED_TRACE(backEnd);
        kivResources& service = Open(backEnd);
        kivBitmap* knob = service.GetBitmap("knob.png");
        kivBitmap* seeThrough = service.GetBitmap("see-through.png");
        ASSERT_NE(knob, nullptr);
        ASSERT_NE(seeThrough, nullptr);
        EXPECT_EQ(Text(ColourAt(*knob, 1, 1)), "16,32,48,64");           // from knob_alpha.png
        EXPECT_EQ(Text(ColourAt(*seeThrough, 1, 1)), "16,32,48,128");    // its own transparency
        EXPECT_EQ(service.GetBitmap("knob_alpha.png") != nullptr, true); // a companion is an image too
        service.Exit();
    }
}

TEST_F(BitmapCastsTest, MissingDamagedAndOutsideNamesGiveNullAndCacheNothing)
{
    const char* const names[] = {"none.png", "broken.png", "../outside.png", "/images/knob.png", ""};
    for (const char* backEnd : kBackEnds)
        for (const char* name : names)
        {
            SCOPED_TRACE(std::string(backEnd) + " " + name);
            kivResources& service = Open(backEnd);
            EXPECT_EQ(service.GetBitmap(name), nullptr);
            EXPECT_EQ(service.GetBitmap(name), nullptr); // asked again: tried again
            EXPECT_EQ(service.GetCasts()->GetCount(), 0);
            service.Exit();
        }
    kivResources& service = Open("frs");
    EXPECT_EQ(service.GetBitmap(static_cast<const char*>(nullptr)), nullptr);
    kivBitmap stranger;
    kivText name("stale");
    EXPECT_FALSE(service.GetCasts()->GetNameOfBitmap(&stranger, name));
    EXPECT_TRUE(name.IsEmpty());
    service.Exit();
}

// The cache on the program's display, which a test can set to two device pixels a pixel.
class BitmapCastsOnDisplay : public windowtest::GtkDisplayTestOn<BitmapCastsTest>
{
};

// On a display at scale 2, N@2x beside N is its rendition at twice the size, with its own
// companion; one of another size is not taken, and an image without one has none.
TEST_F(BitmapCastsOnDisplay, AtScaleTwoTwiceTheSizeBesideAnImageIsItsFineRendition)
{
    const windowtest::DoubleScaleDisplay scale;
    for (const char* backEnd : kBackEnds)
    {
        SCOPED_TRACE(backEnd);
        kivResources& service = Open(backEnd);
        kivBitmap* knob = service.GetBitmap("knob.png");
        ASSERT_NE(knob, nullptr);
        kivBitmap* fine = knob->GetFineRendition();
        ASSERT_NE(fine, nullptr);
        EXPECT_EQ(fine->GetSize().h, 4);
        EXPECT_EQ(fine->GetSize().v, 4);
        EXPECT_EQ(Text(ColourAt(*fine, 3, 3)), "80,96,112,128");
        EXPECT_EQ(Text(ColourAt(*knob, 1, 1)), "16,32,48,64"); // the bitmap's own pixels stay
        testing::internal::CaptureStdout();
        kivBitmap* upper = service.GetBitmap("Case.png");
        const std::string said = testing::internal::GetCapturedStdout();
        ASSERT_NE(upper, nullptr);
        EXPECT_EQ(upper->GetFineRendition(), nullptr);
        EXPECT_NE(said.find("Case@2x.png is not twice the size of Case.png"), std::string::npos) << said;
        kivBitmap* lower = service.GetBitmap("case.png");
        ASSERT_NE(lower, nullptr);
        EXPECT_EQ(lower->GetFineRendition(), nullptr);
        EXPECT_EQ(service.GetCasts()->GetCount(), 3);
        service.Exit();
    }
}

// At scale 1 nothing paints a rendition at twice the size, so none is loaded: the
// cache holds each image once, and an unfit one is not even looked at.
TEST_F(BitmapCastsOnDisplay, AtScaleOneNoFineRenditionIsLoaded)
{
    ASSERT_EQ(kivUiDisplay::ScaleFactor(), 1);
    for (const char* backEnd : kBackEnds)
    {
        SCOPED_TRACE(backEnd);
        kivResources& service = Open(backEnd);
        kivBitmap* knob = service.GetBitmap("knob.png");
        ASSERT_NE(knob, nullptr);
        EXPECT_EQ(knob->GetFineRendition(), nullptr);
        EXPECT_EQ(Text(ColourAt(*knob, 1, 1)), "16,32,48,64");
        testing::internal::CaptureStdout();
        ASSERT_NE(service.GetBitmap("Case.png"), nullptr);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        EXPECT_EQ(service.GetCasts()->GetCount(), 2);
        service.Exit();
    }
}

TEST(kivBitmapCasts, BitmapsComeFromTheApplicationsFactoryOnly)
{
    // The base application's factory makes a plain object for ('GrUi', 'iBmp').
    kivApplication plain;
    kivResources resources;
    resources.SetApplication(&plain);
    ASSERT_TRUE(resources.Init());
    EXPECT_EQ(resources.CreateNewBitmap(), nullptr);
    EXPECT_EQ(resources.GetBitmap("knob.png"), nullptr); // nothing loaded: no bitmap to load into
    BitmapApplication app;
    kivResources made;
    made.SetApplication(&app);
    ASSERT_TRUE(made.Init());
    kivBitmap* bitmap = made.CreateNewBitmap();
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->GetName(), kivCode("obit"));
    delete bitmap;
    kivBitmapCasts unbound;
    EXPECT_EQ(unbound.GetBitmap("knob.png"), nullptr);
    resources.Exit();
    made.Exit();
}
