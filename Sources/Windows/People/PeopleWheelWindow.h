#pragma once
#include "kivWindow.h"

namespace VokeriApplication
{
// The window 'peWi' of the people wheel; 'd' switches whether do-not-disturb people get
// their own inner ring (from the next reload). UI thread only.
class PeopleWheelWindow : public kivWindow
{
public:
    static constexpr char kPlaceSetting[] = "ui.windowpositionsize.peoplewheel";

    kivObject* OnNewObject(unsigned long family, unsigned long kind, unsigned long name) override;
    void OnSizeChanged() override;
    void OnOpen() override;
    void OnClose() override;
    void OnKeyDown(unsigned long key) override;
    void OnCreatePrepare() override;
};
}
