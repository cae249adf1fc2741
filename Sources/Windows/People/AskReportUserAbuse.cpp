#include "Windows/People/AskReportUserAbuse.h"

#include "IClient.h"

namespace VokeriApplication
{
// A report that fails is not told to the user: the dialog closes either way.
void AskReportUserAbuse::OnHitName_SendMessage()
{
    Vokeri::IClient* engine = Engine();
    if (engine && group == kNoGroup)
        engine->ReportUserAbuse(user);
    Destroy();
}
}
