#include "Windows/Account/AccountSheet.h"

#include "Application/ClientApplication.h"
#include "Shell/ClientWindow.h"
#include "Widgets/UiEditPassword.h"
#include "kivApplication.h"
#include "kivWindow.h"
#include "kivWindowManager.h"

namespace VokeriApplication
{
void AccountSheet::Prepare(kivWindow& window, unsigned long parentCode)
{
    window.kivWindow::OnCreatePrepare();
    window.SetAttribute(kivCode("isUt"), 1);
    window.SetAttribute(kivCode("Shet"), 1);
    window.SetAttribute(kivCode("Modl"), 0);
    if (auto* manager = dynamic_cast<kivWindowManager*>(window.GetWindowManager()))
        window.UseAsParent(dynamic_cast<kivWindow*>(manager->FindWindowNamed(parentCode)));
}

void AccountSheet::OpenRegistration(kivWindow& window)
{
    kivApplication* application = window.GetApplication();
    window.Destroy();
    if (application)
        application->CreateWindowFromLayout("registration.xml");
}

ClientApplication* AccountSheet::ApplicationOf(kivUbo& window)
{
    return dynamic_cast<ClientApplication*>(window.GetApplication());
}

Vokeri::IClient* AccountSheet::EngineOf(kivUbo& window)
{
    ClientApplication* application = ApplicationOf(window);
    return application ? application->ClientEngine() : nullptr;
}

void AccountSheet::Translate(kivUbo& window)
{
    if (ClientApplication* application = ApplicationOf(window))
        application->Localizer()->Panel(&window);
}

kivText AccountSheet::Text(kivUbo& window, const char* key)
{
    ClientApplication* application = ApplicationOf(window);
    return application ? application->Localizer()->Text(key) : kivText(key);
}

kivObject* AccountSheet::NewPasswordField(unsigned long name, unsigned long first, unsigned long second)
{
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
    auto* manager = dynamic_cast<kivWindowManager*>(window.GetWindowManager());
    auto* main = dynamic_cast<ClientWindow*>(manager ? manager->FindWindowNamed(kivCode("main")) : nullptr);
    return !main || !main->IsClosing();
}

void AccountSheet::TellMainPane(kivUbo& window, unsigned long command)
{
    auto* manager = dynamic_cast<kivWindowManager*>(window.GetWindowManager());
    kivUbo* main = manager ? manager->FindWindowNamed(kivCode("main")) : nullptr;
    if (main)
        main->GetItemNamed(kivCode("pane"))->OnCommand(command, 0, nullptr);
}
}
