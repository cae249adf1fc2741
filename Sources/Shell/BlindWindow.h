#pragma once
#include "kivWindow.h"

namespace VokeriApplication
{
// The compact window 'blnd': talk, stop talking, and search the next or previous channel
// with activity, straight on the engine; its item 'disp' shows the channel number, which
// the main panel writes. Its look comes from its layout. UI thread only.
class BlindWindow : public kivWindow
{
public:
    void OnHitName(unsigned long name) override;
};
}
