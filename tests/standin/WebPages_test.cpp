// The service's web pages, fetched from the real program as a browser would.
#include <gtest/gtest.h>

#include <httplib.h>

#include "StandIn.h"

namespace
{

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
        {"/app/geo2.php", "request.open('POST', '/standin/mapcall');"},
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
    // The table above fetches this path in four rows, so a row added or removed there changes this
    // number. A path that was answered with 404 is not counted.
    EXPECT_EQ(standIn.PageVisits("/app/geo2.php"), 4);
    EXPECT_EQ(standIn.PageVisits("/shop.html"), 1);
    EXPECT_EQ(standIn.PageVisits("/nothing.html"), 0);
}

// What the map page reports comes back whole and in order, one call a line; a stand-in
// that was told nothing has nothing to tell.
TEST(WebPagesTest, TheMapPagesReportsComeBackInOrder)
{
    StandIn standIn;
    ASSERT_TRUE(standIn.Running()) << standIn.Error();
    EXPECT_TRUE(standIn.MapCalls().empty());
    const std::string calls[] = {R"(["setMapCenter","45.07"," 7.68"])",
                                 R"(["updateMarkerPosition","0","O'Brien & Co","1","2","map_pin_me_gps.png"])"};
    for (const std::string& call : calls)
    {
        std::string reply;
        // The call has to be percent-encoded: the bare "&" in "O'Brien & Co" would otherwise end
        // the form field and cut the call short.
        ASSERT_TRUE(standIn.Post("standin/mapcall", "call=" + httplib::detail::encode_query_param(call), reply));
        EXPECT_EQ(reply, "OK");
    }
    EXPECT_EQ(standIn.MapCalls(), std::vector<std::string>(std::begin(calls), std::end(calls)));
}

} // namespace
