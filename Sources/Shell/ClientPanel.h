#pragma once
#include "Audio/AudioHardware.h"
#include "Shell/Favourites.h"
#include "Shell/PersonDetailsQueue.h"
#include "Services/HotKeyController.h"
#include "IClientDelegate.h"
#include "RemoteControllers/RemoteControllers.h"
#include "RemoteControllers/RemoteControllersDelegate.h"
#include "ServiceMessageData.h"
#include "Shell/ServiceNotices.h"
#include "UserInfo.h"
#include "Windows/People/PeopleDetailsFetch.h"
#include "kivBitmap.h"
#include "kivUiBitmapViewContainer.h"

#include <cstdint>
#include <ctime>
#include <memory>
#include <vector>

class EngineThread;
class kivWindowManager;

namespace VokeriApplication
{
class GeoWindow;
class TalkHistoryWindow;

// The main panel, item 'pane' of the main window: the engine's delegate, the user's
// controls of the main window, the hub of the commands between windows, and the host
// of the engine thread and of the 1/30 s user-interface pump. Its life (ClientPanel.cpp),
// the engine's callbacks (ClientPanelCallbacks.cpp) and the controls and commands
// (ClientPanelCommands.cpp) are in three files.
//
// Everything here runs on the main thread, the engine's callbacks included (the pump
// delivers them); the engine thread runs only IClient::ThreadUpdate.
class ClientPanel : public kivUiBitmapViewContainer,
                    public Vokeri::IClientDelegate,
                    public HotKeyDelegate,
                    public RemoteControllersDelegate
{
public:
    static constexpr double kUiPeriod = 1.0 / 30;

    ClientPanel();
    ~ClientPanel() override;

    // Life cycle.
    void OnOpen() override;
    void OnClose() override;
    // True when the main window may close now; while connected the first two requests
    // disconnect and refuse (the window goes when the disconnection arrives), the third
    // ends the program through the normal shut-down.
    bool OnAskClose() override;
    void OnTimerCallback() override;
    // Restarts the sound and re-reads the run-time settings.
    void ApplySettings();

    // Controls and commands.
    kivObject* OnNewObject(unsigned long family, unsigned long kind, unsigned long name) override;
    void OnHitName(unsigned long name) override;
    void OnKeyDown(unsigned long key) override;
    void OnKeyUp(unsigned long key) override;
    bool OnMenu(unsigned long code) override;
    bool OnCommand(unsigned long code, unsigned long value, void* data) override;
    // Opens the address in the user's browser when it is an http or https address;
    // false otherwise.
    static bool OnOpenBrowserPage(const char* url);

    // The engine's callbacks.
    void OnConnected() override;
    void OnDisconnected() override;
    void OnConnectFailed() override;
    void OnConnectWrongUsernameOrPassword() override;
    void OnAutoConnecting() override;
    void OnChannelChanged(int channel) override;
    void OnTalkStarts() override;
    void OnTalkEnds() override;
    void OnTalkStartAck() override;
    void OnTalkEnabled() override;
    void OnTalkDisabled() override;
    void OnChannelPeopleChanged() override;
    void OnServerDataRunning(bool running) override;
    void OnChannelDataRunning(bool running) override;
    void OnChannelConnected(bool connected) override;
    void OnServiceMessage() override;
    int OnGetResourceSize(std::string& name) override;
    bool OnLoadResource(std::string& name, void* buffer, int size) override;
    void OnSignal(float strength) override;
    void OnChannelInfoChanged() override;
    void OnSessionError() override;
    void OnChannelError() override;
    void OnChannelFull() override;
    void OnChannelEvent(Vokeri::ChannelEventInfo& event) override;
    void OnReceivedGPSUpdate(int user) override;
    void OnReceivedPhotoUpdate(int user) override;
    void OnUserMessagesListUpdated() override;
    void OnReceivedTalkYield(int user) override;
    void OnTalkEnabledByTimeout() override;
    void OnReadCurrentGpsPosition(std::string& position) override;
    void OnUpdateUiGpsPosition(std::string& position) override;

    // The talk hot key and the remote: talk while held, search the channels.
    void HotKeyPressed(HotKeyController* controller) override;
    void HotKeyReleased(HotKeyController* controller) override;
    void OnRemoteScanForeward() override;
    void OnRemoteScanBackward() override;
    void OnRemoteTalkStart() override;
    void OnRemoteTalkEnd() override;

    bool IsConnected() const { return connected; }
    bool IsTalking() const { return talking; }
    bool IsApplicationInFront() const { return applicationInFront; }
    const Favourites& GetFavourites() const { return favourites; }
    // The engine reads that may wait for the web API, off the UI thread: the details of
    // a person the callbacks name, those of the people on the air, the user's rights on
    // the channel that choose an administration window, and a channel search.
    const EngineTask& PersonDetails() const { return personDetails.Task(); }
    const EngineTask& OnAirDetails() const { return onAirDetails; }
    const EngineTask& ChannelSearching() const { return channelSearch; }
    const EngineTask& AdministrationAccess() const { return administrationAccess; }
    AudioHardware& Audio() { return audio; }

protected:
    // The sound stream for the engine; false when no device could be opened.
    virtual bool StartSound();
    virtual void StopSound();
    virtual void MuteSound(bool on);

private:
    // ClientPanel.cpp
    void StartEngineThread();
    void StopEngineThread();
    // The sound stream (re)started, and 'nosd' showing whether it could not be.
    void RestartSound();
    // The run-time settings and the hot key.
    void ApplySettingsButSound();
    void ShowClocks();
    void NoteSoundHeard(float outputLevel);
    void ShowTime(unsigned long item, int seconds);
    kivWindowManager* Manager();
    // The command to the item at the path under the window manager; a window that is
    // not open takes it unseen.
    void Send(unsigned long code, unsigned long value, unsigned long window, unsigned long item = 0,
              unsigned long child = 0);
    bool IsWindowOpen(unsigned long window);
    void OpenWindow(unsigned long window);

    // ClientPanelCallbacks.cpp
    void ShowChannelEvent(int kind, int user);
    void ShowChannelEventDetails(int kind, int user, bool known, const Vokeri::UserInfo& person);
    void ShowEventLine(int kind, const std::string& label);
    void FollowTalker();
    void ApplyOwnDoNotDisturb();
    std::string ShowOnAir(const std::vector<Vokeri::UserInfo>& people);
    void LoadPicture(kivBitmap& picture, const std::string& path, unsigned long item);
    std::string AdminMark(int user);
    std::string PersonLabel(int user, const Vokeri::UserInfo& person);
    void EventToTalkHistory(int user, bool start, bool yield);
    TalkHistoryWindow* TalkHistory();
    void StartInTalkHistory(int user, bool yield, time_t at, bool known, const Vokeri::UserInfo& person);
    void UpdateGeoInfo(int user, const std::string& position);
    GeoWindow* MapWindow();
    void PlaceOnMap(int user, const std::string& name, const std::string& position);
    void UpdateMyGpsLocation();
    // Queues the notice; ShowServiceMessage shows it once the pump's tick has returned.
    void DisplayServiceMessage(Vokeri::ServiceMessageData& notice);
    void ShowServiceMessage(Vokeri::ServiceMessageData& notice);

    // ClientPanelCommands.cpp
    void ChannelIsChanging();
    bool IsShortcutHeld();
    void SetChannel(int number);
    void KeyDigit(int digit);
    void ShowChannelNumber(int number);
    void LoadPresets();
    void LightPresets();
    void ShowPreset(int n, int channel);
    void OnHitPresetSwitch(int n);
    void OnHitPresetStore(int n);
    void FavouritesChanged();
    void OnHitAutoTalk();
    void TryAdministration(unsigned long code);
    void AskSendNewUserMessageTo(int user, int group, bool invitation);
    void AskReportAbuse(int user);
    void OpenUserProfile();
    void CloseAllAndResetWindowPositions();
    bool OpenServicePage(unsigned long code);

    static constexpr int kNobody = -1;

    Vokeri::IClient* engine = nullptr; // not owned; from open to close
    int channel = 0;
    std::unique_ptr<EngineThread> engineThread;
    bool quitPending = false;
    // Opened, the sound stream not yet started: it starts on the first tick.
    bool soundAwaited = false;
    bool connected = false;
    bool talking = false;
    kivText typedDigits;
    kivBitmap channelPlatePicture;
    kivBitmap channelIconPicture;
    kivBitmap userPicture;
    int closeRequests = 0;
    AudioHardware audio;
    HotKeyController hotKey;
    RemoteControllers remote;
    bool applicationInFront = true;
    Favourites favourites;
    bool applyOwnDoNotDisturbOnce = false;
    uint64_t clockTicks = 0;
    uint64_t positionTicks = 0;
    double heardSeconds = 0; // while the output meter showed sound
    bool soundPlaying = false;
    int quietTicks = 0;        // of quiet output since sound last played
    int shownTalker = kNobody; // the engine's talker as last shown
    PersonDetailsQueue personDetails;
    PeopleDetailsFetch onAirDetails;
    EngineTask channelSearch;
    EngineTask administrationAccess;
    unsigned channelEvents = 0; // shown so far: a late answer of an older one is not shown
    int pictureUser = kNobody;  // whose picture 'usic' shows
    // The meters the pump sets on every tick, found once at open so that a tick walks no
    // list of items (the framework's stand-in item while the layout has none).
    kivUbo* inputMeter = nullptr;
    kivUbo* outputMeter = nullptr;
    kivUbo* bufferMeter = nullptr;
    ServiceNotices notices{[this](Vokeri::ServiceMessageData& notice) { ShowServiceMessage(notice); }};
};
}
