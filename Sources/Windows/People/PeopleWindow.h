#pragma once
#include "kivWindow.h"

namespace VokeriApplication
{
// The window 'peLi': the stored people groups, the people of one group and the profile
// of one person, as three panes of one strip ('pane') that slides sideways between them.
// The main panel feeds the strip ('refr' when the people on the channel change, 'chan'
// on a channel change). UI thread only.
class PeopleWindow : public kivWindow
{
public:
    static constexpr char kPlaceSetting[] = "ui.windowpositionsize.people";

    kivObject* OnNewObject(unsigned long family, unsigned long kind, unsigned long name) override;
    // The strip keeps its place and width and takes the content's new height.
    void OnSizeChanged() override;
    void OnOpen() override;
    void OnClose() override;
    void OnKeyDown(unsigned long key) override;
    void OnCreatePrepare() override;
    // Drops the answers the profile still awaits.
    void Destroy() override;
};
}
