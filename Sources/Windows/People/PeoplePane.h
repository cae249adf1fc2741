#pragma once
#include "kivUiBitmapViewContainer.h"

namespace VokeriApplication
{
// The strip of the people window: the groups ('grps'), people ('peop') and profile
// ('prof') panes side by side, 330 px each, of which the window shows one. 'anim' slides
// the strip to a pane, 66 px a 0.04-s tick; a new 'anim' mid-slide retargets it, and
// since every place is a multiple of 66 px from every target it lands exactly.
class PeoplePane : public kivUiBitmapViewContainer
{
public:
    enum Pane : long
    {
        kGroups = 0,
        kPeople = 1,
        kProfile = 2,
    };
    static constexpr long kStripWidth = 990;
    static constexpr long kPaneWidth = 330;
    static constexpr long kStep = 66;
    static constexpr double kTickSeconds = 0.04;

    kivObject* OnNewObject(unsigned long family, unsigned long kind, unsigned long name) override;
    // 'chan' hides the quick administration, 'refr' refreshes the people list, 'anim'
    // with a pane index slides there.
    bool OnCommand(unsigned long code, unsigned long arg, void* data) override;
    void OnTimerCallback() override;
    void OnOpen() override;
    // Keys reach the people list only while it is shown.
    void OnKeyDown(unsigned long key) override;

    void AnimateTo(long pane);
    long CurrentPane() const { return current; }

private:
    void SetupGuiAtDestination();
    // Tells the profile pane that the strip rests elsewhere.
    void LeftTheProfile();

    long current = kPeople;
    long target = -kPaneWidth; // the strip's left edge, in the window's content
};
}
