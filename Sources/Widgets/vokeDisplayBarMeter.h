#pragma once
#include "kivUbo.h"

// A thin level bar painted by itself, growing from the bottom: the value is in
// thousandths of full height (0 to 1000; more is cut at the top by the clip). It does
// not react to the mouse. Event-loop thread only.
class vokeDisplayBarMeter : public kivUbo
{
public:
    void OnUpdate(const kivRect& area) override;
    void SetValue(long value) override;
    long GetValue() override;

protected:
    void Store(long newValue);

private:
    long RowsLit(long shown);

    long value = 0;
};
