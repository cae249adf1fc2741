#pragma once
#include "BaseObject.h"

#include <string>

namespace Vokeri
{
// A private message or invitation; crosses the engine's pointer rings as a BaseObject.
struct UserMessageData : BaseObject
{
    enum Kind : int
    {
        Message = 0,
        Invitation = 1,
    };

    std::string text;
    int senderId = 0;
    int userId = 0;       // recipient; 0 when addressed to a group
    int groupId = -1;     // recipient group; -1 when addressed to a user
    std::string timeText; // relative age, filled by UserMessagesListRead
    int kind = Message;
    bool read = false;
    int time = 0; // seconds
};
}
