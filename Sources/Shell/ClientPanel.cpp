#include "Shell/ClientPanel.h"

#include "Application/ClientApplication.h"
#include "Application/ClientIdentity.h"
#include "EngineThread.h"
#include "IClient.h"
#include "kivWindow.h"
#include "kivWindowManager.h"

#include <cstdio>

namespace VokeriApplication
{
namespace
{
constexpr int kTicksPerClockUpdate = 30;      // once a second
constexpr int kTicksPerPositionUpdate = 1800; // once a minute
constexpr int kCloseRequestsToQuit = 3;
// An output meter above this counts as sound heard, for the diagnostics.
constexpr float kHeardLevel = 0.02f;
// Ticks of quiet output that end a stretch of sound heard (a third of a second).
constexpr int kQuietTicksEndingSound = 10;

ClientApplication* ClientOf(kivApplicationObject& object)
{
    return dynamic_cast<ClientApplication*>(object.GetApplication());
}
}

ClientPanel::ClientPanel() = default;

ClientPanel::~ClientPanel() = default;

void ClientPanel::OnOpen()
{
    kivUiBitmapViewContainer::OnOpen();
    quitPending = connected = talking = false;
    closeRequests = 0;
    applicationInFront = true;
    applyOwnDoNotDisturbOnce = false;
    ClientApplication* application = ClientOf(*this);
    engine = application ? application->ClientEngine() : nullptr;
    if (!engine)
        return;
    SetItemNameText(kivCode("pttT"), application->Localizer()->AllStr("*PUSH_TO_TALK_BUTTON"));
    inputMeter = GetItemNamed(kivCode("meti"));
    outputMeter = GetItemNamed(kivCode("meto"));
    bufferMeter = GetItemNamed(kivCode("metb"));
    SetItemNameAttribute(kivCode("inpV"), kivCode("uMax"), 100000);
    SetItemNameAttribute(kivCode("outV"), kivCode("uMax"), 100000);
    SetItemNameValue(kivCode("sele"), 1);
    for (unsigned long lamp : {kivCode("noSV"), kivCode("noCH"), kivCode("noCD"), kivCode("mus0"), kivCode("stAD")})
        SetItemNameActive(lamp, false);
    notices.SetApplication(GetApplication());
    engine->SetDelegate(this);
    ClientIdentity::Send(*engine);
    TimerStart(kUiPeriod, false, false);
    clockTicks = positionTicks = 0;
    StartEngineThread();
    favourites.Load(*engine);
    LoadPresets();
    Vokeri::AutoTalkInfo autoTalk; // the defaults: off, on at 0.3 at once, off at 0.2 after 0.5 s
    engine->ReadAutoTalk(autoTalk);
    SetItemNameValue(kivCode("atko"), autoTalk.on);
    std::string playThrough;
    engine->ReadSetting("public.playthru", playThrough);
    SetItemNameValue(kivCode("thru"), kivText(playThrough.c_str()).Similar("1") ? 1 : 0);
    engine->Connect();
    // The sound stream starts on the first tick, once the window is on screen: opening
    // the device (a JACK client, or PortAudio probing every device) and building the cue
    // sounds takes longer than making the window, and the window need not wait for it.
    soundAwaited = true;
    SetItemNameVisible(kivCode("nosd"), false);
    ApplySettingsButSound();
    kivUbo* number = GetItemNamed(kivCode("infc"));
    const kivPoint at = number->GetPosition();
    number->MoveToPosition(at.h, at.v + 20);
    std::string remoteDevice;
    engine->ReadSetting(RemoteControllers::kDeviceSetting, remoteDevice);
    remote.SetDelegate(this);
    remote.Begin(remoteDevice);
}

void ClientPanel::ApplySettings()
{
    RestartSound();
    ApplySettingsButSound();
}

void ClientPanel::RestartSound()
{
    soundAwaited = false;
    StopSound();
    const bool soundOpen = StartSound();
    SetItemNameVisible(kivCode("nosd"), !soundOpen);
}

void ClientPanel::ApplySettingsButSound()
{
    engine->ApplyRuntimeSettings();
    std::string hotKeyName;
    engine->ReadSetting("ui.talkhotkey", hotKeyName);
    hotKey.Install(dynamic_cast<kivWindow*>(GetParent()), kivText(hotKeyName.c_str()), this);
}

bool ClientPanel::StartSound()
{
    if (audio.PlayForClient(engine, GetParent() ? GetParent()->GetNativeWindowRef() : nullptr))
        return true;
    std::printf("No sound device open: %s\n", audio.GetError().c_str());
    return false;
}

void ClientPanel::StopSound()
{
    audio.Stop();
}

void ClientPanel::MuteSound(bool on)
{
    audio.Mute(on);
}

void ClientPanel::StartEngineThread()
{
    Vokeri::IClient* client = engine;
    engineThread = std::make_unique<EngineThread>([client] { client->ThreadUpdate(); });
    if (!engineThread->Start())
        std::printf("Cannot start the engine thread\n");
}

// Stops by flag and wake-up, so a close that comes before the thread has run at all
// ends it just the same.
void ClientPanel::StopEngineThread()
{
    if (engineThread)
        engineThread->Stop();
    engineThread.reset();
}

void ClientPanel::OnClose()
{
    if (engine)
    {
        std::printf("Heard from the channel: %.1f s\n", heardSeconds);
        remote.End();
        StopSound();
        StopEngineThread();
        TimerStop();
        notices.Clear();
        personDetails.Drop();
        onAirDetails.Drop();
        administrationAccess.Drop();
        engine->SetDelegate(nullptr);
        hotKey.Uninstall();
    }
    engine = nullptr;
    kivUiBitmapViewContainer::OnClose();
}

bool ClientPanel::OnAskClose()
{
    if (!connected || !engine)
        return true;
    if (++closeRequests >= kCloseRequestsToQuit)
    {
        // The server never confirmed: the normal shut-down still runs (End, then the
        // engine's destructor), keeping what the user set. The log-out or any other
        // post in flight is given up, so the engine thread's step ends at once.
        std::printf("Quitting without the disconnection\n");
        engine->AbandonWebRequests();
        if (kivWindowManager* manager = Manager())
            manager->Shutdown();
        return false;
    }
    quitPending = true;
    engine->Disconnect();
    return false;
}

void ClientPanel::OnTimerCallback()
{
    if (!engine)
        return;
    if (soundAwaited)
        RestartSound();
    engine->Update();
    if (!engine)
        return;
    FollowTalker();
    inputMeter->SetValue(static_cast<long>(engine->GetInputLevel() * 1000));
    const float outputLevel = engine->GetOutputLevel();
    outputMeter->SetValue(static_cast<long>(outputLevel * 1000));
    NoteSoundHeard(outputLevel);
    bufferMeter->SetValue(static_cast<long>(engine->GetReceiveBufferLevel() * 1000));
    if (++clockTicks % kTicksPerClockUpdate == 0)
        ShowClocks();
    if (++positionTicks % kTicksPerPositionUpdate == 0)
        UpdateMyGpsLocation();
}

// Diagnostics of what plays: the seconds heard, and each stretch of sound as it starts
// and a moment after it ends.
void ClientPanel::NoteSoundHeard(float outputLevel)
{
    if (outputLevel > kHeardLevel)
    {
        heardSeconds += kUiPeriod;
        quietTicks = 0;
        if (!soundPlaying)
            std::printf("Sound playing\n");
        soundPlaying = true;
    }
    else if (soundPlaying && ++quietTicks == kQuietTicksEndingSound)
    {
        soundPlaying = false;
        std::printf("Sound ended\n");
    }
}

void ClientPanel::ShowClocks()
{
    const int session = engine->GetSessionConnectedTime();
    ShowTime(kivCode("tilo"), session);
    if (session != -1)
        ShowTime(kivCode("tico"), engine->GetChannelConnectedTime());
}

void ClientPanel::ShowTime(unsigned long item, int seconds)
{
    if (seconds == -1)
        SetItemNameText(item, "-:--:--");
    else
        SetItemNameTextFormat(item, "%01d:%02d:%02d", seconds / 3600, (seconds / 60) % 60, seconds % 60);
}

kivWindowManager* ClientPanel::Manager()
{
    return dynamic_cast<kivWindowManager*>(GetWindowManager());
}

void ClientPanel::Send(unsigned long code, unsigned long value, unsigned long window, unsigned long item,
                       unsigned long child)
{
    if (kivWindowManager* manager = Manager())
        manager->GetItemNamed(window, item, child)->OnCommand(code, value, nullptr);
}

bool ClientPanel::IsWindowOpen(unsigned long window)
{
    kivWindowManager* manager = Manager();
    return manager && manager->FindWindowNamed(window);
}

void ClientPanel::OpenWindow(unsigned long window)
{
    if (kivWindowManager* manager = Manager())
        manager->SetFocusOrCreate(window);
}
}
