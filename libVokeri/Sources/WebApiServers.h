#pragma once
#include "Settings.h"
#include "Text.h"

// Build-time defaults of where the web API lives; a build may define its own.
#ifndef VOKERI_WEBAPI_HOST
#define VOKERI_WEBAPI_HOST "webapi.vokeri.example"
#endif
#ifndef VOKERI_WEBAPI_PORT
#define VOKERI_WEBAPI_PORT 80
#endif
#ifndef VOKERI_WEBAPI_DEVELOPER_HOST
#define VOKERI_WEBAPI_DEVELOPER_HOST "dev.vokeri.example"
#endif
#ifndef VOKERI_WEBAPI_DEVELOPER_FOLDER
#define VOKERI_WEBAPI_DEVELOPER_FOLDER "dev/"
#endif

namespace Vokeri
{

// Where the web API lives: the main web-API host and its port, and the developer
// server's address and script folder (a path ending with "/"). Each is a setting that
// falls back to its build-time default when absent or unusable, so tests and the local
// try-out point the client at 127.0.0.1 and a port of their choosing.
class WebApiServers
{
public:
    static char const* const kHostKey;            // "private.webapi.host"
    static char const* const kPortKey;            // "private.webapi.port"
    static char const* const kDeveloperHostKey;   // "private.webapi.developerhost"
    static char const* const kDeveloperFolderKey; // "private.webapi.developerfolder"

    explicit WebApiServers(Settings const& settings) : settings(settings) {}

    Text MainHost() const;
    // Both servers listen on it; 1 to 65535.
    int Port() const;
    Text DeveloperHost() const;
    Text DeveloperFolder() const;

private:
    Text ValueOr(char const* key, char const* fallback) const;

    Settings const& settings;
};

}
