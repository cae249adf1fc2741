// The account windows against the real engine: the engine logs in to vokeri-standin on
// 127.0.0.1 through its own engine thread, the windows run on a virtual display, and
// the sound windows use a private JACK server on the dummy driver.
#include "Windows/Account/AudioTestWindow.h"
#include "Checksum.h"
#include "EngineThread.h"
#include "IClient.h"
#include "JackFeeder.h"
#include "JackServer.h"
#include "Windows/Account/LoginWindow.h"
#include "Manager.h"
#include "NullClientDelegate.h"
#include "Windows/Account/PwChangeWindow.h"
#include "Windows/Account/RegistrationWindow.h"
#include "Windows/Account/SetupWindow.h"
#include "StandIn.h"
#include "TempFolder.h"
#include "WebApiServers.h"

#include "Windows/Account/AccountWindowFixture.h"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

using namespace VokeriApplication;
using accounttest::Journal;

namespace
{
// What the engine tells the user interface about the connection.
class ConnectionDelegate : public Vokeri::NullClientDelegate
{
public:
    // The flag holds the last state reported and stays true through a session, so a test that
    // waits for a reconnect has to clear it by hand first.
    void OnConnected() override { connected = true; }
    void OnDisconnected() override { connected = false; }
    // Counted rather than flagged, so a test can zero it and then show that a later log-in added
    // no refusal.
    void OnConnectWrongUsernameOrPassword() override { ++wrongPassword; }

    bool connected = false;
    int wrongPassword = 0;
};

class AccountWindowsLiveTest : public accounttest::AccountWindowFixture
{
protected:
    // The environment is set before the base fixture makes the engine and the application;
    // settings, delegate and engine thread come after it, because all three reach the engine
    // through the application.
    void SetUp() override
    {
#if defined(__SANITIZE_THREAD__)
        // GTK, GLib and fontconfig, built without TSan, run threads of their own whose
        // ordering TSan cannot see; the engine's threads have their own TSan tests.
        GTEST_SKIP() << "the windows' libraries are not built for TSan";
#endif
        ASSERT_TRUE(standIn.Running()) << standIn.Error();
        // The settings, data and cache folders all point into this test's own temporary folder, so
        // a run neither reads nor changes those of the user who starts it.
        for (const char* variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
            setenv(variable, home.Path().c_str(), 1);
        setenv("VOKERI_NO_SECRET_SERVICE", "1", 1);
        Vokeri::Manager::ResetForTests();
        ASSERT_NO_FATAL_FAILURE(AccountWindowFixture::SetUp());
        // The port is known only at run time, so it is taken from the running service and written
        // before the engine thread starts.
        for (auto [key, value] : {std::pair<const char*, std::string>{Vokeri::WebApiServers::kHostKey, "127.0.0.1"},
                                  {Vokeri::WebApiServers::kPortKey, std::to_string(standIn.Port())}})
            Engine().WriteSetting(key, value);
        // The delegate is in place before the thread starts, so no connection report can come too
        // early for it.
        Engine().SetDelegate(&delegate);
        ASSERT_TRUE(engineThread.Start());
        app->Make<LoginWindow>("lgin");
        app->Make<RegistrationWindow>("regi");
        app->Make<PwChangeWindow>("pwch");
        app->Make<SetupWindow>("setp");
        app->Make<AudioTestWindow>("tsta");
    }
    void TearDown() override
    {
        // GoogleTest calls TearDown also after a skipped or failed SetUp, and then there may be no
        // application to take the engine from.
        if (app)
        {
            // The thread's function goes through the application, which the base TearDown
            // destroys, so the thread has to stop first.
            engineThread.Stop();
            Engine().SetDelegate(nullptr);
        }
        AccountWindowFixture::TearDown();
    }
    // With the real engine the base's recording pointer stays null: engine() must not be used in
    // these tests, and the base TearDown passes over its stall.
    Vokeri::IClient* NewEngine() override
    {
        return Vokeri::IClient::Create();
    }
    // The base would return the journal inside the RecordingClient, which does not exist here.
    // This one holds the notes of the windows and the pane but no engine calls.
    Journal& NotesJournal() override
    {
        return notes;
    }

    // Usable only once the base SetUp has made the application.
    Vokeri::IClient& Engine()
    {
        return *app->ClientEngine();
    }
    // Runs the user interface, the engine's callbacks included, until the condition holds:
    // three of the display tools' waits, as long as the engine tests' patience.
    template <typename Condition>
    bool Until(Condition done)
    {
        // Update runs before the condition at each check, so a callback it delivers counts at
        // once.
        const auto pumped = [&] {
            Engine().Update();
            return done();
        };
        for (int wait = 0; wait < 3; ++wait)
            if (windowtest::RunUntil(pumped))
                return true;
        return false;
    }
    // Returns at once if the flag is still true from an earlier session.
    bool Connected()
    {
        return Until([&] { return delegate.connected; });
    }
    bool Closed(const char* code)
    {
        return Until([&] { return !IsOpen(code); });
    }
    // The check text of a password, as the log-in and password-change requests are expected to
    // carry it.
    static std::string PasswordText(const std::string& password)
    {
        Vokeri::Text text;
        Vokeri::Checksum::CrcText(password, text);
        return text.c_str();
    }
    // The result of the read is not looked at; the string starts out empty.
    std::string Setting(const char* key)
    {
        std::string value;
        Engine().ReadSetting(key, value);
        return value;
    }
    // Returns when the window has closed, not when the engine has connected; the caller waits for
    // the outcome it expects. The assertions end only this function, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE.
    void LogIn(const char* name, const char* password)
    {
        ASSERT_NE(Open<LoginWindow>("lgin"), nullptr);
        // Mode 1 is the registered log-in; in guest mode, 0, the name and password fields are off.
        window->SetItemNameFamilyValue(kivCode("mod0"), 1, 1, true);
        Type("unam", name);
        Type("pasw", password);
        Hit("Okay");
        ASSERT_TRUE(Closed("lgin"));
    }

    StandIn standIn;
    TempFolder home;
    ConnectionDelegate delegate;
    Journal notes;
    // Declared last and so destroyed first, before the members above and the base's application,
    // which its function uses.
    EngineThread engineThread{[this] { app->ClientEngine()->ThreadUpdate(); }};
};
}

TEST_F(AccountWindowsLiveTest, ANewAccountLogsInChangesItsPasswordAndReconnectsWithIt)
{
    ASSERT_NE(Open<RegistrationWindow>("regi"), nullptr);
    Type("usna", "newcomer");
    Type("pas1", "first1");
    Type("pas2", "first1");
    Type("emai", "newcomer@mail.example");
    Hit("GoRe");
    // The request runs off the UI thread, so the test drives the clock until the window's task is
    // done before it looks at the result.
    windowtest::AwaitTask(app->clock, dynamic_cast<RegistrationWindow*>(window)->Registering());
    EXPECT_NE(standIn.LastRequest("5/Register/Register.php").find("newcomer"), std::string::npos);
    EXPECT_TRUE(Active("Done")) << Text("stts");
    EXPECT_EQ(Setting(LoginWindow::kRegisteredLoginSetting), "1");
    Hit("Done");
    ASSERT_TRUE(Closed("regi"));

    // The log-in window opens on the new account, registered.
    ASSERT_NE(Open<LoginWindow>("lgin"), nullptr);
    // Nothing is typed here: mode, name and password come from what the registration stored.
    EXPECT_EQ(window->GetItemNameFamilyValue(kivCode("mod0")), 1);
    EXPECT_EQ(Text("unam"), "newcomer");
    EXPECT_EQ(Text("pasw"), "first1");
    Hit("Okay");
    ASSERT_TRUE(Connected());
    const std::string login = standIn.LastRequest("5/login.php");
    EXPECT_NE(login.find("us=newcomer"), std::string::npos) << login;
    EXPECT_NE(login.find("pw=" + PasswordText("first1")), std::string::npos) << login;
    EXPECT_EQ(login.find("first1"), std::string::npos) << "only the check text travels";

    ASSERT_NE(Open<PwChangeWindow>("pwch"), nullptr);
    Type("pas1", "second2");
    Type("pas2", "second2");
    // The first log-in left the flag true. Without this, Connected() below would succeed before
    // the engine had reconnected, and the log-in request checked last could still be the old one.
    delegate.connected = false;
    Hit("Okay");
    windowtest::AwaitTask(app->clock, dynamic_cast<PwChangeWindow*>(window)->Saving());
    EXPECT_NE(standIn.LastRequest("5/ChangePassword.php").find(PasswordText("second2")), std::string::npos);
    ASSERT_TRUE(Closed("pwch"));
    ASSERT_TRUE(Connected());
    EXPECT_NE(standIn.LastRequest("5/login.php").find("pw=" + PasswordText("second2")), std::string::npos);
}

TEST_F(AccountWindowsLiveTest, AWrongPasswordIsReportedByTheEngine)
{
    ASSERT_NO_FATAL_FAILURE(LogIn("alice", "notwonderland"));
    EXPECT_TRUE(Until([&] { return delegate.wrongPassword > 0; }));
    EXPECT_FALSE(delegate.connected);
    // Zeroed so that the final check covers the second log-in alone.
    delegate.wrongPassword = 0;
    ASSERT_NO_FATAL_FAILURE(LogIn("alice", "wonderland"));
    EXPECT_TRUE(Connected());
    EXPECT_EQ(delegate.wrongPassword, 0);
}

TEST_F(AccountWindowsLiveTest, ThePreferencesListTheJackDevicesAndTheAudioTestPlaysItsTone)
{
    JackServer jack;
    ASSERT_TRUE(jack.IsReady()) << jack.Log();
    // JACK names the client that owns the hardware ports "system". Both settings are written
    // before the window opens, so the lists come up with that device chosen.
    std::string device = "system";
    Engine().WriteSetting("audiodevice.input", device);
    Engine().WriteSetting("audiodevice.output", device);
    ASSERT_NE(Open<SetupWindow>("setp"), nullptr);
    EXPECT_TRUE(Active("Inps"));
    EXPECT_EQ(Text("Inps"), "system") << "the JACK server's device is listed";
    EXPECT_EQ(Text("Outs"), "system");

    // The button opens the second window itself, so Open is not used: the window pointer still
    // means the preferences and the journal is not emptied.
    Hit("test");
    auto* test = dynamic_cast<AudioTestWindow*>(app->Manager()->FindWindowNamed(kivCode("tsta")));
    ASSERT_NE(test, nullptr);
    kivUbo* preferences = window;
    // Hit, States and Value act on the window pointer, so it moves to the audio test here and goes
    // back to the preferences before their Okay.
    window = test;
    EXPECT_EQ(gtk_window_get_transient_for(GTK_WINDOW(test->GetNativeWindowRef())),
              GTK_WINDOW(preferences->GetNativeWindowRef()));
    Hit("run2");
    // While one mode runs, no other can be started, and only the stop button of the running mode
    // is on.
    EXPECT_EQ(States({"run0", "run1", "run2", "run3", "sto0", "sto1", "sto2", "sto3"}),
              "run0- run1- run2- run3- sto0- sto1- sto2+ sto3-");
    ASSERT_TRUE(test->Audio().IsPlaying()) << test->Audio().GetError();
    // Each check moves the clock on by one meter tick. The meter shows the level times 99, so a
    // value above 20 means a level of at least about 0.21.
    EXPECT_TRUE(Until([&] {
        app->clock.Advance(1.0 / 30);
        return Value("lvou") > 20;
    })) << "the tone reaches the output";
    Hit("sto2");
    EXPECT_FALSE(test->Audio().IsPlaying());
    EXPECT_EQ(States({"run0", "run3", "sto2"}), "run0+ run3+ sto2-");

    // Closed otherwise than by 'Okay', the window stops its stream all the same.
    Hit("run0");
    ASSERT_TRUE(test->Audio().IsPlaying());
    test->Destroy();
    // Checked before Closed() runs the loop, in which the destroyed window finally goes; after
    // that the pointer must not be used.
    EXPECT_FALSE(test->Audio().IsPlaying());
    ASSERT_TRUE(Closed("tsta"));

    window = preferences;
    // Drops what the audio test window noted as it closed, so the comparison below sees the
    // preferences alone.
    notes.clear();
    Hit("Okay");
    EXPECT_EQ(notes, (Journal{"Hide", "pane prrl", "Destroy"}));
    EXPECT_EQ(Setting("audiodevice.input"), "system");
    EXPECT_EQ(Setting("ui.prefsreviewversion"), "1");
}

// A microphone on the JACK server (a feeder playing a loud tone into the stream's input)
// moves the input meter while the test runs silence to the output.
TEST_F(AccountWindowsLiveTest, TheAudioTestsInputMeterFollowsTheMicrophone)
{
    JackServer jack;
    ASSERT_TRUE(jack.IsReady()) << jack.Log();
    // One second of 440 Hz holds 440 whole periods, so the end of the buffer meets its start
    // without a jump.
    std::vector<float> tone(44100);
    for (size_t i = 0; i < tone.size(); ++i)
        tone[i] = 0.8f * static_cast<float>(std::sin(2 * M_PI * 440.0 * static_cast<double>(i) / 44100));
    JackFeeder microphone(tone);
    ASSERT_TRUE(microphone.Running());
    std::string device = "system";
    Engine().WriteSetting("audiodevice.input", device);
    Engine().WriteSetting("audiodevice.output", device);
    ASSERT_NE(Open<SetupWindow>("setp"), nullptr);
    Hit("test");
    auto* test = dynamic_cast<AudioTestWindow*>(app->Manager()->FindWindowNamed(kivCode("tsta")));
    ASSERT_NE(test, nullptr);
    window = test;
    Hit("run3");
    ASSERT_TRUE(test->Audio().IsPlaying()) << test->Audio().GetError();
    // The stream's input port appears only after run3 has started the stream, so connecting is
    // tried again until at least one port is joined.
    ASSERT_TRUE(Until([&] { return microphone.ConnectToInputs() > 0; })) << "the stream's input port";
    EXPECT_TRUE(Until([&] {
        app->clock.Advance(1.0 / 30);
        return Value("lvin") > 20;
    })) << "the input meter moves: "
        << Value("lvin") << ", level " << test->Audio().GetLevelIn();
    // Below 5 means a level under about 0.05, so the microphone's tone is not passed on to the
    // output.
    EXPECT_LT(Value("lvou"), 5) << "the output stays silent";
    Hit("sto3");
}
