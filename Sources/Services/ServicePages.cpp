#include "ServicePages.h"

#include "IClient.h"
#include "WebApiServers.h"

#include <cstdlib>

namespace VokeriApplication
{
namespace
{
constexpr long kHttpPort = 80;

std::string SettingOf(Vokeri::IClient& client, const char* key)
{
    std::string value;
    client.ReadSetting(key, value);
    return value;
}
}

std::string ServicePages::Server(Vokeri::IClient& client)
{
    const std::string own = SettingOf(client, kHostSetting);
    if (!own.empty())
        return own;
    std::string host = SettingOf(client, Vokeri::WebApiServers::kHostKey);
    if (host.empty())
        host = VOKERI_WEBAPI_HOST;
    long port = std::atol(SettingOf(client, Vokeri::WebApiServers::kPortKey).c_str());
    if (port < 1 || port > 65535)
        port = VOKERI_WEBAPI_PORT;
    return port == kHttpPort ? host : host + ":" + std::to_string(port);
}

std::string ServicePages::Address(Vokeri::IClient& client, const char* path)
{
    return "http://" + Server(client) + path;
}
}
