// The registration and password-change sheets while the service is silent: the request
// waits off the UI thread with the action button off, the window keeps answering, and
// the answer shows once it comes; Escape meanwhile closes the window, which then
// ignores the late answer.
#include "Windows/Account/PwChangeWindow.h"
#include "Windows/Account/RegistrationWindow.h"

#include "Windows/Account/AccountWindowFixture.h"

#include <functional>

using accounttest::Journal;
using VokeriApplication::EngineTask;
using VokeriApplication::PwChangeWindow;
using VokeriApplication::RegistrationWindow;

namespace
{
constexpr unsigned long kEscape = 27;

// The sheets run on the RecordingClient, whose stall acts as a gate: closed, it holds the engine
// call in its task; opened, it lets the call finish. Each test presses the action with the gate
// closed, looks at the waiting window, and then opens the gate.
class AccountWindowsWaitingTest : public accounttest::AccountWindowFixture
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(AccountWindowFixture::SetUp());
        app->Make<RegistrationWindow>("regi");
        app->Make<PwChangeWindow>("pwch");
    }

    // One of the sheets, filled in and ready for its action button.
    struct Sheet
    {
        const char* code;
        const char* action;
        const char* operation; // the engine call that waits for the service
        // Looks the task up in the window when called, so it may be called only while the window
        // exists. The Escape test therefore waits with AwaitThreads instead of Answer.
        std::function<const EngineTask&()> task;
    };
    // The fields are filled after Open has emptied the journal, so the journal holds only what
    // follows the opening.
    Sheet Registration()
    {
        Open<RegistrationWindow>("regi");
        Type("usna", "bobby");
        Type("pas1", "secret");
        Type("pas2", "secret");
        Type("emai", "bob@mail.example");
        auto* sheet = dynamic_cast<RegistrationWindow*>(window);
        return {"regi", "GoRe", "NewUserRegistration", [sheet]() -> const EngineTask& { return sheet->Registering(); }};
    }
    Sheet PasswordChange()
    {
        Open<PwChangeWindow>("pwch");
        Type("pas1", "n3wpass");
        Type("pas2", "n3wpass");
        auto* sheet = dynamic_cast<PwChangeWindow*>(window);
        return {"pwch", "Okay", "ChangePassword", [sheet]() -> const EngineTask& { return sheet->Saving(); }};
    }
    // The action pressed with the service silent: the window answers meanwhile.
    void PressWhileSilent(const Sheet& sheet)
    {
        // Closed before the click; otherwise the call could finish before the waiting state is
        // looked at.
        engine().stall.Close();
        Hit(sheet.action);
        EXPECT_FALSE(Active(sheet.action)) << sheet.code << ": the button shows the wait";
        // A second of timer ticks passes with no answer, and the sheet must stay open and waiting.
        app->clock.Advance(1);
        // Hit calls the window's handler directly, even though the button is off, so the window
        // itself has to turn the second click away.
        Hit(sheet.action); // a click lands and sends nothing more
        EXPECT_TRUE(IsOpen(sheet.code));
        // The call enters the journal only when the gate lets it through: 0 here, and 1 after the
        // answer although there were two clicks.
        EXPECT_EQ(engine().Count(sheet.operation), 0) << sheet.code << ": still waiting";
    }
    void Answer(const Sheet& sheet)
    {
        // The gate opens first, since the task cannot end while it is closed; AwaitTask then runs
        // the clock so that the window takes up the result.
        engine().stall.Open();
        windowtest::AwaitTask(app->clock, sheet.task());
    }
    // An accepted password has already closed its sheet, so Cancel is pressed only on one still
    // open. The journal and the planned refusals are emptied so that the next case starts without
    // them.
    void CloseIfOpen(const Sheet& sheet)
    {
        if (IsOpen(sheet.code))
            window->OnHitName(kivCode("Canc"));
        engine().Clear();
        engine().refused.clear();
        engine().registrationError.clear();
    }
};
}

TEST_F(AccountWindowsWaitingTest, TheAnswerShowsOnceTheSilentServiceAnswers)
{
    // A refusal with words shows those words; a refused registration without any shows the line
    // about no answer. An accepted registration keeps its window open with the action off, while
    // an accepted password closes the window, so actionBack is not looked at there.
    const struct
    {
        const char* what;
        std::function<Sheet()> open;
        bool refused;
        const char* error; // the registration's words for a refusal
        // What the window shows after the answer: the status line, or "(closed)".
        const char* shown;
        bool actionBack; // the action button is on again
    } cases[] = {
        {"registered", [this] { return Registration(); }, false, "", "]Operation completed successfully[", false},
        {"name taken", [this] { return Registration(); }, true, "The name bobby is taken", "The name bobby is taken",
         true},
        {"registration timed out", [this] { return Registration(); }, true, "",
         "]The service did not answer. Try again later.[", true},
        {"password taken", [this] { return PasswordChange(); }, false, "", "(closed)", false},
        {"password refused", [this] { return PasswordChange(); }, true, "", "The service refused the new password.",
         true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Opened first, because the refusal below is set under the operation name that the sheet
        // carries.
        const Sheet sheet = c.open();
        if (c.refused)
            engine().refused = {sheet.operation};
        engine().registrationError = c.error;
        PressWhileSilent(sheet);
        Answer(sheet);
        EXPECT_EQ(engine().Count(sheet.operation), 1);
        EXPECT_EQ(IsOpen(sheet.code) ? Text("stts") : "(closed)", c.shown);
        if (IsOpen(sheet.code))
        {
            EXPECT_EQ(Active(sheet.action), c.actionBack);
        }
        // The gate was closed on this same thread, which also runs the windows, so a wait by its
        // closer would mean a frozen user interface.
        EXPECT_EQ(engine().stall.CloserWaits(), 0) << "no call waited for the service on the UI thread";
        CloseIfOpen(sheet);
    }
}

TEST_F(AccountWindowsWaitingTest, SuccessesTakeEffectOnlyOnceAnswered)
{
    Sheet sheet = Registration();
    PressWhileSilent(sheet);
    EXPECT_EQ(engine().Count("SetNameAndPassword"), 0) << "not before the service took the account";
    Answer(sheet);
    // The whole journal is compared, so the order counts too: the account is stored, and the
    // log-in mode set to registered, only after the service has accepted it.
    EXPECT_EQ(engine().calls, (Journal{"NewUserRegistration(bobby)", "SetNameAndPassword(bobby)",
                                       "WriteSetting(public.isregisteredlogin, 1)"}));
    CloseIfOpen(sheet);

    sheet = PasswordChange();
    PressWhileSilent(sheet);
    EXPECT_EQ(engine().Count("Disconnect"), 0);
    Answer(sheet);
    // The session is dropped and made again only after the password was accepted, with the sheet
    // already hidden and destroyed last.
    EXPECT_EQ(engine().calls, (Journal{"ChangePassword", "Hide", "Disconnect", "Connect", "Destroy"}));
    EXPECT_EQ(engine().changedPassword, "n3wpass");
}

TEST_F(AccountWindowsWaitingTest, EscapeDuringTheWaitClosesAndTheLateAnswerIsIgnored)
{
    for (const auto& open :
         std::vector<std::function<Sheet()>>{[this] { return Registration(); }, [this] { return PasswordChange(); }})
    {
        const Sheet sheet = open();
        SCOPED_TRACE(sheet.code);
        PressWhileSilent(sheet);
        dynamic_cast<kivWindow*>(window)->OnKeyDown(kEscape);
        EXPECT_FALSE(IsOpen(sheet.code)) << "Escape cancels while the service is silent";
        // The gate opens only after the window has closed. AwaitThreads lets the held call run to
        // its end, and the clock step gives a late answer the chance to have an effect.
        engine().stall.Open();
        EngineTask::AwaitThreads();
        app->clock.Advance(1);
        // Escape does not call the request back: it still reaches the engine once, and only its
        // result is dropped.
        EXPECT_EQ(engine().Count(sheet.operation), 1);
        for (const char* effect : {"SetNameAndPassword", "WriteSetting", "Disconnect", "Hide"})
            EXPECT_EQ(engine().Count(effect), 0) << effect << " after the window closed";
        engine().Clear();
    }
}
