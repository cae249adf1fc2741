#pragma once
#include <mutex>
#include <string>

// Faults the push server plays on request, for tests of the client's recovery. Set on
// the web front's worker threads, read on the push server's thread.
class PushFaults
{
public:
    enum class Fault
    {
        Stall,         // read nothing and send nothing until cleared
        Split,         // send every frame in 1-byte segments until cleared
        Corrupt,       // the next frame sent carries a wrong check word
        CloseMidFrame, // the next frame sent stops after 20 bytes and the connection closes
        NoKeepAlive,   // answer no keep-alive until cleared
    };

    // "stall", "split", "corrupt", "closemidframe", "nokeepalive"; false for another name.
    static bool FaultOfName(const std::string& name, Fault& fault);

    void Set(Fault fault);
    void ClearAll();

    bool Stalled() const;
    bool Splitting() const;
    bool AnswersKeepAlives() const;
    // True once after each Set of that fault.
    bool TakeCorrupt();
    bool TakeCloseMidFrame();

private:
    mutable std::mutex mutex;
    bool stall = false; // all guarded by mutex
    bool split = false;
    bool corrupt = false;
    bool closeMidFrame = false;
    bool noKeepAlive = false;
};
