#include "Windows/People/AskReportUserAbuse.h"

#include "IClient.h"

namespace VokeriApplication
{
// The report waits for the service off the UI thread with its button off; the dialog
// then closes, whatever the answer (a report that fails is not told to the user).
// Cancel meanwhile closes it, and the report still goes.
void AskReportUserAbuse::OnHitName_SendMessage()
{
    Vokeri::IClient* engine = Engine();
    if (!engine || group != kNoGroup)
    {
        Destroy();
        return;
    }
    if (sending.Pending())
        return;
    SetItemNameActive(kivCode("send"), false);
    const int reported = user;
    sending.Start(
        *this, *engine, [reported](Vokeri::IClient& client) { client.ReportUserAbuse(reported); },
        [this] { Destroy(); });
}
}
