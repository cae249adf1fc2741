// The service's web pages, fetched from the real program as a browser would.
#include <gtest/gtest.h>

#include <httplib.h>

#include "StandIn.h"

namespace {

TEST(WebPagesTest, EveryPageIsServedCountedAndTheMapPageOffersItsFunctions)
{
    StandIn standIn;
    ASSERT_TRUE(standIn.Running()) << standIn.Error();
    httplib::Client client("127.0.0.1", standIn.Port());
    const struct
    {
        const char* path;
        const char* contains;
    } pages[] = {
        {"/app/geo2.php", "function updateMarkerPosition(index, name, latitude, longitude, picture)"},
        {"/app/geo2.php", "function setMapCenter(latitude, longitude)"},
        {"/app/geo2.php", "function setMapFit(south, west, north, east)"},
        {"/app/locateplace.html", "<title>Locate a place</title>"},
        {"/passwordrecovery/", "<title>Password recovery</title>"},
        {"/shop.html", "<title>Shop</title>"},
        {"/history.html", "<title>History</title>"},
        {"/buyachannel.html", "<title>Buy a channel</title>"},
    };
    for (const auto& page : pages)
    {
        const auto reply = client.Get(page.path);
        ASSERT_TRUE(reply) << page.path;
        EXPECT_EQ(200, reply->status) << page.path;
        EXPECT_NE(std::string::npos, reply->body.find(page.contains)) << page.path;
    }
    const auto missing = client.Get("/nothing.html");
    ASSERT_TRUE(missing);
    EXPECT_EQ(404, missing->status);
    EXPECT_EQ(standIn.PageVisits("/app/geo2.php"), 3);
    EXPECT_EQ(standIn.PageVisits("/shop.html"), 1);
    EXPECT_EQ(standIn.PageVisits("/nothing.html"), 0);
}

} // namespace
