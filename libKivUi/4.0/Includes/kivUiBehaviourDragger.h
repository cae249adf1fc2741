#pragma once
#include "kivUiBehaviour.h"

#include <cstdint>

// A value dragged within a range: the user value (a float in the user range, what the
// owner reports) and the display value (an integer in the display range, what the
// owner draws) move together. The user value is clamped to the user range, then to
// the optional lower and upper limits; the display value follows it, truncated.
// Layout attributes give user values in hundredths. Event-loop thread only.
class kivUiBehaviourDragger : public kivUiBehaviour
{
public:
    float GetDisplayValue() override;
    // Maps back to a user value, then SetUserValue: limits apply and the display value
    // is recomputed from the user value.
    bool SetDisplayValue(float value) override;
    // The four range setters store only; nothing is recomputed.
    void SetDisplayMin(long value) override;
    void SetDisplayMax(long value) override;
    float GetUserValue() override;
    // DisplayChanged when the display value moved with it.
    bool SetUserValue(float value) override;
    void SetUserMin(float value) override;
    void SetUserMax(float value) override;
    // 'lMin', 'lMax': the limits, in hundredths; then the base codes.
    void SetAttribute(unsigned long code, long value) override;
    using kivUiBehaviour::SetAttribute;

    // The display value just changed: the owner redraws.
    virtual void DisplayChanged();

protected:
    int32_t GetStoredDisplayValue() const { return displayValue; }
    void SetStoredDisplayValue(int32_t value) { displayValue = value; }
    int32_t GetDisplayMin() const { return displayMin; }
    int32_t GetDisplayMax() const { return displayMax; }

private:
    float ClampToUserRange(float value) const;
    int32_t DisplayFromUser(float value) const;

    float userValue = 0.0f;
    int32_t displayValue = 0;
    float userMin = 0.0f;
    float userMax = 100.0f;
    int32_t displayMin = 0;
    int32_t displayMax = 100;
    bool lowerLimitSet = false;
    float lowerLimit = 0.0f;
    bool upperLimitSet = false;
    float upperLimit = 100.0f;
};
