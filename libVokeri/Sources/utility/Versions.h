#pragma once
#include "Text.h"

namespace Vokeri
{
// The texts by which the client identifies itself to the service, and the user's
// preferred interface language. Owned by the facade.
class Versions
{
public:
    Versions();

    Text ApplicationVersion() const { return applicationVersion; }
    Text ApplicationName() const { return applicationName; }
    Text EngineVersion() const { return engineVersion; }
    // "OSX-" and the machine type (the service knows clients by that family name);
    // "noplatform" when the machine type cannot be read.
    Text Plaform() const { return platform; }
    Text DeviceIdentifier() const { return deviceIdentifier; }

    void SetApplicationVersion(const Text& version) { applicationVersion = version; }
    void SetApplicationName(const Text& name) { applicationName = name; }
    void SetDeviceIdentifier(const Text& identifier) { deviceIdentifier = identifier; }

    // name:version:device identifier:engine version:platform
    Text AllTogether() const;

    // The first of the user's preferred languages, as "en" or "en-GB": from LANGUAGE,
    // else LC_ALL, LC_MESSAGES, LANG. Empty when none is set or the locale is C/POSIX.
    static Text LocaleGetLanguage();

private:
    static Text ReadPlatform();

    Text applicationVersion;
    Text applicationName;
    Text engineVersion;
    Text platform;
    Text deviceIdentifier;
};
}
