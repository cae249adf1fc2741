#pragma once
#include <string>

namespace Vokeri
{
class IClient;
}

namespace VokeriApplication
{
// Addresses of every web page the client opens. The service's pages are on the server
// of the setting kHostSetting ("host" or "host:port"); without it, on the web-API server
// the engine uses (its host and port settings, else the build's defaults), so tests and
// the local try-out reach the stand-in. The maker's page is on kMakerHostSetting's
// server, else on the service's.
class ServicePages
{
public:
    static constexpr const char* kHostSetting = "private.webpages.host";
    static constexpr const char* kMakerHostSetting = "private.makerpage.host";

    static constexpr const char* kHomePage = "/";

    static constexpr const char* kMapPage = "/app/geo2.php";
    static constexpr const char* kLocatePlacePage = "/app/locateplace.html";
    static constexpr const char* kPasswordRecoveryPage = "/passwordrecovery/";
    static constexpr const char* kShopPage = "/shop.html";
    static constexpr const char* kHistoryPage = "/history.html";
    static constexpr const char* kBuyChannelPage = "/buyachannel.html";

    // "http://" + server + path; "" when the server setting is not "host[:port]".
    static std::string Address(Vokeri::IClient& client, const char* path);
    // The maker's home page, likewise.
    static std::string MakerAddress(Vokeri::IClient& client);

private:
    static std::string Server(Vokeri::IClient& client);
    static std::string AddressOn(const std::string& server, const char* path);
};
}
