#pragma once
#include "kivUiBitmapImage.h"

// The push-to-talk button of the main panel: face 'irOf' released, 'ipOf' pressed; the
// face is the value. A press and a release each report a hit, and the panel reads the
// value to start or end the talk. While talk is disabled the mouse is ignored, but the
// panel can still mirror the talk state with SetValue. Event-loop thread only.
class vokeUiTalkButton : public kivUiBitmapImage
{
public:
    static constexpr long kReleased = 0;
    static constexpr long kPressed = 1;

    // Talk enabled or not; the image's own enabled state and disabled face are left alone.
    void SetActive(bool enabled) override;
    void OnMouseDragged(const kivPoint& point) override;
    void OnMouseUp(const kivPoint& point) override;
    void OnMouseDown(const kivPoint& point) override;
    // Mirrors the talk state without reporting a hit; only a release lets the mouse go.
    void SetValue(long value) override;
    long GetValue() override;

    bool IsTalkEnabled() const { return talkEnabled; }

private:
    void ShowFace(long face);

    bool talkEnabled = false;
};
