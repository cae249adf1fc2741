#include "ShopPage.h"

#include "IClient.h"
#include "MainPane.h"
#include "WebAddress.h"
#include "WebApiServers.h"

#include <cstdio>
#include <cstdlib>

namespace VokeriApplication
{
namespace
{
std::string Setting(Vokeri::IClient* engine, const char* key)
{
    std::string value;
    if (engine)
        engine->ReadSetting(key, value);
    return value;
}
}

std::string ShopPage::Address(Vokeri::IClient* engine)
{
    std::string site = Setting(engine, kSiteSetting);
    if (site.empty())
    {
        const std::string host = Setting(engine, Vokeri::WebApiServers::kHostKey);
        const long port = std::atol(Setting(engine, Vokeri::WebApiServers::kPortKey).c_str());
        site = "http://" + (host.empty() ? std::string(VOKERI_WEBAPI_HOST) : host);
        if (port >= 1 && port <= 65535 && port != 80)
            site += ":" + std::to_string(port);
    }
    while (!site.empty() && site.back() == '/')
        site.pop_back();
    return site + kPath;
}

bool ShopPage::Open(kivUbo& window, Vokeri::IClient* engine)
{
    const std::string address = Address(engine);
    if (!IsWebAddress(address))
    {
        std::printf("Shop page refused: only http and https addresses are opened\n");
        return false;
    }
    return MainPane::OpenInBrowser(window, address.c_str());
}
}
