/*
 * Checks where the client finds its web servers: the values built in, unless the settings name
 * others. The servers object holds no copy made at construction, since a value stored later shows
 * in its next answer.
 */
#include "WebApiServers.h"

#include <gtest/gtest.h>

#include "SecretStore.h"
#include "TempFolder.h"

using Vokeri::Settings;
using Vokeri::WebApiServers;

namespace
{

// Refuses every operation, so the tests do not depend on a secret store of the machine they run
// on.
class NoSecrets : public SecretStore
{
public:
    bool Available() override { return false; }
    bool Store(const std::string&, const std::string&) override { return false; }
    bool Lookup(const std::string&, std::string&) override { return false; }
};

class WebApiServersTest : public ::testing::Test
{
protected:
    TempFolder folder{true};
    // The order matters: members are built from top to bottom, and settings takes secrets as
    // servers takes settings.
    NoSecrets secrets;
    Settings settings{secrets};
    WebApiServers servers{settings};
};

TEST_F(WebApiServersTest, BuildDefaultsWithoutSettings)
{
    EXPECT_EQ(servers.MainHost(), VOKERI_WEBAPI_HOST);
    EXPECT_EQ(servers.Port(), VOKERI_WEBAPI_PORT);
    EXPECT_EQ(servers.DeveloperHost(), VOKERI_WEBAPI_DEVELOPER_HOST);
    EXPECT_EQ(servers.DeveloperFolder(), VOKERI_WEBAPI_DEVELOPER_FOLDER);
}

TEST_F(WebApiServersTest, SettingsPointTheClientElsewhere)
{
    settings.SetValue(WebApiServers::kHostKey, "127.0.0.1");
    settings.SetValue(WebApiServers::kDeveloperHostKey, "127.0.0.2");
    settings.SetValue(WebApiServers::kDeveloperFolderKey, "scripts");
    EXPECT_EQ(servers.MainHost(), "127.0.0.1");
    EXPECT_EQ(servers.DeveloperHost(), "127.0.0.2");
    // The missing slash at the end is added when the folder is read.
    EXPECT_EQ(servers.DeveloperFolder(), "scripts/");

    struct Case
    {
        const char* stored;
        int port;
    };
    // Ports 1 to 65535 are taken as stored; 0, 65536, a negative number and text fall back to the
    // built-in port.
    const Case cases[] = {
        {"8080", 8080},
        {"1", 1},
        {"65535", 65535},
        {"0", VOKERI_WEBAPI_PORT},
        {"65536", VOKERI_WEBAPI_PORT},
        {"-5", VOKERI_WEBAPI_PORT},
        {"http", VOKERI_WEBAPI_PORT},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.stored);
        settings.SetValue(WebApiServers::kPortKey, c.stored);
        EXPECT_EQ(servers.Port(), c.port);
    }
}

}
