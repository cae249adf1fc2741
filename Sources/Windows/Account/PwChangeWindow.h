#pragma once
#include "kivWindow.h"

namespace VokeriApplication
{
// The password-change sheet 'pwch' on the main window: the new password twice; once the
// service has taken it, the client reconnects with it. A refusal keeps the window open
// and says so in 'stts'. UI thread only.
class PwChangeWindow : public kivWindow
{
public:
    kivObject* OnNewObject(unsigned long family, unsigned long kind, unsigned long name) override;
    void OnOpen() override;
    void OnClose() override;
    void OnHitName(unsigned long name) override;
    void OnCreatePrepare() override;

private:
    void Save();
};
}
