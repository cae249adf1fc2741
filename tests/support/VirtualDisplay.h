#pragma once
#include <memory>
#include <string>

#include "ChildProcess.h"
#include "TempFolder.h"

// Runs an Xvfb server for tests that open windows: it picks a free display number
// itself (-displayfd), has one 1280x1024x24 screen and no TCP listener. While the
// object lives, DISPLAY names it and GDK_BACKEND is x11 for this process; destruction
// stops the server (SIGTERM, then SIGKILL) and puts both variables back. The server
// also gets SIGTERM when this process dies. One display per process: GTK binds to the
// first display it opens.
class VirtualDisplay
{
public:
    VirtualDisplay();
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // True once the server accepts clients; otherwise Error says why it did not start.
    bool Running() const { return !name.empty(); }
    const std::string& Error() const { return error; }
    // ":<number>".
    const std::string& Name() const { return name; }

private:
    // Starts Xvfb and returns the read end of its display-number pipe, -1 on failure.
    int Start();
    bool ReadDisplayNumber(int pipeEnd);
    void Fail(const std::string& what);
    void PointEnvironment();
    void RestoreEnvironment();

    // A variable's value before this display changed it.
    struct Saved
    {
        const char* variable;
        bool was = false;
        std::string value;
    };

    TempFolder folder; // holds the server's log
    std::unique_ptr<ChildProcess> server;
    std::string name;
    std::string error;
    Saved saved[2] = {{"DISPLAY", false, ""}, {"GDK_BACKEND", false, ""}};
};
