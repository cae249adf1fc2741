#include "Windows/Channels/ChannelDetailsPane.h"

#include "Application/ClientEngineProvider.h"
#include "IClient.h"
#include "Windows/Dialogs/UserDialogWindow.h"
#include "Windows/WindowTexts.h"
#include "kivWindow.h"

#include <string>

namespace VokeriApplication
{
namespace
{
constexpr unsigned long kSubscribe = kivCode("chsu");
}

ChannelDetailsPane::~ChannelDetailsPane() = default;

void ChannelDetailsPane::OnHitName(unsigned long name)
{
    if (name == kSubscribe)
        OnHit_Subscribe();
    else
        kivUbo::OnHitName(name);
}

void ChannelDetailsPane::OnAfterApplyMagnets()
{
    LockUpdates(true);
    Invalidate();
    LockUpdates(false);
}

void ChannelDetailsPane::OnHit_Subscribe()
{
    Vokeri::IClient* engine = ClientEngineProvider::EngineOf(*this);
    if (!engine || GetItemNameValue(kSubscribe) != 1)
        return;
    std::string message;
    const bool subscribed = engine->SetChannelSubScription(true, message);
    if (!subscribed)
        SetItemNameValue(kSubscribe, 0);
    const std::string shown = subscribed ? WindowTexts::Text(*this, "Subscribe channel") : message;
    UserDialogWindow::CreateAndPopulate(dynamic_cast<kivWindow*>(GetParent()), shown.c_str(), "Ok", nullptr, 0, 0);
}
}
