#pragma once
#include "Services/IconsCache.h"
#include "Windows/People/PeopleDetailsFetch.h"
#include "kivWindow.h"

namespace VokeriApplication
{
// The window 'chDe' of the current channel: number and name, administrator, details text
// and icon, and a box that subscribes the user to the channel. The main panel hands it
// 'refr' when the channel changes. UI thread only.
class ChannelDetailsWindow : public kivWindow
{
public:
    static constexpr char kPlaceSetting[] = "ui.windowpositionsize.channeldetails";

    ~ChannelDetailsWindow() override;

    virtual void RefreshContents();

    // Only the window's own attributes: the layout lays it out.
    void OnCreatePrepare() override;
    void OnOpen() override;
    void OnSizeChanged() override;
    void OnClose() override;
    bool OnCommand(unsigned long code, unsigned long arg, void* data) override;
    kivObject* OnNewObject(unsigned long family, unsigned long kind, unsigned long name) override;

    const PeopleDetailsFetch& AdminDetails() const { return adminDetails; }

private:
    void ShowAdmin(const std::string& name);

    IconsCache icons;
    PeopleDetailsFetch adminDetails; // the administrator's name, which the engine may fetch
};
}
