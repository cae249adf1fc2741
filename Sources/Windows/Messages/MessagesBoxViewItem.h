#pragma once
#include "kivUiContainer.h"

namespace VokeriApplication
{
// One message's row: its two faces, 'meto' (sent by the user) and 'mefr' (received), of which one is shown.
class MessagesBoxViewItem : public kivUiContainer
{
public:
    kivObject* OnNewObject(unsigned long family, unsigned long kind, unsigned long name) override;
};
}
