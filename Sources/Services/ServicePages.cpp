/*
 * Builds the http addresses of service pages from the client's settings. Server chooses the host,
 * and AddressOn joins it with a path after checking its characters. A server that fails the check
 * gives an empty address, which callers have to expect.
 */
#include "Services/ServicePages.h"

#include "IClient.h"
#include "WebApiServers.h"

#include <cstdlib>

namespace VokeriApplication
{
namespace
{
constexpr long kHttpPort = 80;

// "host" or "host:port" and nothing else: a setting that holds a scheme, a path or a
// blank would turn the page into another kind of address.
bool IsServer(const std::string& server)
{
    return !server.empty() && server.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                                       "0123456789.-:[]") == std::string::npos;
}

std::string SettingOf(Vokeri::IClient& client, const char* key)
{
    std::string value;
    client.ReadSetting(key, value);
    return value;
}
}

std::string ServicePages::Server(Vokeri::IClient& client)
{
    // A server set for the pages is taken whole, so the port setting is not consulted and a port
    // has to be part of this value.
    const std::string own = SettingOf(client, kHostSetting);
    if (!own.empty())
        return own;
    std::string host = SettingOf(client, Vokeri::WebApiServers::kHostKey);
    if (host.empty())
        host = VOKERI_WEBAPI_HOST;
    long port = std::atol(SettingOf(client, Vokeri::WebApiServers::kPortKey).c_str());
    // atol gives 0 for empty or non-numeric text, so a missing port falls back like one out of
    // range.
    if (port < 1 || port > 65535)
        port = VOKERI_WEBAPI_PORT;
    // Port 80 is the default of http and is left out, while 8080 turns "host" into "host:8080".
    return port == kHttpPort ? host : host + ":" + std::to_string(port);
}

std::string ServicePages::Address(Vokeri::IClient& client, const char* path)
{
    return AddressOn(Server(client), path);
}

std::string ServicePages::MakerAddress(Vokeri::IClient& client)
{
    const std::string maker = SettingOf(client, kMakerHostSetting);
    return maker.empty() ? Address(client, kHomePage) : AddressOn(maker, kHomePage);
}

std::string ServicePages::AddressOn(const std::string& server, const char* path)
{
    return IsServer(server) ? "http://" + server + path : std::string();
}
}
