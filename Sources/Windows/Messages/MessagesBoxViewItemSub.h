#pragma once
#include "kivUiContainer.h"

namespace VokeriApplication
{
// One face of a message's row. Its buttons mark the message read ('hime'), ask for a
// reply ('mesg') or an invitation ('bell') to the sender, each marking it read first;
// a hit on the balloon ('balo') marks it read and opens the text's link, or hands a
// text that is no link to the clipboard.
class MessagesBoxViewItemSub : public kivUiContainer
{
public:
    void OnHitName(unsigned long name) override;

private:
    void OnHit_Selector();
    void OnHit_NewMessage();
    void OnHit_NewInvitation();
    void OnHit_Text();
    // Face > row > items container > scroll container > pane; null outside a list.
    kivUbo* Pane();
    void TellPane(unsigned long code);
};
}
