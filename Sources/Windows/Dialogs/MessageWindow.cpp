/*
 * Shows a service notice in a modal window and carries out what the pressed button asks for.
 * Populate fits the window to the notice, starting from the height OnOpen recorded, and shows it.
 * A press closes the window at once when the button has no address; otherwise the address goes to
 * the browser or, through the task opening, to the engine. FinishPress then reconnects or quits if
 * the button says so, and closes the window.
 */
#include "Windows/Dialogs/MessageWindow.h"

#include "Application/ClientEngineProvider.h"
#include "IClient.h"
#include "Windows/MainPane.h"
#include "Application/WebAddress.h"
#include "Windows/WindowTexts.h"
#include "kivWindowManager.h"

#include <algorithm>
#include <cstdio>
#include <memory>

namespace VokeriApplication
{
namespace
{
constexpr unsigned long kInfo = kivCode("info");
constexpr unsigned long kFirstButton = kivCode("but0");

unsigned long ButtonName(int index)
{
    // The buttons' names are consecutive numbers counted up from 'but0', so the layout's buttons
    // must be named in that order.
    return kFirstButton + static_cast<unsigned long>(index);
}

// Characters of a UTF-8 text: every byte that does not continue a sequence.
size_t CharacterCount(const std::string& text)
{
    // Continuation bytes have the top bits 10. The two bytes C3 A9 of "é" count once: C3 masks to
    // C0 and is counted, A9 masks to 80 and is not.
    return static_cast<size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}
}

MessageWindow::~MessageWindow() = default;

void MessageWindow::OnCreatePrepare()
{
    kivWindow::OnCreatePrepare();
    SetAttribute(kivCode("Mini"), 0L);
    SetAttribute(kivCode("Modl"), 1L);
}

void MessageWindow::Destroy()
{
    // The completion of a pending call uses this window, so it is dropped before the window goes.
    opening.Drop();
    kivWindow::Destroy();
}

void MessageWindow::OnOpen()
{
    WindowTexts::Localize(*this);
    SetItemNameVisible(ButtonName(0), true);
    for (int i = 1; i < Vokeri::ServiceMessageData::kButtons; ++i)
        SetItemNameVisible(ButtonName(i), false);
    // Recorded before a notice can shrink the window; Populate subtracts from this height.
    laidOutHeight = GetHeight();
}

void MessageWindow::Populate(Vokeri::ServiceMessageData& notice)
{
    // Without this a second short notice would shrink a window that is already shrunk. Reapplying
    // the magnets also puts a centred first button back in its place.
    RestoreLaidOutGeometry();
    long height = GetHeight();
    message = notice;
    SetItemNameText(kInfo, message.mainText.c_str());
    ShowButtons();
    const auto& buttons = message.buttons;
    bool centreFirstButton = false;
    // The third and fourth buttons form the second row; its height goes only when both have no
    // text.
    if (buttons[2].text.empty() && buttons[3].text.empty())
    {
        height -= kSecondRowHeight;
        centreFirstButton = buttons[1].text.empty();
    }
    if (CharacterCount(message.mainText) <= kShortTextCharacters)
        height -= kShortTextHeight;
    SetHeight(height);
    ApplyMagnets();
    // After the magnets, which would put the button back in its laid-out place.
    if (centreFirstButton)
    {
        kivUbo* first = GetItemNamed(ButtonName(0));
        // Halfway between the first two buttons' places: with positions 20 and 120 the button
        // lands at 70.
        const kivPoint at = first->GetPosition();
        first->SetPosition((at.h + GetItemNamed(ButtonName(1))->GetPosition().h) / 2, at.v);
    }
    // Before showing: a modal window's showing returns only once it has closed.
    if (message.mainDisconnect)
        if (Vokeri::IClient* engine = ClientEngineProvider::EngineOf(*this))
            engine->Disconnect();
    SetVisible(true, true);
}

void MessageWindow::RestoreLaidOutGeometry()
{
    // A negative height means none has been recorded yet, so the present geometry stays.
    if (laidOutHeight < 0)
        return;
    SetHeight(laidOutHeight);
    ApplyMagnets();
}

void MessageWindow::ShowButtons()
{
    for (int i = 0; i < Vokeri::ServiceMessageData::kButtons; ++i)
    {
        const std::string& text = message.buttons[i].text;
        SetItemNameVisible(ButtonName(i), !text.empty());
        SetItemNameText(ButtonName(i), text.c_str());
    }
    // A notice without text for its first two buttons still gets a way out. A press on it acts on
    // buttons[1], which closes the window when that has no address.
    if (message.buttons[0].text.empty() && message.buttons[1].text.empty())
    {
        SetItemNameVisible(ButtonName(1), true);
        SetItemNameText(ButtonName(1), WindowTexts::Text(*this, "Done").c_str());
    }
}

void MessageWindow::OnHitName(unsigned long name)
{
    for (int i = 0; i < Vokeri::ServiceMessageData::kButtons; ++i)
    {
        if (name == ButtonName(i))
        {
            OnHitName_Button(i);
            return;
        }
    }
    kivUbo::OnHitName(name);
}

void MessageWindow::OnHitName_Button(int index)
{
    // A press is ignored while an earlier one still waits for the engine.
    if (index < 0 || index >= Vokeri::ServiceMessageData::kButtons || opening.Pending())
        return;
    // A copy: the next notice may replace the window's while the address opens.
    const Vokeri::ServiceMessageData::Button button = message.buttons[index];
    if (button.url.empty())
    {
        Destroy();
        return;
    }
    if (!IsWebAddress(button.url))
    {
        std::printf("Notice button ignored: only http and https addresses are opened\n");
        return;
    }
    if (!button.urlInBrowser)
        return PerformUrl(button);
    MainPane::OpenInBrowser(*this, button.url.c_str());
    FinishPress(button);
}

void MessageWindow::PerformUrl(const Vokeri::ServiceMessageData::Button& button)
{
    Vokeri::IClient* engine = ClientEngineProvider::EngineOf(*this);
    if (!engine)
        return;
    // Shared by the call and its completion, so the result has a place to go even when the window
    // has closed and dropped the completion.
    auto performed = std::make_shared<bool>(false);
    opening.Start(
        *this, *engine,
        [performed, url = button.url](Vokeri::IClient& client) mutable { *performed = client.PerformUrl(url); },
        [this, performed, button] {
            // The buttons come back whatever the result; a failed call leaves the notice open for
            // another press.
            AbleButtons();
            if (*performed)
                FinishPress(button);
        });
    // After Start, so that Pending already reports the new call and the buttons go off.
    AbleButtons();
}

void MessageWindow::AbleButtons()
{
    for (int i = 0; i < Vokeri::ServiceMessageData::kButtons; ++i)
        SetItemNameActive(ButtonName(i), !opening.Pending());
}

void MessageWindow::FinishPress(const Vokeri::ServiceMessageData::Button& button)
{
    // Reconnecting takes precedence: a button with both flags set does not quit.
    if (button.reconnect)
    {
        if (Vokeri::IClient* engine = ClientEngineProvider::EngineOf(*this))
        {
            engine->Disconnect();
            engine->Connect();
        }
    }
    else if (button.quit)
    {
        if (auto* windows = dynamic_cast<kivWindowManager*>(GetWindowManager()))
            windows->Shutdown();
    }
    Destroy();
}
}
