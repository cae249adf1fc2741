#pragma once
#include "kivUiContainer.h"

namespace VokeriApplication
{
// The message box's items container: its rows are MessagesBoxViewItems.
class MessagesBoxViewList : public kivUiContainer
{
public:
    kivObject* OnNewObject(unsigned long family, unsigned long kind, unsigned long name) override;
};
}
