#pragma once
// What an end-to-end test of the desktop program needs around it: a JACK dummy server
// for sound, the stand-in service, a virtual display and a private home folder; it
// writes the client's preferences and starts the program and harness peers.
#include "DesktopProgram.h"
#include "GtkWindowTest.h"
#include "JackServer.h"
#include "StandIn.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace desktop
{
// A seed world for the stand-in written into a folder kept for the whole test program
// (the fixture's constructor reads it before any test folder exists); its path.
inline std::string SeededWorld(const std::string& name, const std::string& text)
{
    static TempFolder folder;
    const std::string path = folder / name;
    TempFolder::WriteFile(path, text);
    return path;
}

class ClientSession : public ::testing::Test
{
protected:
    // `worldFile`: the stand-in's seed ("" the built-in world; see harness/talk.world).
    explicit ClientSession(const std::string& worldFile = std::string(VOKERI_RESOURCES_SOURCE) +
                                                          "/../harness/talk.world")
        : standIn(worldFile)
    {
    }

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
    }

    // The preferences file of a user: the web API at the stand-in, then `settings`.
    std::string WritePreferences(const std::string& user, const std::map<std::string, std::string>& settings = {})
    {
        std::map<std::string, std::string> all = settings;
        all.emplace("private.webapi.host", "127.0.0.1");
        all.emplace("private.webapi.port", std::to_string(standIn.Port()));
        std::string text = "<settings>\r\n<archive>\r\n";
        for (const auto& [name, value] : all)
            text += "<item>\r\n<name>" + name + "</name>\r\n<data>" + value + "</data>\r\n</item>\r\n";
        text += "</archive>\r\n</settings>\r\n";
        const std::string path = home / (user + ".xml");
        TempFolder::WriteFile(path, text);
        return path;
    }

    // The desktop program logged in as the user with fresh preferences; its output goes
    // to "<user>.log".
    std::unique_ptr<Program> StartClient(const std::string& user, const std::string& password,
                                         const std::map<std::string, std::string>& settings = {})
    {
        return StartClientWith(WritePreferences(user, settings), user, password, user + ".log");
    }

    // The desktop program on preferences it has kept, as at a second start.
    std::unique_ptr<Program> StartClientWith(const std::string& preferences, const std::string& user,
                                             const std::string& password, const std::string& log)
    {
        return std::make_unique<Program>(
            std::vector<std::string>{VOKERI_PROGRAM, "-prefspath", preferences, "-user", user, "-pass", password},
            home / log);
    }

    // A harness peer logged in as the user on a channel; `options` follow (--mic,
    // --talk, --seconds, --ops...). Its output goes to "<user>.log".
    std::unique_ptr<Program> StartPeer(const std::string& user, const std::string& password, int channel,
                                       const std::vector<std::string>& options = {})
    {
        std::vector<std::string> arguments{VOKERI_HARNESS_PATH,
                                           "--name",
                                           user,
                                           "--service",
                                           "127.0.0.1:" + std::to_string(standIn.Port()),
                                           "--channel",
                                           std::to_string(channel),
                                           "-prefspath",
                                           home / (user + "-peer.xml"),
                                           "-user",
                                           user,
                                           "-pass",
                                           password};
        arguments.insert(arguments.end(), options.begin(), options.end());
        return std::make_unique<Program>(arguments, home / (user + ".log"));
    }

    // The desktop's default handler of web addresses, in the home's XDG folders: a
    // command that fetches the page and throws it away (the stand-in counts the visits).
    void InstallPageFetcher()
    {
        std::filesystem::create_directories(home / "data/applications");
        TempFolder::WriteFile(home / "data/applications/fetch-page.desktop",
                              "[Desktop Entry]\nType=Application\nName=Fetch page\nNoDisplay=true\n"
                              "Exec=curl --silent --output /dev/null %u\n"
                              "MimeType=x-scheme-handler/http;x-scheme-handler/https;\n");
        TempFolder::WriteFile(home / "config/mimeapps.list",
                              "[Default Applications]\nx-scheme-handler/http=fetch-page.desktop\n"
                              "x-scheme-handler/https=fetch-page.desktop\n");
    }

    // The client's main window, once it is on screen.
    std::string MainWindow() { return WaitForWindow("^Vokeri 3"); }

    JackServer jack;
    TempFolder home{true};
    StandIn standIn;
    VirtualDisplay display;
};
} // namespace desktop
