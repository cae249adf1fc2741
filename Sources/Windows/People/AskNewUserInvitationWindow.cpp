/*
 * Sends an invitation to the group if one is set, else to the user, then closes the dialog.
 */
#include "Windows/People/AskNewUserInvitationWindow.h"

#include "IClient.h"

namespace VokeriApplication
{
void AskNewUserInvitationWindow::OnHitName_SendMessage()
{
    if (Vokeri::IClient* engine = Engine())
    {
        if (group == kNoGroup)
            engine->SendUserInvitation(user);
        else
            engine->SendGroupInvitation(group);
    }
    Destroy();
}
}
