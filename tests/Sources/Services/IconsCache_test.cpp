/*
 * Checks how the icon cache decides between handing out a decoded picture and reading the file
 * again. An item is found by its id, and its stamp tells whether the picture is still current; the
 * path matters only when a load is due. The tests tell pictures apart by the red value of one
 * pixel, 255 for the red file and 0 for the blue one.
 */
#include "Services/IconsCache.h"

#include "ChannelInfo.h"
#include "Services/PictureFiles.h"
#include "TempFolder.h"
#include "UserInfo.h"

#include <gtest/gtest.h>

using VokeriApplication::IconsCache;

namespace
{
unsigned char RedOf(kivBitmap* bitmap)
{
    kivColor colour;
    bitmap->GetPixel(0, 0, &colour);
    return colour.red;
}

class IconsCacheTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        WritePicture(red, 8, 8, 0xff0000ff);
        WritePicture(blue, 8, 8, 0x0000ffff);
    }

    TempFolder folder;
    const std::string red = folder / "red.png";
    const std::string blue = folder / "blue.png";
    const std::string shown = folder / "shown.png"; // rewritten under the cache's feet
    IconsCache cache;
};

TEST_F(IconsCacheTest, OnePictureIsDecodedOncePerIdAndStamp)
{
    TempFolder::WriteFile(shown, TempFolder::ReadFile(red));
    kivBitmap* first = cache.Get(7, 1, shown);
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(255, RedOf(first));
    // The file now holds the blue picture, but id and stamp are unchanged, so the cache must
    // answer from memory and the pixel stays red.
    TempFolder::WriteFile(shown, TempFolder::ReadFile(blue));
    EXPECT_EQ(first, cache.Get(7, 1, shown));
    EXPECT_EQ(255, RedOf(first)) << "the same stamp decoded the file again";
    EXPECT_EQ(1u, cache.Count());
}

TEST_F(IconsCacheTest, ANewStampReloadsIntoTheSameItem)
{
    kivBitmap* first = cache.Get(7, 1, red);
    ASSERT_NE(nullptr, first);
    // The bitmap pointer stays the same across a reload: callers holding it see the new pixels,
    // here red going from 255 to 0.
    EXPECT_EQ(first, cache.Get(7, 2, blue));
    EXPECT_EQ(0, RedOf(first));
    EXPECT_EQ(1u, cache.Count());
    EXPECT_EQ(2u, cache.Item(0)->stamp);
}

TEST_F(IconsCacheTest, AnUnreadableFileGivesNullAndIsTriedAgainWithTheNewStamp)
{
    ASSERT_NE(nullptr, cache.Get(7, 1, red));
    TempFolder::WriteFile(shown, "not a picture");
    // The old stamp 1 must survive the failure. Had the item taken stamp 2, the next request with
    // stamp 2 would count as current and the repaired file would never be read.
    EXPECT_EQ(nullptr, cache.Get(7, 2, shown));
    EXPECT_EQ(1u, cache.Item(0)->stamp) << "a failed load kept the new stamp";
    TempFolder::WriteFile(shown, TempFolder::ReadFile(blue));
    kivBitmap* reloaded = cache.Get(7, 2, shown);
    ASSERT_NE(nullptr, reloaded);
    EXPECT_EQ(0, RedOf(reloaded));
}

TEST_F(IconsCacheTest, AnEmptyPathGivesNullAndLeavesAnUnloadedItem)
{
    EXPECT_EQ(nullptr, cache.Get(9, 3, ""));
    ASSERT_EQ(1u, cache.Count());
    EXPECT_EQ(9u, cache.Item(0)->id);
    EXPECT_FALSE(cache.Item(0)->loaded);
    EXPECT_NE(nullptr, cache.Get(9, 4, red));
}

TEST_F(IconsCacheTest, ItemsKeepTheOrderOfFirstRequestUntilErased)
{
    cache.Get(5, 1, red);
    cache.Get(3, 1, blue);
    // Asking for id 5 again with a new stamp updates its item in place, so the order stays 5, 3
    // and the count stays 2.
    cache.Get(5, 2, blue);
    ASSERT_EQ(2u, cache.Count());
    EXPECT_EQ(5u, cache.Item(0)->id);
    EXPECT_EQ(3u, cache.Item(1)->id);
    cache.EraseAll();
    EXPECT_EQ(0u, cache.Count());
    EXPECT_EQ(nullptr, cache.Item(0));
}

TEST_F(IconsCacheTest, RecordsGiveTheUserPictureAndTheChannelIcon)
{
    Vokeri::UserInfo user;
    user.image = {red, 4};
    Vokeri::ChannelInfo channel;
    channel.images[0] = {red, 1};
    channel.images[1] = {blue, 2};
    ASSERT_NE(nullptr, cache.Get(1, user));
    EXPECT_EQ(255, RedOf(cache.Get(1, user)));
    kivBitmap* icon = cache.Get(1000, channel);
    ASSERT_NE(nullptr, icon);
    // Red 0 means the blue picture, so the icon comes from images[1] and not images[0]; the stamp
    // 2 below confirms it.
    EXPECT_EQ(0, RedOf(icon));
    EXPECT_EQ(2u, cache.Item(1)->stamp);
}
}
