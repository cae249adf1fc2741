#pragma once

#include "ChildProcess.h"
#include "TempFolder.h"

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

// A PulseAudio server of one test, in a private runtime folder: a null sink (the
// speaker) and a sine source (a microphone that always speaks: 440 Hz), each the
// default, reached by anyone on its socket. Clients of this process and of the programs
// it starts reach it through PULSE_SERVER, and through ALSA's `pulse` plug-in device.
// Nothing else of the machine's sound is touched; it stops with the test.
class PulseServer
{
public:
    PulseServer()
    {
        const std::string socket = folder / "native";
        server = std::make_unique<ChildProcess>(Command(socket));
        ready = server->Started() && WaitForSocket(socket);
        if (ready)
            setenv("PULSE_SERVER", ("unix:" + socket).c_str(), 1);
    }

    ~PulseServer()
    {
        unsetenv("PULSE_SERVER");
        server.reset();
    }

    PulseServer(const PulseServer&) = delete;
    PulseServer& operator=(const PulseServer&) = delete;

    bool IsReady() const { return ready; }
    std::string Log() const { return TempFolder::ReadFile(folder / "pulseaudio.log"); }

private:
    ChildProcess::Options Command(const std::string& socket) const
    {
        ChildProcess::Options command;
        command.arguments = {"pulseaudio",
                             "-n",
                             "--daemonize=no",
                             "--exit-idle-time=-1",
                             "--disable-shm=yes",
                             "--use-pid-file=no",
                             "--log-target=stderr",
                             "-L",
                             "module-null-sink sink_name=speaker rate=44100 channels=1",
                             "-L",
                             "module-sine-source source_name=microphone rate=44100 frequency=440",
                             "-L",
                             "module-native-protocol-unix auth-anonymous=1 socket=" + socket,
                             "-L",
                             "module-always-sink"};
        command.environment = {{"HOME", folder.Path()},
                               {"XDG_RUNTIME_DIR", folder.Path()},
                               {"XDG_CONFIG_HOME", folder.Path()},
                               {"DBUS_SESSION_BUS_ADDRESS", "disabled:"}};
        command.outputFile = folder / "pulseaudio.log";
        command.terminateWithParent = true;
        return command;
    }

    // Until the server answers on its socket.
    bool WaitForSocket(const std::string& path) const
    {
        for (int attempt = 0; attempt < 200; ++attempt)
        {
            const int probe = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            path.copy(address.sun_path, sizeof address.sun_path - 1);
            const bool answered = connect(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
            close(probe);
            if (answered)
                return true;
            if (!server->Running())
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }

    TempFolder folder;
    std::unique_ptr<ChildProcess> server;
    bool ready = false;
};
