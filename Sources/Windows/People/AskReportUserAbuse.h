#pragma once
#include "Windows/People/AskNewUserMessageWindow.h"

namespace VokeriApplication
{
// The dialog 'nuab' that reports a user to the service for abuse; groups cannot be
// reported. UI thread only.
class AskReportUserAbuse : public AskNewUserMessageWindow
{
public:
    void OnHitName_SendMessage() override;
};
}
