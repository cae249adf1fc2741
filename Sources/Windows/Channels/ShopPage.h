#pragma once
#include <string>

class kivUbo;

namespace Vokeri
{
class IClient;
}

namespace VokeriApplication
{
// The service's online shop page, where administration credits and channels are
// bought: its address from the settings, and opening it in the desktop's browser
// through the main panel. UI thread only.
class ShopPage
{
public:
    // The shop's web site ("https://host[:port]"); without it, the web-API host over http.
    static constexpr char kSiteSetting[] = "ui.shop.site";
    static constexpr char kPath[] = "/shop.html";

    static std::string Address(Vokeri::IClient* engine);
    // False when the address is not a web address or no main panel takes it.
    static bool Open(kivUbo& window, Vokeri::IClient* engine);
};
}
