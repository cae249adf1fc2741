#pragma once
#include "Windows/Channels/AdministrationWindow.h"

namespace VokeriApplication
{
// The administration window 'adfc' of a family channel: its access mode is always 4 (only
// the listed people talk and listen), whatever any radio shows, and each people list
// holds at most five people. UI thread only.
class FamilyAdministrationWindow : public AdministrationWindow
{
public:
    static constexpr int kFamilyMode = 4;
    static constexpr int kFamilyLimit = 5;

    void OnOpen() override;
    int GetLimit() override;
    int GetChannelAccessMode() override;
};
}
