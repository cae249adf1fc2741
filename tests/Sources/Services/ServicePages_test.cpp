/*
 * Checks how page addresses are put together from the client's settings. The map page takes its
 * own server if one is set and otherwise the web-API host and port, with build defaults for what
 * is absent. The maker's page puts one more server in front of that chain. Each case runs on a
 * fresh recording client, so no setting carries over to the next.
 */
#include "Services/ServicePages.h"

#include "RecordingClient.h"

#include <gtest/gtest.h>

using VokeriApplication::ServicePages;

namespace
{
TEST(ServicePages, PagesLiveOnTheirOwnServerOrElseOnTheWebApiServer)
{
    // A bad port and a bad server are treated differently. Port 70000 is above the limit of 65535
    // and is dropped in favour of the default, while a page server with a scheme, path or blank
    // gives an empty address and no fallback to the web-API server.
    const struct
    {
        const char* name;
        std::map<std::string, std::string> settings;
        const char* address;
    } cases[] = {
        {"build defaults", {}, "http://webapi.vokeri.example/app/geo2.php"},
        {"web-API host", {{"private.webapi.host", "10.0.0.5"}}, "http://10.0.0.5/app/geo2.php"},
        {"web-API host and port",
         {{"private.webapi.host", "127.0.0.1"}, {"private.webapi.port", "8123"}},
         "http://127.0.0.1:8123/app/geo2.php"},
        {"a port out of range is the default",
         {{"private.webapi.port", "70000"}},
         "http://webapi.vokeri.example/app/geo2.php"},
        {"own server wins",
         {{"private.webpages.host", "pages.example:8080"}, {"private.webapi.host", "127.0.0.1"}},
         "http://pages.example:8080/app/geo2.php"},
        {"a server with a scheme or path is refused", {{"private.webpages.host", "file:///etc"}}, ""},
        {"a server with a blank is refused", {{"private.webpages.host", "evil.example /x"}}, ""},
    };
    for (const auto& test : cases)
    {
        RecordingClient client;
        client.settings = test.settings;
        EXPECT_EQ(test.address, ServicePages::Address(client, ServicePages::kMapPage)) << test.name;
    }
}

TEST(ServicePages, TheMakersPageHasItsOwnServerOrElseTheServicesServer)
{
    // The order is maker's server, then pages server, then web-API server; the last case sets the
    // first two and expects the maker's.
    const struct
    {
        const char* name;
        std::map<std::string, std::string> settings;
        const char* address;
    } cases[] = {
        {"the service's pages", {{"private.webpages.host", "pages.example"}}, "http://pages.example/"},
        {"the web-API server",
         {{"private.webapi.host", "127.0.0.1"}, {"private.webapi.port", "8123"}},
         "http://127.0.0.1:8123/"},
        {"its own server",
         {{"private.makerpage.host", "maker.example:81"}, {"private.webpages.host", "pages.example"}},
         "http://maker.example:81/"},
    };
    for (const auto& test : cases)
    {
        RecordingClient client;
        client.settings = test.settings;
        EXPECT_EQ(test.address, ServicePages::MakerAddress(client)) << test.name;
    }
}
}
