// Any reply read as a user details reply, a messages reply, a service request reply,
// own user details and a picture download's error test, without a fault; a details
// reply adds only entries with ids above 0 and leaves every entry it read loaded, and a
// messages reply that is refused adds nothing.
#include <cstdlib>

#include "People.h"
#include "PhpRequestes.h"
#include "ServiceMessagesList.h"
#include "UserMessagesList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const Vokeri::Text body(std::string(reinterpret_cast<const char*>(data), size));

    Vokeri::People people;
    Vokeri::PhpRequestes::ReadPeopleDetailsReply(body, people);
    for (const Vokeri::PeopleEntry* entry : people)
        if (entry->id <= 0 || !entry->loaded)
            abort();

    Vokeri::UserMessagesList messages;
    Vokeri::ServiceMessagesList notices;
    if (!Vokeri::PhpRequestes::ReadMessagesReply(body, messages, notices) && (!messages.empty() || !notices.empty()))
        abort();

    Vokeri::ServiceMessageData notice;
    Vokeri::PhpRequestes::ReadServiceRequestReply(body, notice);

    Vokeri::PeopleEntry me;
    Vokeri::UserInfo mine;
    Vokeri::PhpRequestes::ReadUserDetailsFromBlock(body, &me, &mine);

    Vokeri::PhpRequestes::IsPictureErrorReply(Vokeri::Block{{data, data + size}});
    return 0;
}
