#pragma once
#include <mutex>

#include "Text.h"
#include "TextsArchive.h"

class SecretStore;

// Command-line overrides for one run, null unless set; the host sets them before it
// makes the engine (CommandLineOverrides does it from "-prefspath", "-user", "-pass").
extern char const* gpAlternatePreferencesPath;
extern char const* gpAlternateUsername;
extern char const* gpAlternatePassword;

// Keys of the voice activation's settings.
extern char const* const cpSettings_AutoTalk_On;
extern char const* const cpSettings_AutoTalk_ActivateLevel;
extern char const* const cpSettings_AutoTalk_ActivateTime;
extern char const* const cpSettings_AutoTalk_DeactivateLevel;
extern char const* const cpSettings_AutoTalk_DeactivateTime;

namespace Vokeri
{

namespace PublicNames
{
extern char const* const cpIsRegisteredLogin;
extern char const* const cpPlayThru;
extern char const* const cpCBSounds;
extern char const* const cpMessageReceivedFeedback;
extern char const* const cpDisableUserUpdates;
extern char const* const cpFlushAudioQueueWhenTalk;
extern char const* const cpPrefersEnglishLocale;
extern char const* const cpGpsTime;
extern char const* const cpGpsPosition;
extern char const* const cpGpsMode;
extern char const* const cpGpsCity;
extern char const* const cpApnToken;
extern char const* const cpSpeakerOff;
extern char const* const cpUserEmail;
}

namespace PrivateNames
{
extern char const* const cpUsername;
extern char const* const cpPassword;
extern char const* const cpVolumeIn;
extern char const* const cpVolumeOut;
extern char const* const cpUseDebugServer;
extern char const* const cpDoNotDisturb;
// The text whose CRC text a guest log-in sends as its password.
extern char const* const cpGuestPassword;
}

// The client's preferences: texts under dotted keys, loaded from one XML file in the
// user's preferences folder when the object is made and written back whole after
// every change. Used from the UI thread and the engine thread: every operation holds
// the object's lock, so each is atomic with respect to the other thread.
class Settings
{
public:
    // The default of PrivateNames::cpGuestPassword.
    static char const* const kDefaultGuestPassword;

    Settings();
    // With the password kept in the given store where it is available (tests pass a fake).
    explicit Settings(SecretStore& secrets);

    void Load();
    void Save();
    void BuildPrefsPath(Text& path) const;

    Text GetValue(Text const& key) const;
    Text GetValue(char const* key) const;
    float GetValueFloat(char const* key) const;
    void SetValue(Text const& key, Text const& value);
    void SetValue(char const* key, Text const& value);
    void SetValue(char const* key, char const* value);
    void SetValueFloat(char const* key, float value);
    // Stored only when the key is absent; never saves.
    void SetDefaultValue(char const* key, char const* value);
    void SetDefaultValue(char const* key, Text const& value);
    void InitSettings();

    Text GetUsername() const;
    void SetUsername(Text const& name);
    Text GetPassword() const;
    // Into the Secret Service when one answers ("private.password" then stays empty),
    // else scrambled into "private.password"; then saves.
    void SetPassword(Text const& password);

    // The first trouble of the run that keeps settings from being kept (a file that
    // cannot be set aside, a failed save), as a sentence for the user; given once a run.
    bool TakeTrouble(Text& text);

private:
    void SetAsideLocked(const Text& path);
    void NoteTroubleLocked(const Text& text);
    void LoadLocked();
    void SaveLocked();
    void StoreLocked(Text const& key, Text const& value);
    void StorePasswordLocked(Text const& password);
    void SetDefaultLocked(char const* key, Text const& value);
    void InitSettingsLocked();

    SecretStore& secrets;
    mutable std::mutex lock; // guards store; taken by the UI and the engine thread
    TextsArchive store;
    Text trouble;              // guarded by lock
    bool troubleTaken = false; // guarded by lock
};

}
