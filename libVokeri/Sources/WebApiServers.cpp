/*
 * Answers where the web API lives by asking the settings on every call and falling back to the
 * build's defaults. Nothing is cached, and the settings are held by reference, so they must
 * outlive this object.
 */
#include "WebApiServers.h"

namespace Vokeri
{

char const* const WebApiServers::kHostKey = "private.webapi.host";
char const* const WebApiServers::kPortKey = "private.webapi.port";
char const* const WebApiServers::kDeveloperHostKey = "private.webapi.developerhost";
char const* const WebApiServers::kDeveloperFolderKey = "private.webapi.developerfolder";

Text WebApiServers::ValueOr(char const* key, char const* fallback) const
{
    const Text value = settings.GetValue(key);
    return value.IsEmpty() ? Text(fallback) : value;
}

Text WebApiServers::MainHost() const
{
    return ValueOr(kHostKey, VOKERI_WEBAPI_HOST);
}

int WebApiServers::Port() const
{
    // Checked as a long before narrowing to int: 8080 is used, while 0 or 70000 gives the default
    // port.
    const long port = settings.GetValue(kPortKey).ToLong();
    return port >= 1 && port <= 65535 ? static_cast<int>(port) : VOKERI_WEBAPI_PORT;
}

Text WebApiServers::DeveloperHost() const
{
    return ValueOr(kDeveloperHostKey, VOKERI_WEBAPI_DEVELOPER_HOST);
}

// A folder given without its closing "/" gets one, so the script path stays a path.
Text WebApiServers::DeveloperFolder() const
{
    // The default passes through the same check: "dev" becomes "dev/", and "dev/" stays as it is.
    Text folder = ValueOr(kDeveloperFolderKey, VOKERI_WEBAPI_DEVELOPER_FOLDER);
    if (folder.LastChar() != '/')
        folder.AddChar('/');
    return folder;
}

}
