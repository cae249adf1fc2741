/*
 * Static helpers that the account windows share, keeping no state of their own: each works on the
 * window passed in.
 */
#include "Windows/Account/AccountSheet.h"

#include "Application/ClientApplication.h"
#include "Shell/ClientWindow.h"
#include "Widgets/UiEditPassword.h"
#include "Windows/MainPane.h"
#include "kivApplication.h"
#include "kivWindow.h"
#include "kivWindowManager.h"

namespace VokeriApplication
{
void AccountSheet::Prepare(kivWindow& window, unsigned long parentCode)
{
    // The qualified name calls the base version directly; a virtual call would reach an override
    // that calls Prepare and recurse without end.
    window.kivWindow::OnCreatePrepare();
    window.SetAttribute(kivCode("isUt"), 1);
    window.SetAttribute(kivCode("Shet"), 1);
    window.SetAttribute(kivCode("Modl"), 0);
    if (auto* manager = dynamic_cast<kivWindowManager*>(window.GetWindowManager()))
        window.UseAsParent(dynamic_cast<kivWindow*>(manager->FindWindowNamed(parentCode)));
}

void AccountSheet::OpenRegistration(kivWindow& window)
{
    // Fetched before Destroy, after which the window is not touched again.
    kivApplication* application = window.GetApplication();
    window.Destroy();
    if (application)
        application->CreateWindowFromLayout("registration.xml");
}

kivObject* AccountSheet::NewPasswordField(unsigned long name, unsigned long first, unsigned long second)
{
    // A second name of 0 means that only the first is listed.
    if (name != first && (second == 0 || name != second))
        return nullptr;
    return new UiEditPassword;
}

kivText AccountSheet::FirstLine(kivUbo& window, unsigned long item)
{
    kivText text;
    window.GetItemNameText(item, text);
    return text.Line(0);
}

void AccountSheet::SetFilter(kivUbo& window, unsigned long item, const char* characters)
{
    window.GetItemNamed(item)->SetAttribute(kivCode("filC"), kivText(characters));
}

bool AccountSheet::MainWindowStays(kivUbo& window)
{
    auto* main = dynamic_cast<ClientWindow*>(MainPane::MainWindowOf(window));
    // Without a main window of this type the answer is true.
    return !main || !main->IsClosing();
}
}
