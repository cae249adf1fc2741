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

#include "Settings.h"

#include "PasswordScramble.h"
#include "SecretStore.h"
#include "Xml.h"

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
    Text file;
    if (file.Load(path))
    {
        XmlChunk view;
        store.SetFromXml(view.get(file).chunkOf("settings"));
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
    file.Save(path);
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
