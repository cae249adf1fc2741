#pragma once
#include "UserInfo.h"
#include "Windows/People/PeopleDetailsFetch.h"
#include "kivWindow.h"

#include <vector>

namespace VokeriApplication
{
// The timed player 'plut': presses the open player window's play button every interval
// ('edmi': minutes, or ".ss" seconds after a point), unless one of the people listed in
// 'peop' (comma-separated, any letter case) is on the channel. UI thread only.
class TimedPlayerWindow : public kivWindow
{
public:
    static constexpr double kTimerPeriod = 1.0;

    void OnTimerCallback() override;
    void OnOpen() override;
    void OnClose() override;
    void OnHitName(unsigned long name) override;
    void OnCreatePrepare() override;

    // The interval an 'edmi' text gives, in seconds: the minutes of a text without a
    // point, else the number after the first point as seconds.
    static long IntervalSeconds(const kivText& text);

    bool IsArmed() const { return armed; }
    long Countdown() const { return countdown; }
    const PeopleDetailsFetch& OnChannel() const { return onChannel; }

private:
    void Arm();
    void Disarm();
    void AbleButtons();
    void ShowCountdown();
    void PlayUnlessListedPersonOnChannel();
    bool ListedAmong(const std::vector<Vokeri::UserInfo>& people);
    void PressPlay();

    bool armed = false;
    long countdown = 0;           // seconds to the next event
    PeopleDetailsFetch onChannel; // the details of the people on the channel at the event
};
}
