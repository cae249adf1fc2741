#pragma once
#include "kivUiContainer.h"

namespace VokeriApplication
{
// The message box's scroll container: its items container is a MessagesBoxViewList.
class MessagesBoxListView : public kivUiContainer
{
public:
    kivObject* OnNewObject(unsigned long family, unsigned long kind, unsigned long name) override;
};
}
