#pragma once
#include "kivUiBitmapButton.h"

// A status lamp of the main panel: face 'irOf' while dark, 'ipOf' while lit, lit and
// darkened through SetActive (the widget itself stays enabled). With auto-off, a report
// lights it for one second after the last one. The mouse passes through it.
// Event-loop thread only.
class UiStatusBlinker : public kivUiBitmapButton
{
public:
    static constexpr double kAutoOffSeconds = 1.0;

    UiStatusBlinker() = default;

    void OnTimerCallback() override;
    void SetActive(bool on) override;
    void OnUpdate(const kivRect& area) override;
    bool CanClick() override;

    bool IsLit() const { return lit; }

protected:
    explicit UiStatusBlinker(bool autoOff) : autoOff(autoOff) {}

private:
    void Light(bool on);

    bool autoOff = false;
    bool lit = false;
};
