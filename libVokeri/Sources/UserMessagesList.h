#pragma once
#include "UserMessageData.h"
#include "Text.h"
#include "someVector.h"

namespace Vokeri
{

class Documents;

// Private messages and invitations, oldest first. The facade's list is the history
// the user sees, kept in "UserMessagesHistory.txt"; the engine's message fetch uses
// lists of its own as containers that are never saved. Each list is used on one
// thread only (the facade's on the UI thread), so it takes no lock.
class UserMessagesList : public someVector<UserMessageData*>
{
public:
    // Received messages beyond this many are dropped, oldest first, as new ones come.
    static const int cKeptReceived = 100;

    // The number of messages not read yet.
    int GetUnread() const;
    // Files a received message: drops the oldest while more than cKeptReceived remain,
    // then appends it (the list takes it over).
    void AddReceived(UserMessageData* message);

    // Replaces the list by the history file; an unreadable file or one of another
    // version gives an empty list.
    bool Load(const Documents& documents);
    // Rewrites the history file; false when it cannot be written.
    bool Save(const Documents& documents) const;

    // The file's bytes for this list, and the reverse (the list is emptied first;
    // false when the text is not a history of this version).
    Text Serialize() const;
    bool Parse(const Text& file);
};

} // namespace Vokeri
