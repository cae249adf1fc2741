#include "Windows/Channels/FamilyAdministrationWindow.h"

#include "Windows/WindowTexts.h"

namespace VokeriApplication
{
void FamilyAdministrationWindow::OnOpen()
{
    AdministrationWindow::OnOpen();
    SetItemNameText(kivCode("chtl"), WindowTexts::Text(*this, "Family Channel").c_str());
}

int FamilyAdministrationWindow::GetLimit()
{
    return kFamilyLimit;
}

// The mode is the family channels' own whatever a radio of the layout shows, and it is
// the mode that is saved.
int FamilyAdministrationWindow::GetChannelAccessMode()
{
    return kFamilyMode;
}
}
