/*
 * Turns hits on a message's face into commands for the pane. The face does not store which message
 * it shows: TellPane climbs to the pane, asks it for the row's position and sends the command with
 * that index. The other three actions run OnHit_Selector first.
 */
#include "Windows/Messages/MessagesBoxViewItemSub.h"

#include "Windows/MainPane.h"
#include "Windows/Messages/MessageLink.h"
#include "Windows/Messages/MessagesBoxPane.h"
#include "kivApplication.h"
#include "kivClipboard.h"

namespace VokeriApplication
{
void MessagesBoxViewItemSub::OnHitName(unsigned long name)
{
    switch (name)
    {
    case kivCode("hime"):
        OnHit_Selector();
        break;
    case kivCode("mesg"):
        OnHit_NewMessage();
        break;
    case kivCode("bell"):
        OnHit_NewInvitation();
        break;
    case kivCode("balo"):
        OnHit_Text();
        break;
    default:
        kivUbo::OnHitName(name);
        break;
    }
}

kivUbo* MessagesBoxViewItemSub::Pane()
{
    kivUbo* ancestor = this;
    // The four steps must match the nesting of the list; a shorter chain ends at null.
    for (int up = 0; up < 4 && ancestor; ++up)
        ancestor = ancestor->GetParent();
    return ancestor;
}

void MessagesBoxViewItemSub::TellPane(unsigned long code)
{
    auto* pane = dynamic_cast<MessagesBoxPane*>(Pane());
    // Looked up at each hit; without a pane or a position the entry is -1 and nothing is sent.
    const long entry = pane ? pane->RowEntry(GetParent()) : -1;
    if (entry >= 0)
        pane->OnCommand(code, static_cast<unsigned long>(entry), nullptr);
}

void MessagesBoxViewItemSub::OnHit_Selector()
{
    TellPane(kivCode("dosl"));
    // Recoloured here because 'dosl' does not refill the row.
    kivUbo* line = GetItemNamed(kivCode("user"));
    line->SetAttributeCStr(kivCode("teCl"), MessagesBoxPane::kReadColour);
    line->Invalidate();
}

void MessagesBoxViewItemSub::OnHit_NewMessage()
{
    OnHit_Selector();
    TellPane(kivCode("mesg"));
}

void MessagesBoxViewItemSub::OnHit_NewInvitation()
{
    OnHit_Selector();
    TellPane(kivCode("bell"));
}

void MessagesBoxViewItemSub::OnHit_Text()
{
    OnHit_Selector();
    kivText text;
    GetItemNameText(kivCode("mess"), text);
    // Tests the text as shown in the face, the same test that gave it the link colour.
    if (MessageLink::IsUrl(text))
    {
        MainPane::OpenInBrowser(*this, MessageLink::AddressOf(text).c_text());
        return;
    }
    kivApplication* application = GetApplication();
    if (auto* clipboard = dynamic_cast<kivClipboard*>(application ? application->GetClipboard() : nullptr))
        clipboard->CopyText(text);
}
}
