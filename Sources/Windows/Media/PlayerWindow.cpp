/*
 * Plays one sound file, with the window's items as controls and the handler as the source for the
 * audio thread. OnOpenDocument empties the player and starts the loader; the timer polls it
 * through FollowLoad until FinishLoad installs the samples or FailLoad reports the error. The same
 * timer then shows the position and, at the end of the file, stops and rewinds. The file length in
 * the handler doubles as the sign that there are samples, so it is zero while a load is under way.
 */
#include "Windows/Media/PlayerWindow.h"

#include "Windows/Media/AudioFileDialog.h"
#include "Application/ClientEngineProvider.h"
#include "IClient.h"
#include "Windows/Media/MediaWindowSupport.h"
#include "Windows/Media/TenthsClock.h"
#include "Application/UiWindowPosition.h"
#include "Windows/MainPane.h"
#include "Windows/WindowTexts.h"
#include "kivUiNativeKeys.h"

#include <cstdio>
#include <iterator>
#include <string>

namespace VokeriApplication
{
namespace
{
constexpr const char* kPositionKey = "ui.windowposition.audioplayer";
constexpr const char* kFileKey = "ui.player.audiofile";
// Gains and positions are held in the items as thousandths.
constexpr long kSliderScale = 1000;
// Paired by index with kSliderGains below: both lists must keep the same order and length.
constexpr unsigned long kGainSliders[] = {kivCode("send"), kivCode("thru"), kivCode("micl")};
constexpr PlayerHandler::Gain kSliderGains[] = {PlayerHandler::kSend, PlayerHandler::kMonitor,
                                                PlayerHandler::kMicrophone};
// What the player reads: every format of the sound-file library.
constexpr const char* kCannotLoad = "]Cannot load. Use a WAV, AIFF, FLAC, Ogg Vorbis, Opus or MP3 sound file.[";
constexpr const char* kLoading = "]Loading[";
}

void PlayerWindow::OnCreatePrepare()
{
    MediaWindowSupport::PrepareSmallWindow(*this);
    kivWindow::OnCreatePrepare();
}

void PlayerWindow::OnOpen()
{
    kivWindow::OnOpen();
    WindowTexts::Localize(*this);
    // A saved position wins; the place below the main window serves the first use.
    if (!UiWindowPosition::Load(kPositionKey, this))
        MediaWindowSupport::PlaceBelowMainWindow(*this);
    for (unsigned long slider : {kivCode("send"), kivCode("thru"), kivCode("micl"), kivCode("scro")})
    {
        SetItemNameAttribute(slider, kivCode("uMin"), 0);
        SetItemNameAttribute(slider, kivCode("uMax"), kSliderScale * 100);
        SetItemNameValue(slider, kSliderScale);
    }
    SetItemNameValue(kivCode("scro"), 0);
    SetItemNameValue(kivCode("loop"), 1);
    SetItemNameValue(kivCode("txsw"), 1);
    // The main panel gets the address of a member of this window, so OnClose sends the command
    // again without it before the window goes.
    MainPane::Command(*this, kivCode("flpl"), reinterpret_cast<unsigned long>(&handler));
    fileLoaded = false;
    // The last file is loaded at the first tick, not here, which leaves time for a document given
    // right after opening to take its place.
    firstTick = true;
    connectedSeen = false;
    filePath.Set(".wav");
    // Replaces the 1000 set above in the three gain sliders with the gains the handler really has.
    ShowGains();
    AbleButtons();
    TimerStart(kTimerPeriod, false, false);
}

void PlayerWindow::OnClose()
{
    loader.Cancel();
    handler.SafeStop();
    MainPane::Command(*this, kivCode("flpl"));
    TimerStop();
    UiWindowPosition::Save(kPositionKey, this);
    kivWindow::OnClose();
}

// A 'chan' counts only after a 'conn' has been seen since opening, and only while a transmitted
// file is playing. Either way the command goes on to the base class.
bool PlayerWindow::OnCommand(unsigned long code, unsigned long value, void* data)
{
    if (code == kivCode("conn"))
        connectedSeen = true;
    // The new channel gets the talk that goes on.
    if (code == kivCode("chan") && connectedSeen && handler.IsPlaying() && Transmits())
    {
        if (Vokeri::IClient* engine = ClientEngineProvider::EngineOf(*this))
            engine->TalkStart();
    }
    return kivWindow::OnCommand(code, value, data);
}

// Play and stop are never both active, and without a loaded file neither is.
void PlayerWindow::AbleButtons()
{
    SetItemNameActive(kivCode("bRew"), fileLoaded);
    SetItemNameActive(kivCode("scro"), fileLoaded);
    SetItemNameActive(kivCode("bPly"), fileLoaded && !handler.IsPlaying());
    SetItemNameActive(kivCode("bStp"), fileLoaded && handler.IsPlaying());
}

bool PlayerWindow::Transmits()
{
    return GetItemNameValue(kivCode("txsw")) != 0;
}

// With transmit on, playing is talking.
void PlayerWindow::SetPlaying(bool on)
{
    Vokeri::IClient* engine = ClientEngineProvider::EngineOf(*this);
    if (engine && Transmits())
        on ? engine->TalkStart() : engine->TalkEnd();
    handler.SetPlaying(on);
    AbleButtons();
}

// While playing, the audio thread is moving the position, so the jump is left as a request in the
// handler and the timer moves the slider. When stopped, the position and the slider are set
// directly.
void PlayerWindow::Rewind()
{
    if (!HasSamples())
        return;
    if (handler.IsPlaying())
    {
        handler.SetPendingSeek(0);
        return;
    }
    handler.GetPlayer().SetPlaybackPos(0);
    SetItemNameValue(kivCode("scro"), 0);
}

void PlayerWindow::Seek(long thousandths)
{
    if (!fileLoaded)
        return;
    // The division is done in double, so small values are not lost: 250 in a file of 441000
    // samples gives 250 / 1000 * 441000 = 110250.
    const long position = static_cast<long>(static_cast<double>(thousandths) / kSliderScale *
                                            static_cast<double>(handler.GetFileLength()));
    if (handler.IsPlaying())
        handler.SetPendingSeek(position);
    else
        handler.GetPlayer().SetPlaybackPos(static_cast<unsigned long>(position));
}

// Reads the gains back once the mode is set, so the sliders show what the handler reports in it.
void PlayerWindow::SetMode(long mode)
{
    handler.SetMode(static_cast<int>(mode));
    ShowGains();
}

void PlayerWindow::ShowGains()
{
    for (size_t i = 0; i < std::size(kGainSliders); ++i)
        SetItemNameValue(kGainSliders[i], static_cast<long>(handler.GetGain(kSliderGains[i]) * kSliderScale));
}

void PlayerWindow::OnHitName(unsigned long name)
{
    for (size_t i = 0; i < std::size(kGainSliders); ++i)
    {
        if (name == kGainSliders[i])
        {
            handler.SetGain(kSliderGains[i], static_cast<float>(GetItemNameValue(name)) / kSliderScale);
            return;
        }
    }
    switch (name)
    {
    case kivCode("bCho"):
    {
        // The dialog works on a copy; `filePath` takes the new file only when its load has
        // finished.
        kivPath chosen(filePath);
        if (UserDialogGet(chosen))
            OnOpenDocument(chosen);
        return;
    }
    case kivCode("bPly"):
        SetPlaying(true);
        return;
    case kivCode("bStp"):
        SetPlaying(false);
        return;
    case kivCode("bRew"):
        Rewind();
        return;
    case kivCode("scro"):
        Seek(GetItemNameValue(name));
        return;
    case kivCode("tako"):
        SetMode(GetItemNameValue(name));
        return;
    case kivCode("loop"):
        handler.GetPlayer().SetLooped(GetItemNameValue(name) != 0);
        return;
    default:
        kivWindow::OnHitName(name);
    }
}

// Space talks over the file while it is held; Tab switches talk-over on or off.
void PlayerWindow::OnKeyDown(unsigned long key)
{
    // Repeated key events while Space is held set the same mode again and change nothing.
    if (key == ' ')
    {
        SetItemNameValue(kivCode("tako"), 1);
        SetMode(1);
        return;
    }
    if (key == kivUiNativeKeys::kTab)
    {
        const long mode = GetItemNameValue(kivCode("tako")) ? 0 : 1;
        SetItemNameValue(kivCode("tako"), mode);
        SetMode(mode);
        return;
    }
    kivWindow::OnKeyDown(key);
}

// Releasing Space ends talk-over even when Tab or the box had switched it on before.
void PlayerWindow::OnKeyUp(unsigned long key)
{
    if (key != ' ')
    {
        kivWindow::OnKeyUp(key);
        return;
    }
    SetItemNameValue(kivCode("tako"), 0);
    SetMode(0);
}

void PlayerWindow::OnOpenDocument(kivPath& path)
{
    // Playing must end before Close takes the samples away from the player. The length of 0 and
    // the cleared seek keep positions of the old file from being applied to the new one.
    handler.SafeStop();
    handler.SetFileLength(0);
    handler.SetPendingSeek(-1);
    handler.GetPlayer().Close();
    SetItemNameValue(kivCode("scro"), 0);
    fileLoaded = false;
    // Held apart from `filePath`, so a load that fails leaves the last playable file as the start
    // of the next dialog.
    loadingPath = path;
    loader.Start(path);
    SetItemNameText(kivCode("titn"), path);
    // Shows the progress and turns the buttons off at once instead of at the next tick.
    FollowLoad();
}

// The load under way: its progress, or its end.
void PlayerWindow::FollowLoad()
{
    switch (loader.Poll())
    {
    case AudioFileLoader::State::kLoading:
        SetItemNameTextFormat(kivCode("time"), "%s %d%%", WindowTexts::MarkedText(*this, kLoading).c_str(),
                              loader.GetPercent());
        break;
    case AudioFileLoader::State::kLoaded:
        FinishLoad();
        break;
    case AudioFileLoader::State::kFailed:
        FailLoad();
        break;
    case AudioFileLoader::State::kIdle:
        break;
    }
    // `fileLoaded` may just have changed, so the buttons follow after each outcome.
    AbleButtons();
}

void PlayerWindow::FinishLoad()
{
    AudioFilePlayerSndFile& player = handler.GetPlayer();
    loader.Install(player);
    // What the 'loop' box shows is what plays.
    player.SetLooped(GetItemNameValue(kivCode("loop")) != 0);
    filePath = loadingPath;
    // Only a file that did load is remembered, so ReloadLastFile is not led to one that failed.
    if (Vokeri::IClient* engine = ClientEngineProvider::EngineOf(*this))
    {
        std::string stored = filePath.SystemPath();
        engine->WriteSetting(kFileKey, stored);
    }
    handler.SetFileLength(static_cast<long>(player.GetSamplesCount()));
    fileLoaded = true;
    SetItemNameText(kivCode("titn"), filePath);
    SetItemNameText(kivCode("time"), TenthsClock::Format(0));
}

// `fileLoaded` is still false from OnOpenDocument, so the play controls stay inactive.
void PlayerWindow::FailLoad()
{
    std::printf("%s\n", loader.GetError().c_str());
    loader.Cancel(); // back to idle
    SetItemNameText(kivCode("titn"), WindowTexts::MarkedText(*this, kCannotLoad).c_str());
    SetItemNameText(kivCode("time"), TenthsClock::Format(0));
}

bool PlayerWindow::UserDialogGet(kivPath& path)
{
    return AudioFileDialog::ChooseToOpen(GetNativeWindowRef(), path);
}

// Needs a file length above zero, which the timer checks, because it divides by it. Sample 110250
// of 441000 puts the slider at 250.
void PlayerWindow::ShowPosition()
{
    const unsigned long position = handler.GetPlayer().GetPlaybackPos();
    const double count = static_cast<double>(handler.GetFileLength());
    SetItemNameValue(kivCode("scro"), static_cast<long>(static_cast<double>(position) / count * kSliderScale));
    SetItemNameText(kivCode("time"), TenthsClock::Format(static_cast<long>(position)));
}

// A stored file that no longer exists is passed over without a message.
void PlayerWindow::ReloadLastFile()
{
    std::string stored;
    Vokeri::IClient* engine = ClientEngineProvider::EngineOf(*this);
    if (!engine || !engine->ReadSetting(kFileKey, stored) || stored.empty())
        return;
    kivPath last;
    last.FromSystemPath(stored.c_str());
    if (last.Exists())
        OnOpenDocument(last);
}

void PlayerWindow::OnTimerCallback()
{
    // A file the user gave before this tick stays.
    if (firstTick && !fileLoaded && !loader.IsLoading())
        ReloadLastFile();
    firstTick = false;
    if (loader.IsLoading())
        FollowLoad();
    if (!handler.IsPlaying())
        return;
    if (HasSamples())
        ShowPosition();
    if (handler.GetPlayer().IsEnd())
    {
        // Stopping comes first so that Rewind takes its direct path; otherwise it would only leave
        // a seek request with a handler that no longer plays.
        SetPlaying(false);
        Rewind();
    }
}
}
