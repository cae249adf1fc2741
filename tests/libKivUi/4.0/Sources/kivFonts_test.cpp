/*
 * Checks how a font list finds, loads and remembers fonts by four-character id. The tests fill a
 * set of named entries, open it as "frs" or "prs", and look at the objects and the count that
 * lookups give back. Resources are set before the first lookup, and the order of lookups matters:
 * a failed id takes a place in the list too, and id 0 stands for the first place.
 */
#include "kivFonts.h"

#include "FontTestResources.h"
#include "kivFont_FontMatrix.h"
#include "kivFont_FontStrip.h"
#include "kivFont_FontSystem.h"
#include "kivText.h"

#include <gtest/gtest.h>

#include <string>

using namespace fonttest;

namespace
{
const std::string kSystem = SystemDescription("<family>DejaVu Sans</family><size>10</size>");
const std::string kMatrix = MatrixDescription("1", {{"65", "4", {}}});

template <typename Kind>
bool Is(kivFont* font)
{
    // A null font casts to null, so a font that was not found fails here as well.
    return dynamic_cast<Kind*>(font) != nullptr;
}
}

TEST(kivFonts, EachIdLoadsAsTheFirstKindItsFilesMake)
{
    FontResources files{{{"fontstrip_both.png", Strip(9).Png()},
                         {"fontmatrix_both.png", Strip(9).Png()},
                         {"fontmatrix_both.xml", kMatrix},
                         {"fontmatrix_mtrx.png", Strip(9).Png()},
                         {"fontmatrix_mtrx.xml", kMatrix},
                         {"fontsystem_mtrx.xml", kSystem},
                         {"fontsystem_abcd.xml", kSystem},
                         {"fontstrip_dmgd.png", Strip(9).Png(100)},
                         {"fontsystem_dmgd.xml", kSystem}}};
    // A new list per kind starts the count at zero. Ids with files for two kinds show the order:
    // strip before matrix, matrix before system.
    for (const char* kind : {"frs", "prs"})
    {
        SCOPED_TRACE(kind);
        kivFonts fonts;
        fonts.SetResources(&files.Open(kind));
        EXPECT_TRUE(Is<kivFont_FontStrip>(fonts.FindFont(kivCode("both"))));
        EXPECT_TRUE(Is<kivFont_FontMatrix>(fonts.FindFont(kivCode("mtrx"))));
        EXPECT_TRUE(Is<kivFont_FontSystem>(fonts.FindFont(kivCode("abcd"))));
        EXPECT_TRUE(Is<kivFont_FontSystem>(fonts.FindFont(kivCode("dmgd")))) << "a damaged strip falls through";
        EXPECT_EQ(fonts.FindFont(kivCode("none")), nullptr);
        // Five different ids were asked for; "none" counts although nothing was loaded for it.
        EXPECT_EQ(fonts.GetCount(), 5);
    }
}

TEST(kivFonts, AnIdIsLoadedOnceAndMissingFontsAreRemembered)
{
    FontResources files{{{"fontsystem_abcd.xml", kSystem}}};
    kivFonts fonts;
    fonts.SetResources(&files.Open("frs"));
    EXPECT_EQ(fonts.FindFont(kivCode("miss")), nullptr);
    kivFont* abcd = fonts.FindFont(kivCode("abcd"));
    ASSERT_NE(abcd, nullptr);
    // With its file gone, the font can come back only from the list, so an equal pointer shows
    // that the first object was kept.
    files.Remove("fontsystem_abcd.xml");
    EXPECT_EQ(fonts.FindFont(kivCode("abcd")), abcd) << "the font was read again";
    EXPECT_EQ(fonts.FindFont(kivCode("miss")), nullptr);
    EXPECT_EQ(fonts.FindFont(0), nullptr) << "id 0 is the first font asked for, even a missing one";
    EXPECT_EQ(fonts.GetCount(), 2);
    kivBitmap target;
    ASSERT_NO_FATAL_FAILURE(Blank(target, 40, 20));
    EXPECT_EQ(fonts.GetTextWidth(&target, kivCode("miss"), 0, kivText("text")), 0);
    EXPECT_EQ(fonts.GetTextWidth(static_cast<kivUbo*>(nullptr), kivCode("miss"), 0, kivText("text")), 0);
    EXPECT_GT(fonts.GetTextWidth(&target, kivCode("abcd"), 0, kivText("text")), 0);
    fonts.DrawTextBox(&target, kivCode("miss"), 0, target.GetRect(), target.GetRect(), kivText("text"),
                      kivColor(255, 0, 0, 255));
    for (long y = 0; y < 20; ++y)
        EXPECT_EQ(Row(target, y), std::string(40, '.'));
}

TEST(kivFonts, IdZeroOnAnEmptyListReadsNothingAndStaysTheFirst)
{
    FontResources files{{{"fontsystem_abcd.xml", kSystem}}};
    kivFonts fonts;
    fonts.SetResources(&files.Open("frs"));
    // This lookup takes the first place with a missing font. Loading abcd then fills the second,
    // so id 0 still finds nothing and the count is 2.
    EXPECT_EQ(fonts.FindFont(0), nullptr);
    ASSERT_NE(fonts.FindFont(kivCode("abcd")), nullptr);
    EXPECT_EQ(fonts.FindFont(0), nullptr);
    EXPECT_EQ(fonts.GetCount(), 2);
}

TEST(kivFonts, IdsThatCannotNameAFileLoadNothing)
{
    // What those ids would reach if their bytes went into file names as they are.
    FontResources files{{{"fontsystem_ab", kSystem}, {"fontsystem_xy/c.xml", kSystem}}};
    kivFonts fonts;
    fonts.SetResources(&files.Open("frs"));
    // 0x61620063 holds the bytes a, b, 0, c: used as a C string, the name would end after "ab" and
    // match the first entry above.
    for (const unsigned long id : {kivCode("xy/c"), 0x61620063UL, kivCode("..\\a"), 0x616263FFUL})
    {
        SCOPED_TRACE(id);
        EXPECT_EQ(fonts.FindFont(id), nullptr);
    }
}

TEST(kivFonts, TheResourcesHoldTheListAndKeepItAcrossLoads)
{
    FontResources files{{{"fontsystem_abcd.xml", kSystem}}};
    kivResources& resources = files.Open("frs");
    kivFonts* fonts = kivFonts::Of(&resources);
    ASSERT_EQ(fonts, resources.GetFonts());
    kivFont* abcd = fonts->FindFont(kivCode("abcd"));
    ASSERT_NE(abcd, nullptr);
    // The list must survive opening the other kind: the pointer taken before is expected back
    // unchanged.
    files.Open("prs");
    EXPECT_EQ(fonts->FindFont(kivCode("abcd")), abcd);
    kivApplicationObject other;
    EXPECT_EQ(kivFonts::Of(&other), nullptr);
    EXPECT_EQ(kivFonts::Of(nullptr), nullptr);
}
