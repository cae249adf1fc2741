/*
 * Feeds the engine's audio blocks to a recorder and controls it from the window. While registered
 * as the audio delegate, the window receives blocks on the audio thread and passes them on; the
 * timer lets the recorder do its remaining work on the UI thread. Recording needs a path chosen
 * since the window was opened.
 */
#include "Windows/Media/RecorderWindow.h"

#include "Windows/Media/AudioFileDialog.h"
#include "Audio/AudioHardware.h"
#include "Application/ClientEngineProvider.h"
#include "IClient.h"
#include "Windows/Media/MediaWindowSupport.h"
#include "Windows/Media/TenthsClock.h"
#include "Application/UiWindowPosition.h"
#include "Windows/MainPane.h"
#include "Windows/WindowTexts.h"

namespace VokeriApplication
{
namespace
{
constexpr const char* kPositionKey = "ui.windowposition.audiorecorder";
}

// For a window destroyed without OnClose: the engine must not keep a pointer to it. After OnClose
// the flag makes this do nothing.
RecorderWindow::~RecorderWindow()
{
    Unregister();
}

void RecorderWindow::OnCreatePrepare()
{
    MediaWindowSupport::PrepareSmallWindow(*this);
    kivWindow::OnCreatePrepare();
}

void RecorderWindow::OnOpen()
{
    kivWindow::OnOpen();
    WindowTexts::Localize(*this);
    if (!UiWindowPosition::Load(kPositionKey, this))
        MediaWindowSupport::PlaceBelowMainWindow(*this);
    if (Vokeri::IClient* engine = ClientEngineProvider::EngineOf(*this))
    {
        engine->SetAudioDelegate(this);
        // Set only when an engine took the window, so Unregister never clears a delegate this
        // window did not set.
        registered = true;
    }
    // Each opening asks for the path again, but `basePath` stays and is proposed in the dialog.
    pathChosen = false;
    SetItemNameActive(kivCode("bStp"), false);
    SetItemNameActive(kivCode("bRec"), false);
    TimerStart(kTimerPeriod, false, false);
}

void RecorderWindow::Unregister()
{
    if (!registered)
        return;
    registered = false;
    if (Vokeri::IClient* engine = ClientEngineProvider::EngineOf(*this))
        engine->SetAudioDelegate(nullptr);
}

void RecorderWindow::OnClose()
{
    Unregister();
    recorder.Stop();
    TimerStop();
    UiWindowPosition::Save(kPositionKey, this);
    kivWindow::OnClose();
}

void RecorderWindow::AbleButtons()
{
    SetItemNameActive(kivCode("bStp"), pathChosen && recorder.IsRecording());
    SetItemNameActive(kivCode("bRec"), pathChosen && !recorder.IsRecording());
}

// Cancelling keeps an earlier choice and its buttons; before any choice, recording stays
// unavailable.
void RecorderWindow::ChoosePath()
{
    if (basePath.IsEmpty())
        basePath.Set("Recording.wav");
    kivPath chosen(basePath);
    if (!UserDialogPut(chosen))
        return;
    basePath = chosen;
    SetItemNameText(kivCode("titn"), basePath);
    recorder.SetBasePath(basePath);
    pathChosen = true;
}

// The file says the rate the blocks come at: the stream's.
void RecorderWindow::Record()
{
    if (!pathChosen)
        return;
    // The main panel fills this in through the command's data pointer. If it stays null or has no
    // rate, the last known rate is kept, at first the default.
    AudioHardware* hardware = nullptr;
    MainPane::Command(*this, kivCode("auhd"), 0, &hardware);
    if (hardware && hardware->GetSampleRate() > 0)
        rate = hardware->GetSampleRate();
    recorder.SetSampleRate(rate);
    recorder.Record();
}

void RecorderWindow::OnHitName(unsigned long name)
{
    switch (name)
    {
    case kivCode("bCho"):
        ChoosePath();
        break;
    case kivCode("bRec"):
        Record();
        break;
    case kivCode("bStp"):
        recorder.Stop();
        break;
    default:
        kivWindow::OnHitName(name);
        // Names not handled here leave the recorder alone, so the buttons need no update.
        return;
    }
    AbleButtons();
}

bool RecorderWindow::UserDialogPut(kivPath& path)
{
    return AudioFileDialog::ChooseToSave(GetNativeWindowRef(), path);
}

void RecorderWindow::OnTimerCallback()
{
    recorder.ProcessIdle();
    // Uses the rate this recording was started with: 72000 frames at 48000 are 1.5 seconds. After
    // a stop the last time stays on show.
    if (recorder.IsRecording())
        SetItemNameText(kivCode("time"), TenthsClock::Format(recorder.GetRecordedFrames(), rate));
}

// Runs on the audio thread, so it must not touch the window's items or its path.
void RecorderWindow::OnAudioTransmitting(float* samples, int count)
{
    recorder.Process(samples, count);
}

void RecorderWindow::OnAudioReceiving(float* samples, int count)
{
    recorder.Process(samples, count);
}
}
