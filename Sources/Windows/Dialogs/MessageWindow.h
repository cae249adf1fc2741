#pragma once
#include "ServiceMessageData.h"
#include "Windows/EngineTask.h"
#include "kivWindow.h"

namespace VokeriApplication
{
// The modal window 'smsg' that shows one service notice: its text in 'info' and up to
// four buttons ('but0' and 'but1' the first row, 'but2' and 'but3' the second), each of
// which may open a web address and then reconnect, quit or just close. The main panel
// makes or raises it and hands it each notice through Populate; a new notice replaces
// the one shown. An address the engine opens waits for the service off the UI thread,
// with the buttons off meanwhile. UI thread only.
class MessageWindow : public kivWindow
{
public:
    ~MessageWindow() override;

    void OnOpen() override;
    void OnHitName(unsigned long name) override;
    void OnCreatePrepare() override;
    // Drops the answer of an address that still opens.
    void Destroy() override;

    // Shows the notice: the buttons it names (a single "Done" when it names none in the
    // first row), the window shortened by 25 pixels without a second row and by 60 for a
    // text of at most 159 characters, always measured from the laid-out window, so a
    // second notice looks as it would in a fresh window. A notice that asks for it
    // disconnects the engine as it is shown.
    void Populate(Vokeri::ServiceMessageData& message);
    void OnHitName_Button(int index);

    static constexpr long kSecondRowHeight = 25;
    static constexpr long kShortTextHeight = 60;
    static constexpr size_t kShortTextCharacters = 159;

    // The engine's opening of a button's address.
    const EngineTask& Opening() const { return opening; }

private:
    void RestoreLaidOutGeometry();
    void ShowButtons();
    // An address the engine refuses or could not open leaves the window as it is.
    void PerformUrl(const Vokeri::ServiceMessageData::Button& button);
    void AbleButtons();
    void FinishPress(const Vokeri::ServiceMessageData::Button& button);

    Vokeri::ServiceMessageData message;
    long laidOutHeight = -1; // -1 until the layout is in place
    EngineTask opening;
};
}
