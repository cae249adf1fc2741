#pragma once
#include "Windows/People/AskNewUserMessageWindow.h"

namespace VokeriApplication
{
// The dialog 'nuin' that invites a user or a group: a message of the invitation kind,
// without text. UI thread only.
class AskNewUserInvitationWindow : public AskNewUserMessageWindow
{
public:
    void OnHitName_SendMessage() override;
};
}
