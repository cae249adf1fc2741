#pragma once
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "BlockCutter.h"
#include "PushFaults.h"
#include "PushRules.h"

// The stand-in's push server: TCP on 127.0.0.1, fixed 47-byte frames both ways, the
// rules of PushRules, and the faults of PushFaults. One thread of its own serves every
// connection with poll(); a peer that does not read what it is sent (1 MiB waiting) is
// dropped.
class PushServer
{
public:
    PushServer(World& world, PushFaults& faults);
    ~PushServer();
    PushServer(const PushServer&) = delete;
    PushServer& operator=(const PushServer&) = delete;

    // Listens on 127.0.0.1 at the port (0: one the system picks); the port, or -1.
    int Bind(int port);
    // Serves on its own thread until Stop.
    void Start();
    void Stop();

    static constexpr size_t kMaxWaiting = 1 << 20;

private:
    struct Connection
    {
        int fd = -1;
        Vokeri::BlockCutter input;
        std::string output;         // bytes not yet sent
        bool closeWhenSent = false; // after a frame cut short on purpose
    };

    void Serve();
    void Accept();
    // False when the connection is to be dropped.
    bool ReadFrom(int number, Connection& connection);
    bool WriteTo(Connection& connection);
    void Queue(const std::vector<PushRules::Outgoing>& out);
    void Drop(int number);

    World& world;
    PushFaults& faults;
    PushRules rules;
    int listener = -1;
    int wake[2] = {-1, -1}; // Stop writes a byte to wake[1]
    std::thread thread;
    std::map<int, Connection> connections; // by number; the server thread only
    int nextNumber = 1;
};
