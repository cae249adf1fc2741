#pragma once
#include "kivUiBitmapViewContainer.h"

namespace VokeriApplication
{
// The people wheel window's pane 'pane': the wheel itself is its item 'disp'.
class PeopleWheelPane : public kivUiBitmapViewContainer
{
public:
    kivObject* OnNewObject(unsigned long family, unsigned long kind, unsigned long name) override;
};
}
