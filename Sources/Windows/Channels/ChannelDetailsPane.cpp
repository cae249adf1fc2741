/*
 * Handles the subscribe box in the channel details. A hit on the box starts a call to the service
 * off the UI thread, and its answer comes back to ShowSubscription, which turns the box on again
 * and reports the outcome. Other hits go to the base class.
 */
#include "Windows/Channels/ChannelDetailsPane.h"

#include "Application/ClientEngineProvider.h"
#include "IClient.h"
#include "Windows/Dialogs/UserDialogWindow.h"
#include "Windows/WindowTexts.h"
#include "kivWindow.h"

#include <memory>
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

// The subscription waits for the service off the UI thread, with the box off meanwhile.
void ChannelDetailsPane::OnHit_Subscribe()
{
    Vokeri::IClient* engine = ClientEngineProvider::EngineOf(*this);
    // Acts only when the hit has just ticked the box and no earlier request waits.
    if (!engine || subscribing.Pending() || GetItemNameValue(kSubscribe) != 1)
        return;
    SetItemNameActive(kSubscribe, false);
    // Shared by both functions: the thread fills message and result, and the answer reads them
    // once the call is over.
    auto message = std::make_shared<std::string>();
    auto subscribed = std::make_shared<bool>(false);
    subscribing.Start(
        *this, *engine,
        [message, subscribed](Vokeri::IClient& client) { *subscribed = client.SetChannelSubScription(true, *message); },
        [this, message, subscribed] { ShowSubscription(*subscribed, *message); });
}

// A refused subscription clears the box; either outcome is told in a dialog.
void ChannelDetailsPane::ShowSubscription(bool subscribed, const std::string& message)
{
    // Undoes the switching off in OnHit_Subscribe, for success and refusal alike, so the user can
    // try again.
    SetItemNameActive(kSubscribe, true);
    if (!subscribed)
        SetItemNameValue(kSubscribe, 0);
    const std::string shown = subscribed ? WindowTexts::Text(*this, "Subscribe channel") : message;
    UserDialogWindow::CreateAndPopulate(dynamic_cast<kivWindow*>(GetParent()), shown.c_str(), "Ok", nullptr, 0, 0);
}
}
