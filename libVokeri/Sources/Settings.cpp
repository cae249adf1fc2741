// The preferences file: the texts archive wrapped in one element, lines ended by CR LF.
//
//   <settings>
//   <archive>
//   <item>
//   <name>private.username</name>
//   <data>ann</data>
//   </item>
//   ...
//   </archive>
//   </settings>
//
// It is replaced whole on every save (through a temporary file and a rename), mode 0600.
// A file that does not hold the element and its archive whole is renamed to
// "<name>.damaged" (".damaged.1" and on when taken) at load, and defaults are used; so
// is anything that is not a regular file (a folder) where the file should be. What
// keeps the settings from being kept (a file that cannot be set aside, a failed save)
// is kept as the run's first trouble, for the user.

#include "Settings.h"

#include "PasswordScramble.h"
#include "SecretStore.h"
#include "WholeFile.h"
#include "Xml.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

char const* gpAlternatePreferencesPath = nullptr;
char const* gpAlternateUsername = nullptr;
char const* gpAlternatePassword = nullptr;

char const* const cpSettings_AutoTalk_On = "private.autotalk.on";
char const* const cpSettings_AutoTalk_ActivateLevel = "private.autotalk.activate.level";
char const* const cpSettings_AutoTalk_ActivateTime = "private.autotalk.activate.time";
char const* const cpSettings_AutoTalk_DeactivateLevel = "private.autotalk.deactivate.level";
char const* const cpSettings_AutoTalk_DeactivateTime = "private.autotalk.deactivate.time";

namespace Vokeri
{

namespace PublicNames
{
char const* const cpIsRegisteredLogin = "public.isregisteredlogin";
char const* const cpPlayThru = "public.playthru";
char const* const cpCBSounds = "public.cbsounds";
char const* const cpMessageReceivedFeedback = "public.messagereceivedfeed";
char const* const cpDisableUserUpdates = "public.disableusersupdates";
char const* const cpFlushAudioQueueWhenTalk = "public.flushqueuewhentalk";
char const* const cpPrefersEnglishLocale = "public.prefersenglish";
char const* const cpGpsTime = "public.gps.updatetime";
char const* const cpGpsPosition = "public.gps.position";
char const* const cpGpsMode = "public.gps.positionmode";
char const* const cpGpsCity = "public.gps.city";
char const* const cpApnToken = "public.apntoken";
char const* const cpSpeakerOff = "public.speakeroff";
char const* const cpUserEmail = "public.emailaddress";
}

namespace PrivateNames
{
char const* const cpUsername = "private.username";
char const* const cpPassword = "private.password";
char const* const cpVolumeIn = "private.volumein";
char const* const cpVolumeOut = "private.volumeout";
char const* const cpUseDebugServer = "private.usedebugserver";
char const* const cpDoNotDisturb = "private.donotdisturb";
char const* const cpGuestPassword = "private.guestpassword";
}

namespace
{
char const* const kFileName = "com.nuvabel.vokeri2.preferences";
// A damaged file is renamed to its name with this added (and a number when taken).
char const* const kDamagedSuffix = ".damaged";
constexpr int kMostDamagedCopies = 100;

// The archive inside the file's one element; false when the file does not hold them
// whole (cut short, or not a preferences file at all).
bool FindArchive(const Text& file, XmlChunk& settings)
{
    XmlChunk view;
    view.get(file);
    XmlChunk archive;
    return view.cname("settings", &settings, nullptr) && settings.cname("archive", &archive, nullptr);
}

bool IsSomethingElse(const Text& path)
{
    struct stat status;
    return stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode);
}

// Renames the damaged file out of the way of the next save, never over an older copy;
// false when it stays.
bool SetAside(const Text& path)
{
    for (int copy = 0; copy < kMostDamagedCopies; ++copy)
    {
        Text aside(path);
        aside.Add(kDamagedSuffix);
        if (copy > 0)
            aside.Add(".").AddLong(copy);
        if (aside.PathExists())
            continue;
        if (path.PathMove(aside))
        {
            std::fprintf(stderr, "the preferences file '%s' is damaged: set aside as '%s', defaults used\n",
                         path.c_str(), aside.c_str());
            return true;
        }
        std::fprintf(stderr, "the preferences file '%s' is damaged and cannot be set aside: %s\n", path.c_str(),
                     std::strerror(errno));
        return false;
    }
    std::fprintf(stderr, "the preferences file '%s' is damaged and too many damaged copies are kept\n", path.c_str());
    return false;
}
}

char const* const Settings::kDefaultGuestPassword = "vokeri-guest";

Settings::Settings() : Settings(SecretStore::Session())
{
}

Settings::Settings(SecretStore& secretStore) : secrets(secretStore)
{
    std::lock_guard<std::mutex> guard(lock);
    InitSettingsLocked();
    LoadLocked();
}

void Settings::BuildPrefsPath(Text& path) const
{
    const char* alternate = gpAlternatePreferencesPath;
    if (alternate && alternate[0] == '/')
    {
        path.Set(alternate);
        return;
    }
    path.SetToPreferencesPath().Add(kFileName).Add(alternate);
}

void Settings::Load()
{
    std::lock_guard<std::mutex> guard(lock);
    LoadLocked();
}

void Settings::LoadLocked()
{
    Text path;
    BuildPrefsPath(path);
    const std::string pathText(path.c_str());
    WholeFile::RemoveLeftovers(pathText.substr(0, pathText.rfind('/') + 1));
    Text file;
    if (IsSomethingElse(path))
        SetAsideLocked(path);
    else if (file.Load(path))
    {
        XmlChunk settings;
        if (!FindArchive(file, settings))
            SetAsideLocked(path);
        store.SetFromXml(settings);
    }
    SetDefaultLocked(PrivateNames::cpGuestPassword, Text(kDefaultGuestPassword));
    if (gpAlternateUsername)
    {
        store.SetValueText(PublicNames::cpIsRegisteredLogin, "1");
        store.SetValueText(PrivateNames::cpUsername, gpAlternateUsername);
    }
    if (gpAlternatePassword)
        StorePasswordLocked(Text(gpAlternatePassword));
}

void Settings::Save()
{
    std::lock_guard<std::mutex> guard(lock);
    SaveLocked();
}

void Settings::SaveLocked()
{
    Text path;
    BuildPrefsPath(path);
    Text file("<settings>");
    file.AddCRLF().Add(store.GetAsXml()).Add("</settings>").AddCRLF();
    if (!file.Save(path))
        NoteTroubleLocked(
            Text("Vokeri cannot save its settings in ").Add(path.c_str()).Add(": changes made now will not be kept."));
}

void Settings::SetAsideLocked(const Text& path)
{
    if (!SetAside(path))
        NoteTroubleLocked(Text("The settings file ")
                              .Add(path.c_str())
                              .Add(" is damaged and cannot be moved aside: settings will not be kept."));
}

void Settings::NoteTroubleLocked(const Text& text)
{
    if (trouble.IsEmpty() && !troubleTaken)
        trouble = text;
}

bool Settings::TakeTrouble(Text& text)
{
    std::lock_guard<std::mutex> guard(lock);
    if (trouble.IsEmpty())
        return false;
    text = trouble;
    trouble.clear();
    troubleTaken = true;
    return true;
}

Text Settings::GetValue(Text const& key) const
{
    std::lock_guard<std::mutex> guard(lock);
    return store.GetValueText(key);
}

Text Settings::GetValue(char const* key) const
{
    return GetValue(Text(key));
}

float Settings::GetValueFloat(char const* key) const
{
    return GetValue(key).ToFloat();
}

void Settings::SetValue(Text const& key, Text const& value)
{
    std::lock_guard<std::mutex> guard(lock);
    StoreLocked(key, value);
}

void Settings::SetValue(char const* key, Text const& value)
{
    SetValue(Text(key), value);
}

void Settings::SetValue(char const* key, char const* value)
{
    SetValue(Text(key), Text(value));
}

void Settings::SetValueFloat(char const* key, float value)
{
    SetValue(Text(key), Text().AddStdFormat("%1.4f", static_cast<double>(value)));
}

void Settings::StoreLocked(Text const& key, Text const& value)
{
    store.SetValueText(key, value);
    SaveLocked();
}

void Settings::SetDefaultValue(char const* key, char const* value)
{
    SetDefaultValue(key, Text(value));
}

void Settings::SetDefaultValue(char const* key, Text const& value)
{
    std::lock_guard<std::mutex> guard(lock);
    SetDefaultLocked(key, value);
}

void Settings::SetDefaultLocked(char const* key, Text const& value)
{
    if (!store.Has(Text(key)))
        store.SetValueText(Text(key), value);
}

void Settings::InitSettings()
{
    std::lock_guard<std::mutex> guard(lock);
    InitSettingsLocked();
}

void Settings::InitSettingsLocked()
{
    store.SetValueText(PrivateNames::cpUsername, "");
    store.SetValueText(PrivateNames::cpPassword, "");
}

Text Settings::GetUsername() const
{
    return GetValue(PrivateNames::cpUsername);
}

void Settings::SetUsername(Text const& name)
{
    SetValue(PrivateNames::cpUsername, name);
}

Text Settings::GetPassword() const
{
    std::lock_guard<std::mutex> guard(lock);
    const Text scrambled = store.GetValueText(PrivateNames::cpPassword);
    if (!scrambled.IsEmpty())
        return PasswordUnscramble(scrambled);
    Text path;
    BuildPrefsPath(path);
    std::string secret;
    return secrets.Lookup(path, secret) ? Text(secret) : Text();
}

void Settings::SetPassword(Text const& password)
{
    std::lock_guard<std::mutex> guard(lock);
    StorePasswordLocked(password);
}

void Settings::StorePasswordLocked(Text const& password)
{
    Text path;
    BuildPrefsPath(path);
    const bool kept = secrets.Available() && secrets.Store(path, password);
    StoreLocked(Text(PrivateNames::cpPassword), kept ? Text() : PasswordScramble(password));
}

}
