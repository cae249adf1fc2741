#pragma once
#include <string>

namespace Vokeri
{
class IClient;
}

namespace VokeriApplication
{
// Addresses of the service's web pages. Their server is the setting kHostSetting ("host"
// or "host:port"); without it, the web-API server the engine uses (its host and port
// settings, else the build's defaults), so tests and the local try-out reach the
// stand-in.
class ServicePages
{
public:
    static constexpr const char* kHostSetting = "private.webpages.host";

    static constexpr const char* kMapPage = "/app/geo2.php";
    static constexpr const char* kLocatePlacePage = "/app/locateplace.html";
    static constexpr const char* kPasswordRecoveryPage = "/passwordrecovery/";
    static constexpr const char* kShopPage = "/shop.html";
    static constexpr const char* kHistoryPage = "/history.html";
    static constexpr const char* kBuyChannelPage = "/buyachannel.html";

    // "http://" + server + path.
    static std::string Address(Vokeri::IClient& client, const char* path);

private:
    static std::string Server(Vokeri::IClient& client);
};
}
