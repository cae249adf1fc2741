// Message history file "UserMessagesHistory.txt" in the cache folder, rewritten whole
// by every Save; lines end with CR LF; there is no check line.
//
//   line        content
//   first       "version1" (ASCII letters compared without regard to case)
//   each next   sender TAB recipient TAB group TAB read TAB time TAB text
//               numbers in decimal ("%d"); recipient 0 for a message to a group,
//               group -1 for a message to one user; read 0 or 1; time in seconds;
//               the text with every TAB, CR and LF removed
//
// Every line after the first, empty or not, is one message. The kind and the time
// text are not stored: loaded messages are plain messages with an empty time text.
#include "UserMessagesList.h"

#include "Documents.h"
#include "TextLines.h"

#include <algorithm>

namespace Vokeri
{

namespace
{
const char* const cHistoryFile = "UserMessagesHistory.txt";
const char* const cHistoryVersion = "version1";

Text HistoryPath(const Documents& documents)
{
    return Text(documents.BasePath() + cHistoryFile);
}

int NumberItem(const Text& line, int index)
{
    return static_cast<int>(line.Item(index, '\t').ToLong());
}

UserMessageData* NewMessage(const Text& line)
{
    UserMessageData* message = new UserMessageData;
    message->senderId = NumberItem(line, 0);
    message->userId = NumberItem(line, 1);
    message->groupId = NumberItem(line, 2);
    message->read = NumberItem(line, 3) != 0;
    message->time = NumberItem(line, 4);
    message->text = line.Item(5, '\t');
    return message;
}
}

int UserMessagesList::GetUnread() const
{
    return static_cast<int>(
        std::count_if(begin(), end(), [](const UserMessageData* message) { return !message->read; }));
}

void UserMessagesList::AddReceived(UserMessageData* message)
{
    if (size() > static_cast<size_type>(cKeptReceived))
    {
        const auto dropped = begin() + (size() - cKeptReceived);
        for (auto oldest = begin(); oldest != dropped; ++oldest)
            delete *oldest;
        erase(begin(), dropped);
    }
    push_back(message);
}

Text UserMessagesList::Serialize() const
{
    Text file(cHistoryVersion);
    file.AddCRLF();
    for (const UserMessageData* message : *this)
    {
        file.AddStdFormat("%d\t%d\t%d\t%d\t%d\t", message->senderId, message->userId, message->groupId,
                          message->read ? 1 : 0, message->time);
        Text text(message->text);
        text.StripChars('\t').StripChars('\r').StripChars('\n');
        file.Add(text).AddCRLF();
    }
    return file;
}

bool UserMessagesList::Parse(const Text& file)
{
    EraseAll();
    TextLines lines(file);
    Text line;
    if (!lines.Next(line) || !line.Similar(cHistoryVersion))
        return false;
    while (lines.Next(line))
        push_back(NewMessage(line));
    return true;
}

bool UserMessagesList::Load(const Documents& documents)
{
    Text file;
    if (!file.Load(HistoryPath(documents)))
    {
        EraseAll();
        return false;
    }
    return Parse(file);
}

bool UserMessagesList::Save(const Documents& documents) const
{
    return Serialize().Save(HistoryPath(documents));
}

} // namespace Vokeri
