// vokeri-standin: a loopback stand-in of the service for tests and local try-outs.
//
//   vokeri-standin [--port N] [--port-file PATH] [--world FILE] [--push-port N]
//
// Binds 127.0.0.1 only, and refuses a port another program holds. --port 0 (the default)
// lets the system pick; once it listens, the web and push ports go to standard output
// ("web 127.0.0.1:P push 127.0.0.1:Q") and the web port to --port-file. Without --world
// the built-in world is served. The push server listens on --push-port (else the
// world's push port; 0 lets the system pick) and join replies name the port it got.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

#include "Lifetime.h"
#include "PushServer.h"
#include "WebFront.h"
#include "WorldFile.h"
#include "XmlFields.h"

namespace
{

struct Options
{
    int port = 0;
    int pushPort = -1; // -1: the world's
    std::string portFile;
    std::string worldFile;
};

bool ParsePort(const char* text, int& port)
{
    long value = 0;
    if (!XmlFields::ParseNumber(text, value) || value < 0 || value > 65535)
        return false;
    port = static_cast<int>(value);
    return true;
}

bool ParseOptions(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i)
    {
        const std::string option = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        if (!value)
            return false;
        ++i;
        if (option == "--port" && ParsePort(value, options.port))
            continue;
        if (option == "--push-port" && ParsePort(value, options.pushPort))
            continue;
        if (option == "--port-file")
            options.portFile = value;
        else if (option == "--world")
            options.worldFile = value;
        else
            return false;
    }
    return true;
}

// Written whole under another name and renamed, so a reader never sees half a number.
bool WritePortFile(const std::string& path, int port)
{
    const std::string partial = path + ".partial";
    {
        std::ofstream file(partial, std::ios::trunc);
        file << port << "\n";
        if (!file.flush())
            return false;
    }
    return std::rename(partial.c_str(), path.c_str()) == 0;
}

} // namespace

int main(int argc, char** argv)
{
    Lifetime::BlockStopSignals();
    Options options;
    if (!ParseOptions(argc, argv, options))
    {
        std::fprintf(stderr, "usage: vokeri-standin [--port N] [--port-file PATH] [--world FILE] "
                             "[--push-port N]\n");
        return 2;
    }
    World world;
    std::string error;
    if (options.worldFile.empty())
        WorldFile::LoadDefault(world);
    else if (!WorldFile::Load(options.worldFile, world, error))
    {
        std::fprintf(stderr, "vokeri-standin: %s\n", error.c_str());
        return 1;
    }
    if (options.pushPort >= 0)
        world.pushPort = options.pushPort;
    if (!Lifetime::WatchParent())
        return 0;

    PushFaults pushFaults;
    PushServer push(world, pushFaults);
    const int pushPort = push.Bind(world.pushPort);
    if (pushPort < 0)
    {
        std::fprintf(stderr, "vokeri-standin: cannot listen for push on 127.0.0.1:%d: %s\n", world.pushPort,
                     std::strerror(errno));
        return 1;
    }
    world.pushPort = pushPort;
    push.Start();

    WebFront front(world, Lifetime::RequestStop);
    front.AttachPushFaults(pushFaults);
    const int port = front.Bind(options.port);
    if (port < 0)
    {
        std::fprintf(stderr, "vokeri-standin: cannot listen on 127.0.0.1:%d: %s\n", options.port, std::strerror(errno));
        return 1;
    }
    {
        std::lock_guard<std::mutex> lock(world.mutex);
        world.webPort = port;
    }
    if (!options.portFile.empty() && !WritePortFile(options.portFile, port))
    {
        std::fprintf(stderr, "vokeri-standin: cannot write the port to %s\n", options.portFile.c_str());
        return 1;
    }
    std::printf("web 127.0.0.1:%d push 127.0.0.1:%d\n", port, pushPort);
    std::fflush(stdout);
    std::thread serving([&front] {
        if (!front.Listen())
            Lifetime::RequestStop();
    });
    Lifetime::WaitForStop();
    front.Stop();
    serving.join();
    push.Stop();
    return 0;
}
