// Any reply text read as a log-in, a join (both record forms) and a server notice
// without a fault; a refused or failed join leaves the record's time stamp alone, and
// every id the user list reader put in the set is in the people cache.
#include <cstdio>
#include <cstdlib>

#include "People.h"
#include "PhpRequestes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const Vokeri::Text body(std::string(reinterpret_cast<const char*>(data), size));

    Vokeri::PhpLoginData login;
    Vokeri::Text session;
    Vokeri::PhpRequestes::ReadLoginReply(body, login, session);

    Vokeri::People people;
    Vokeri::ChannelInfo info;
    info.timestamp = -7;
    const int result = Vokeri::PhpRequestes::ReadJoinReply(body, 1234, info, people);
    if (result != Vokeri::PhpRequestes::kOk && info.timestamp != -7)
        abort();
    for (int id : info.users)
        if (!people.Get(id))
            abort();

    Vokeri::ServiceMessageData notice;
    Vokeri::XmlChunk message;
    Vokeri::PhpRequestes::ReadServiceMessage(message.get(body), notice);
    return 0;
}

// The join's "UP" form prints its stamp; keep the fuzzer's output readable.
__attribute__((constructor)) static void QuietStandardOutput()
{
    std::freopen("/dev/null", "w", stdout);
}
