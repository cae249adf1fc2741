#pragma once
#include "Windows/EngineTask.h"
#include "kivWindow.h"

namespace VokeriApplication
{
// The password-change sheet 'pwch' on the main window: the new password twice; once the
// service has taken it, the client reconnects with it. A refusal keeps the window open
// and says so in 'stts'. The change waits for the service off the UI thread with 'Okay'
// off; closing the window meanwhile drops the answer. UI thread only.
class PwChangeWindow : public kivWindow
{
public:
    kivObject* OnNewObject(unsigned long family, unsigned long kind, unsigned long name) override;
    void OnOpen() override;
    void OnClose() override;
    void OnHitName(unsigned long name) override;
    void OnCreatePrepare() override;
    // Drops the answer still awaited.
    void Destroy() override;

    const EngineTask& Saving() const { return saving; }

private:
    void Save();
    void TakeAnswer(bool taken);

    EngineTask saving; // the new password on its way to the service
};
}
