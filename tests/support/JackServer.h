#pragma once

#include "ChildProcess.h"
#include "IsolatedAlsa.h"
#include "TempFolder.h"

#include <jack/jack.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <cstdlib>
#include <dirent.h>
#include <memory>
#include <string>
#include <thread>
#include <vector>
#include <unistd.h>

// A JACK server on the clocked dummy driver (44100 Hz, 512 frames) for one test; its
// home and temporary folder are private. Clients of this process (PortAudio's JACK host
// API) reach it through JACK_DEFAULT_SERVER; no client may start a server of its own.
//
// JACK keeps every server in a registry of eight slots (/dev/shm/jack-shm-registry, one
// for the machine: no setting moves it) and frees a killed server's slot only when a
// server of the same name starts again. So the tests' servers take their names from a
// short fixed list: the first name no live server holds. When every slot is taken, a
// slot of a dead server of another name is reclaimed by starting under that name; when
// no server runs at all, a stale registry is removed. When eight live servers hold the
// slots, no test server can start, and Log says so, naming them.
//
// While it lives, ALSA is kept away from the desktop's sound server (IsolatedAlsa): the
// test's sound goes to this server or nowhere.
class JackServer
{
public:
    static constexpr int kRate = 44100;

    JackServer()
    {
        setenv("JACK_NO_START_SERVER", "1", 1);
        ready = StartUnderAFreeName() || StartInADeadServersSlot() || (ClearStaleRegistry() && StartUnderAFreeName());
        if (!ready)
            failure = "no JACK test server could start: " + RegistryReport();
        setenv("JACK_DEFAULT_SERVER", name.c_str(), 1);
    }

    ~JackServer()
    {
        server.reset();
        unsetenv("JACK_DEFAULT_SERVER");
        RemoveLeftovers();
    }

    JackServer(const JackServer&) = delete;
    JackServer& operator=(const JackServer&) = delete;

    bool IsReady() const { return ready; }
    // Sends the server a signal (SIGSTOP, SIGKILL) while its clients run.
    void Signal(int number) const { kill(server->Pid(), number); }
    // Why the server is not ready (when it is not), then jackd's own output.
    std::string Log() const
    {
        return failure + (failure.empty() ? "" : "\n") + TempFolder::ReadFile(folder / "jackd.log");
    }

private:
    static constexpr int kNames = 8;

    // One slot of JACK's registry: the server's process and its name.
    struct RegisteredServer
    {
        pid_t pid;
        std::string name;
        bool Alive() const { return kill(pid, 0) == 0 || errno == EPERM; }
    };

    // The registry's slots in use, as jackd 1.9 lays them out: a 24-byte header, then
    // eight entries of a 32-bit process id and the name "jack-<uid>:<server>:" in 260
    // bytes. Empty when there is no registry or it is laid out otherwise.
    static std::vector<RegisteredServer> RegisteredServers()
    {
        constexpr size_t kHeader = 24, kEntry = 264, kSlots = 8;
        const std::string registry = TempFolder::ReadFile("/dev/shm/jack-shm-registry");
        std::vector<RegisteredServer> servers;
        if (registry.size() < kHeader + kSlots * kEntry || registry.compare(0, 4, "KCAJ") != 0)
            return servers;
        for (size_t slot = 0; slot < kSlots; ++slot)
        {
            const char* entry = registry.data() + kHeader + slot * kEntry;
            int32_t pid = 0;
            std::memcpy(&pid, entry, sizeof pid);
            const std::string full(entry + 4, strnlen(entry + 4, kEntry - 4));
            const size_t first = full.find(':');
            const size_t last = full.rfind(':');
            if (pid <= 0 || first == std::string::npos || last <= first)
                continue;
            servers.push_back({pid, full.substr(first + 1, last - first - 1)});
        }
        return servers;
    }

    // A dead server's slot, taken over by a server of its name (JACK's own reclaiming).
    bool StartInADeadServersSlot()
    {
        for (const RegisteredServer& registered : RegisteredServers())
        {
            if (registered.Alive())
                continue;
            name = registered.name;
            RemoveLeftovers();
            if (Start())
                return true;
        }
        return false;
    }

    static std::string RegistryReport()
    {
        std::string live, dead;
        for (const RegisteredServer& registered : RegisteredServers())
            (registered.Alive() ? live : dead) += " '" + registered.name + "' (" + std::to_string(registered.pid) + ")";
        return "JACK's registry of eight servers holds the live servers" + (live.empty() ? " (none)" : live) +
               " and the dead ones" + (dead.empty() ? " (none)" : dead);
    }

    bool StartUnderAFreeName()
    {
        for (int slot = 0; slot < kNames; ++slot)
        {
            name = "vokeri-test-" + std::to_string(slot);
            if (LiveServerHolds(name))
                continue;
            if (Start())
                return true;
            if (nameTaken || Log().find("already active") != std::string::npos)
                continue;
            // A killed server of this name may have left its files behind.
            RemoveLeftovers();
            if (Start())
                return true;
        }
        return false;
    }

    // A server that answers under the name is not ours when another process took the
    // name first: ours then stops with "already active" while the probe reached the
    // other one. The registry says whose the name is.
    bool Start()
    {
        nameTaken = false;
        server = std::make_unique<ChildProcess>(Command());
        if (server->Started() && WaitUntilAcceptingClients())
        {
            nameTaken = !HoldsItsName();
            if (!nameTaken)
                return true;
        }
        server.reset();
        return false;
    }

    static bool LiveServerHolds(const std::string& serverName)
    {
        for (const RegisteredServer& registered : RegisteredServers())
            if (registered.name == serverName && registered.Alive())
                return true;
        return false;
    }

    // True when the registry gives the name to this server's process (or cannot be read).
    bool HoldsItsName() const
    {
        const std::vector<RegisteredServer> servers = RegisteredServers();
        if (servers.empty())
            return true;
        for (const RegisteredServer& registered : servers)
            if (registered.name == name)
                return registered.pid == server->Pid();
        return true;
    }

    // Only while no JACK server runs on the machine: nothing can be using the registry.
    static bool ClearStaleRegistry()
    {
        if (AnyServerRuns())
            return false;
        DIR* shm = opendir("/dev/shm");
        if (!shm)
            return false;
        while (dirent* entry = readdir(shm))
            if (std::string(entry->d_name).rfind("jack-", 0) == 0)
                unlink(("/dev/shm/" + std::string(entry->d_name)).c_str());
        closedir(shm);
        return true;
    }

    static bool AnyServerRuns()
    {
        DIR* processes = opendir("/proc");
        if (!processes)
            return true;
        bool found = false;
        while (dirent* entry = readdir(processes))
        {
            const std::string comm = TempFolder::ReadFile("/proc/" + std::string(entry->d_name) + "/comm");
            found = found || comm == "jackd\n";
        }
        closedir(processes);
        return found;
    }

    // The server, which dies with the test; its home and temporary folder are private.
    // Clients get ten seconds a cycle before the server drops them: a sanitized client on
    // a loaded machine is slow, and a dropped one gets no more blocks.
    ChildProcess::Options Command() const
    {
        ChildProcess::Options command;
        command.arguments = {"jackd", "--no-realtime", "-t", "10000", "-n", name,
                             "-d",    "dummy",         "-r", "44100", "-p", "512"};
        command.environment = {{"HOME", folder.Path()}, {"TMPDIR", folder.Path()}};
        command.outputFile = folder / "jackd.log";
        command.terminateWithParent = true;
        return command;
    }

    bool WaitUntilAcceptingClients() const
    {
        jack_set_error_function([](const char*) {});
        jack_set_info_function([](const char*) {});
        for (int attempt = 0; attempt < 200; ++attempt)
        {
            jack_status_t status;
            jack_client_t* probe = jack_client_open(
                "probe", static_cast<jack_options_t>(JackNoStartServer | JackServerName), &status, name.c_str());
            if (probe)
            {
                jack_client_close(probe);
                return true;
            }
            if (!server->Running())
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }

    // The server removes its own files when it stops; whatever a killed one left under
    // its name goes here. The shared registry of all servers stays.
    void RemoveLeftovers() const
    {
        DIR* shm = opendir("/dev/shm");
        if (!shm)
            return;
        const std::string mine = "_" + name + "_";
        while (dirent* entry = readdir(shm))
            if (std::string(entry->d_name).find(mine) != std::string::npos)
                unlink(("/dev/shm/" + std::string(entry->d_name)).c_str());
        closedir(shm);
    }

    IsolatedAlsa alsa;
    TempFolder folder;
    std::string name;
    std::string failure;
    std::unique_ptr<ChildProcess> server;
    bool ready = false;
    bool nameTaken = false; // the last start found another server under the name
};
