#pragma once
#include "Audio/AudioFileLoader.h"
#include "Audio/PlayerHandler.h"
#include "kivPath.h"
#include "kivWindow.h"

namespace VokeriApplication
{
// The audio player 'aupl': plays a sound file on the local speaker and, with 'txsw' on,
// into the channel as a talk, instead of the microphone (mode 0) or under it (talk-over,
// mode 1, while Space is held or 'tako' is on). Its handler does the mixing on the audio
// thread; the main panel installs it in the sound stream ('flpl'). The timed player
// presses its 'bPly'. UI thread only, except the handler's mix.
class PlayerWindow : public kivWindow
{
public:
    static constexpr double kTimerPeriod = 0.1;

    bool OnCommand(unsigned long code, unsigned long value, void* data) override;
    void OnTimerCallback() override;
    void OnOpen() override;
    void OnClose() override;
    void OnHitName(unsigned long name) override;
    void OnKeyDown(unsigned long key) override;
    void OnKeyUp(unsigned long key) override;
    // Stops playing and starts loading the file on a worker thread (a load under way is
    // cancelled): 'titn' shows the file and 'time' how much is loaded, and the timer
    // hands the samples to the player once they are ready. A file that cannot be played
    // leaves the player empty and says so in 'titn'.
    void OnOpenDocument(kivPath& path) override;
    void OnCreatePrepare() override;

    PlayerHandler& Handler() { return handler; }
    bool IsLoading() const { return loader.IsLoading(); }

protected:
    // The file to play, asked of the user, starting at the given one.
    virtual bool UserDialogGet(kivPath& path);

private:
    void AbleButtons();
    void SetPlaying(bool on);
    void Rewind();
    void Seek(long thousandths);
    void SetMode(long mode);
    void ShowGains();
    void ShowPosition();
    void ReloadLastFile();
    void FollowLoad();
    void FinishLoad();
    void FailLoad();
    bool Transmits();
    bool HasSamples() const { return handler.GetFileLength() > 0; }

    PlayerHandler handler;
    AudioFileLoader loader;
    bool firstTick = false;
    bool fileLoaded = false;
    bool connectedSeen = false;
    kivPath filePath;
    kivPath loadingPath; // the file the loader works on
};
}
