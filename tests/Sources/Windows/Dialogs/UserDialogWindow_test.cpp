/*
 * Opens the user dialog for an owner window and follows its buttons' commands back to that owner.
 * CreateAndPopulate takes the owner, the text, two labels and two commands, and the tests then
 * find the dialog through the window manager. A press closes the dialog at once, while its command
 * waits in a queue until the test advances the clock. The owner's commands are recorded by the
 * fixture, so delivery is checked there.
 */
#include "Windows/Dialogs/UserDialogWindow.h"

#include "Windows/WindowFixture.h"

#include <gtest/gtest.h>

using namespace windowtest;
using VokeriApplication::UserDialogWindow;

namespace
{
// Long enough for two ticks, so even two queued commands would have arrived.
constexpr double kPastTheCommandTick = 0.25; // the command queue delivers one every 0.1 s

class UserDialogWindowTest : public WindowFixture
{
protected:
    void SetUp() override
    {
        app.Register<UserDialogWindow>("usdl");
        WindowFixture::SetUp();
        owner = NewOwner();
    }

    // The dialog CreateAndPopulate opened, null when none.
    Headless<UserDialogWindow>* Dialog()
    {
        // Null as well when the window found is of another class. Tests that skip the check count
        // on a dialog being open.
        return dynamic_cast<Headless<UserDialogWindow>*>(app.Manager()->FindWindowNamed(kivCode("usdl")));
    }
    std::string Label(Headless<UserDialogWindow>* dialog, const char* button)
    {
        kivUbo* item = dialog->GetItemNamed(Code(button));
        return item->IsVisible() ? Text(item) : "-";
    }

    OwnerWindow* owner = nullptr;
};
}

TEST_F(UserDialogWindowTest, TheLabelsGivenAreTheButtonsShown)
{
    // The dialog is not closed between cases, so each one must also undo the labels of the one
    // before. Without labels the first button reads "Done"; with the second label alone the first
    // button is hidden.
    const struct
    {
        const char* label0;
        const char* label1;
        const char* shown0;
        const char* shown1;
    } cases[] = {
        {nullptr, nullptr, "Done", "-"}, {"Ok", nullptr, "Ok", "-"},      {nullptr, "Cancel", "-", "Cancel"},
        {"Yes", "No", "Yes", "No"},      {nullptr, nullptr, "Done", "-"}, // after two buttons, the second goes again
    };
    for (const auto& c : cases)
    {
        UserDialogWindow::CreateAndPopulate(owner, "Leave the channel?", c.label0, c.label1, 0, 0);
        Headless<UserDialogWindow>* dialog = Dialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(Label(dialog, "but0"), c.shown0) << c.shown0 << " " << c.shown1;
        EXPECT_EQ(Label(dialog, "but1"), c.shown1) << c.shown0 << " " << c.shown1;
        EXPECT_EQ(Text(dialog->GetItemNamed(kivCode("info"))), "Leave the channel?");
        EXPECT_TRUE(dialog->IsVisible());
    }
}

TEST_F(UserDialogWindowTest, IsASheetThatCanNeitherBeMinimisedNorBlockTheOthers)
{
    UserDialogWindow::CreateAndPopulate(owner, "Text", "Ok", nullptr, 0, 0);
    Headless<UserDialogWindow>* dialog = Dialog();
    ASSERT_NE(dialog, nullptr);
    for (const char* set : {"isUt", "Shet"})
        EXPECT_TRUE(dialog->Attributes().Has(Code(set))) << set;
    for (const char* unset : {"Mini", "Modl"})
        EXPECT_FALSE(dialog->Attributes().Has(Code(unset))) << unset;
}

TEST_F(UserDialogWindowTest, AButtonsCommandReachesTheOwnerAfterTheDialogHasClosed)
{
    const struct
    {
        const char* button;
        // Recorded as the command's code followed by a number.
        std::vector<std::string> delivered;
    } cases[] = {{"but0", {"yes! 0"}}, {"but1", {"no!! 0"}}};
    for (const auto& c : cases)
    {
        ownerCommands.clear();
        UserDialogWindow::CreateAndPopulate(owner, "Text", "Yes", "No", kivCode("yes!"), kivCode("no!!"));
        Headless<UserDialogWindow>* dialog = Dialog();
        ASSERT_NE(dialog, nullptr);
        dialog->OnHitName(Code(c.button));
        EXPECT_TRUE(dialog->destroyed) << c.button;
        EXPECT_FALSE(dialog->IsVisible()) << c.button;
        EXPECT_TRUE(ownerCommands.empty()) << c.button << ": the queue delivers later";
        // Delivery depends on this clock alone, so the emptiness checked just above does not hang
        // on timing.
        app.clock.Advance(kPastTheCommandTick);
        EXPECT_EQ(ownerCommands, c.delivered) << c.button;
    }
}

TEST_F(UserDialogWindowTest, NoCommandClosesWithoutPostingAndDoneOnlyCloses)
{
    UserDialogWindow::CreateAndPopulate(owner, "Text", "Ok", "Cancel", 0, kivCode("canc"));
    // The button pressed has command 0 and the other has 'canc', so a mix-up of the two would show
    // as a delivered command.
    Dialog()->OnHitName(kivCode("but0"));
    UserDialogWindow::CreateAndPopulate(owner, "Text", nullptr, nullptr, 0, 0);
    Headless<UserDialogWindow>* done = Dialog();
    ASSERT_NE(done, nullptr);
    done->OnHitName(kivCode("but0"));
    EXPECT_TRUE(done->destroyed);
    // One advance serves both presses, as nothing was checked after the first.
    app.clock.Advance(kPastTheCommandTick);
    EXPECT_TRUE(ownerCommands.empty());
    EXPECT_EQ(Dialog(), nullptr);
}

TEST_F(UserDialogWindowTest, AnOwnerClosedMeanwhileGetsNothing)
{
    UserDialogWindow::CreateAndPopulate(owner, "Text", "Ok", nullptr, kivCode("okay"), 0);
    // The dialog outlives its owner and can still be pressed; the command then has nobody to go
    // to.
    owner->Destroy();
    Dialog()->OnHitName(kivCode("but0"));
    app.clock.Advance(kPastTheCommandTick);
    EXPECT_TRUE(ownerCommands.empty());
}

TEST_F(UserDialogWindowTest, WithoutAnOwnerNothingOpens)
{
    UserDialogWindow::CreateAndPopulate(nullptr, "Text", "Ok", nullptr, kivCode("okay"), 0);
    // A null owner is accepted and leaves no dialog behind, so the text and the command are
    // dropped.
    EXPECT_EQ(Dialog(), nullptr);
}
