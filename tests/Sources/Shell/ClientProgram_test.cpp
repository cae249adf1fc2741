// The desktop client end to end: the program of the build tree on a virtual display,
// against the stand-in service, with a JACK dummy server for sound and a harness peer
// on the same channel. It logs in, tunes by typed digits, shows the peer talking, talks
// with its talk button pressed by the mouse (a JACK feeder is its microphone), and
// after a quit from the menu starts again with the windows and favourites it had.
#include "GtkWindowTest.h"
#include "JackFeeder.h"
#include "JackServer.h"
#include "StandIn.h"
#include "TempFolder.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <regex>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace
{
using Clock = std::chrono::steady_clock;

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Waits, with a generous limit, until the condition holds.
template <typename Condition>
bool WaitFor(Condition condition, int seconds = 60)
{
    const auto deadline = Clock::now() + std::chrono::seconds(seconds);
    while (!condition())
    {
        if (Clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return true;
}

// A program running with its output in a file.
class Program
{
public:
    Program(std::vector<std::string> arguments, std::string logPath) : log(std::move(logPath))
    {
        std::vector<char*> argv;
        for (std::string& argument : arguments)
            argv.push_back(&argument[0]);
        argv.push_back(nullptr);
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_adddup2(&files, 1, 2);
        if (posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ) != 0)
            pid = -1;
        posix_spawn_file_actions_destroy(&files);
    }
    ~Program()
    {
        if (pid > 0 && !Exited(0))
        {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    bool Started() const { return pid > 0; }
    std::string Output() const { return ReadAll(log); }
    bool Printed(const std::string& text) const { return Output().find(text) != std::string::npos; }
    bool WaitForLine(const std::string& text, int seconds = 60) const
    {
        return WaitFor([&] { return Printed(text); }, seconds);
    }
    // Waits for the end; true when it ended with status 0.
    bool Exited(int seconds)
    {
        if (status >= 0)
            return status == 0;
        const bool ended = WaitFor(
            [&] {
                int raw = 0;
                if (waitpid(pid, &raw, WNOHANG) != pid)
                    return false;
                status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128;
                return true;
            },
            seconds);
        return ended && status == 0;
    }

private:
    std::string log;
    pid_t pid = -1;
    int status = -1;
};

std::vector<float> ReadSound(const std::string& path)
{
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    std::vector<float> samples;
    if (!file)
        return samples;
    samples.resize(static_cast<size_t>(info.frames * info.channels));
    sf_readf_float(file, samples.data(), info.frames);
    sf_close(file);
    return samples;
}

std::string OutputOf(const std::string& command)
{
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r"))
    {
        char chunk[256];
        while (fgets(chunk, sizeof chunk, pipe))
            output += chunk;
        pclose(pipe);
    }
    return output;
}

std::string Setting(const std::string& preferences, const std::string& key)
{
    const std::regex item("<name>" + key + "</name>\\s*<data>([^<]*)</data>");
    std::smatch found;
    return std::regex_search(preferences, found, item) ? found[1].str() : std::string("(none)");
}

// The talk button's rectangle in the main panel, from the skin's layout.
bool TalkButtonInLayout(int& x, int& y, int& w, int& h)
{
    const std::string layout = ReadAll(std::string(VOKERI_RESOURCES_SOURCE) + "/Vokeri.frs/layouts/mainpane.xml");
    const std::regex talk("<name>talk</name><kind>[^<]*</kind><position>(\\d+),(\\d+)</position><size>(\\d+),(\\d+)");
    std::smatch found;
    if (!std::regex_search(layout, found, talk))
        return false;
    x = std::stoi(found[1]), y = std::stoi(found[2]), w = std::stoi(found[3]), h = std::stoi(found[4]);
    return true;
}

class ClientProgramTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(jack.IsReady()) << jack.Log();
        ASSERT_TRUE(standIn.Running()) << standIn.Error();
        ASSERT_TRUE(display.Running()) << display.Error();
        setenv("VOKERI_NO_SECRET_SERVICE", "1", 1);
        // The programs it starts keep GTK's process-long caches, which a sanitizer
        // build's leak check would report at their exit: theirs is left off.
        const char* sanitizer = std::getenv("ASAN_OPTIONS");
        setenv("ASAN_OPTIONS", (std::string(sanitizer ? sanitizer : "") + ":detect_leaks=0").c_str(), 1);
        setenv("NO_AT_BRIDGE", "1", 1);
        setenv("GDK_BACKEND", "x11", 1);
        const std::string speech22k = home / "speech-22k.wav";
        const std::string make = "espeak-ng -s 150 -w '" + speech22k +
                                 "' 'Hello, this is a test of the talk button, one two three four.' && sox -q '" +
                                 speech22k + "' -r 44100 -c 1 -b 16 '" + speech + "'";
        ASSERT_EQ(std::system(make.c_str()), 0) << "the speech sample needs espeak-ng and sox";
        // The client's preferences point its web API at the stand-in.
        TempFolder::WriteFile(preferences, "<settings>\r\n<archive>\r\n<item>\r\n<name>private.webapi.host</name>\r\n"
                                           "<data>127.0.0.1</data>\r\n</item>\r\n<item>\r\n"
                                           "<name>private.webapi.port</name>\r\n<data>" +
                                               std::to_string(standIn.Port()) +
                                               "</data>\r\n</item>\r\n</archive>\r\n</settings>\r\n");
    }

    std::unique_ptr<Program> StartClient(const std::string& log)
    {
        return std::make_unique<Program>(std::vector<std::string>{VOKERI_PROGRAM, "-prefspath", preferences, "-user",
                                                                  "bob", "-pass", "builder"},
                                         home / log);
    }

    std::string WindowNamed(const std::string& pattern)
    {
        std::string id = OutputOf("xdotool search --name '" + pattern + "' 2>/dev/null | head -1");
        while (!id.empty() && id.back() == '\n')
            id.pop_back();
        return id;
    }

    void Xdotool(const std::string& arguments) { OutputOf("xdotool " + arguments + " 2>&1"); }

    // Gives the window the keyboard, once it can take it (it must be on screen).
    bool Focus(const std::string& window)
    {
        return WaitFor([&] {
            Xdotool("windowfocus --sync " + window);
            return OutputOf("xdotool getwindowfocus").find(window) == 0;
        });
    }

    JackServer jack;
    TempFolder home{true};
    StandIn standIn{std::string(VOKERI_RESOURCES_SOURCE) + "/../harness/talk.world"};
    VirtualDisplay display;
    std::string speech = home / "speech.wav";
    std::string preferences = home / "bob.xml";
};

TEST_F(ClientProgramTest, LogsInTunesListensTalksAndComesBackAsItWas)
{
    JackFeeder microphone(ReadSound(speech));
    ASSERT_TRUE(microphone.Running());
    auto client = StartClient("client.log");
    ASSERT_TRUE(client->Started());
    ASSERT_TRUE(client->WaitForLine("Logged in")) << client->Output();
    ASSERT_TRUE(WaitFor([&] { return !WindowNamed("^Vokeri 3").empty(); })) << client->Output();
    const std::string window = WindowNamed("^Vokeri 3");

    // Digits typed on the panel tune the channel, once the start channel is joined (a
    // channel change drops digits half typed).
    ASSERT_TRUE(client->WaitForLine("Channel 10.00")) << client->Output();
    ASSERT_TRUE(Focus(window));
    Xdotool("type --delay 100 1234");
    ASSERT_TRUE(client->WaitForLine("Channel 12.34")) << client->Output();

    // A peer talks: the client shows who talks and who is on the air.
    Program peer({VOKERI_HARNESS_PATH, "--name", "alice", "--service", "127.0.0.1:" + std::to_string(standIn.Port()),
                  "--channel", "1234", "--mic", speech, "--talk", "--seconds", "40", "--speaker",
                  home / "heard.wav", "-prefspath", home / "alice.xml", "-user", "alice", "-pass", "wonderland"},
                 home / "peer.log");
    ASSERT_TRUE(client->WaitForLine("Talking: alice")) << client->Output() << peer.Output();
    EXPECT_TRUE(client->WaitForLine("On the air: bob alice") || client->Printed("On the air: alice bob"))
        << client->Output();

    // The screen shows the main window drawn, with the talk button's face where its
    // layout puts it.
    int x = 0, y = 0, w = 0, h = 0;
    ASSERT_TRUE(TalkButtonInLayout(x, y, w, h));
    const std::string geometry = OutputOf("xdotool getwindowgeometry --shell " + window);
    std::smatch at;
    ASSERT_TRUE(std::regex_search(geometry, at, std::regex("X=(\\d+)\\s+Y=(\\d+)\\s+WIDTH=(\\d+)\\s+HEIGHT=(\\d+)")))
        << geometry;
    const int left = std::stoi(at[1]), height = std::stoi(at[4]);
    // The menu bar lies above the 620-pixel panel.
    const int top = std::stoi(at[2]) + height - 620;
    const int talkX = left + x + w / 2, talkY = top + y + h / 2;
    {
        windowtest::Screenshot shot(home / "main.png");
        ASSERT_TRUE(shot.Taken());
        const windowtest::Rgb face = shot.At(talkX, talkY);
        const windowtest::Rgb outside = shot.At(left + 200, std::stoi(at[2]) + height + 40);
        EXPECT_FALSE(face == outside) << "the talk button is drawn";
        EXPECT_GT(face.red + face.green + face.blue, 3 * 120) << "a light face";
    }

    // The talk button, pressed with the mouse once the peer is done, sends what the
    // microphone hears.
    ASSERT_TRUE(client->WaitForLine("Stopped talking: alice")) << client->Output();
    ASSERT_GE(microphone.ConnectToInputs(), 1) << "the client's input port";
    Xdotool("mousemove --sync " + std::to_string(talkX) + " " + std::to_string(talkY));
    Xdotool("mousedown 1");
    EXPECT_TRUE(client->WaitForLine("Talk acknowledged")) << client->Output();
    std::this_thread::sleep_for(std::chrono::seconds(3)); // the length of the talk, not a wait
    Xdotool("mouseup 1");

    // A favourite, and the compact window, to find again at the next start.
    ASSERT_TRUE(Focus(window));
    Xdotool("key ctrl+d");
    Xdotool("key ctrl+k");
    ASSERT_TRUE(WaitFor([&] { return !WindowNamed("^Vokeri$").empty(); })) << "the compact window opens";

    EXPECT_TRUE(peer.Exited(60)) << peer.Output();
    std::smatch heard;
    const std::string report = peer.Output();
    ASSERT_TRUE(std::regex_search(report, heard, std::regex("heard ([0-9.]+) s"))) << report;
    EXPECT_GT(std::stod(heard[1]), 1.0) << "the peer heard the client's talk\n" << report;

    ASSERT_TRUE(Focus(window));
    Xdotool("key ctrl+q");
    ASSERT_TRUE(client->Exited(60)) << client->Output();
    std::smatch outputHeard;
    const std::string output = client->Output();
    ASSERT_TRUE(std::regex_search(output, outputHeard, std::regex("Heard from the channel: ([0-9.]+) s"))) << output;
    EXPECT_GT(std::stod(outputHeard[1]), 0.5) << "the output meter moved while the peer talked";
    const std::string stored = ReadAll(preferences);
    EXPECT_EQ(Setting(stored, "ui.windowstatus.blnd"), "1");
    EXPECT_EQ(Setting(stored, "ui.windowstatus.peLi"), "0");
    EXPECT_EQ(Setting(stored, "ui.favourites"), "1000,1001,1002,1003,1004,1005,1234");

    auto again = StartClient("again.log");
    ASSERT_TRUE(again->WaitForLine("Logged in")) << again->Output();
    EXPECT_TRUE(WaitFor([&] { return !WindowNamed("^Vokeri$").empty(); })) << "the compact window is back";
    ASSERT_TRUE(Focus(WindowNamed("^Vokeri 3")));
    Xdotool("key ctrl+q");
    EXPECT_TRUE(again->Exited(60)) << again->Output();
}
}
