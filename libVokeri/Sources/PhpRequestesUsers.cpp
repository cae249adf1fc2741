// The user, message and picture scripts. Replies read here, elements by name:
//
//   getUsersList       <ul>id,stamp id,stamp ...</ul>
//   LoadUsersDetails   <ud><us><id/><na/><ts/><its/><stf/><dnd/></us>...</ud>
//   SaveUserDetails    <status/><sud>own details</sud>
//   own details        <na/><ts/><its/><stf/><dnd/><authorized/><mail/>
//                      <zmsmode/><gpsmode/><imgmode/><apnmode/>
//   ZMS_Get            <usermessages><message><sender/><datetime/><text/></message>...
//                      </usermessages>
//                      <servicemessages><message>notice</message>...</servicemessages>
//   SaveImage          <postimageresult>0 or 1</postimageresult>
//   LoadImage          the picture's bytes; at most 3 bytes: no picture;
//                      <loadimage>reason</loadimage> or an HTML page: an error
//
// "na" is raw text; a name spelled GUEST in any case is shown as "Guest".

#include <cstdio>

#include "People.h"
#include "PhpReply.h"
#include "PhpRequestes.h"
#include "ServiceMessagesList.h"
#include "UserMessagesList.h"

namespace Vokeri
{

namespace
{
Text ShownName(Text const& raw)
{
    return raw.Similar("GUEST") ? Text("Guest") : raw;
}

// An id as the details reply gives it: a decimal number above 0.
bool IsUserId(Text const& text)
{
    if (text.empty() || text.size() > 9)
        return false;
    for (const char ch : text)
        if (ch < '0' || ch > '9')
            return false;
    return text.ToLong() > 0;
}

void ReadPeopleEntry(PhpReply const& details, PeopleEntry& entry)
{
    entry.name = ShownName(details.Raw("na"));
    entry.ts = static_cast<int>(details.Number("ts"));
    entry.picture.timestamp = static_cast<int>(details.Number("its"));
    entry.stf = details.NonZero("stf");
    entry.dnd = details.NonZero("dnd");
    entry.loaded = true;
}

Text Decimal(long value)
{
    Text text;
    text.SetStdFormat("%ld", value);
    return text;
}
}

int PhpRequestes::LoadUsers(PeopleSet& set, People& people)
{
    const Text session = SessionField();
    const Text random = GenerateUrlRandomValue();
    char const* fields[] = {"sessionID", session.c_str(), "ur", random.c_str(), nullptr};
    Text body;
    if (!Post("5/getUsersList.php", fields, body))
        return kFailed;
    const PhpReply reply(body);
    if (!reply.Has("ul"))
        return kFailed;
    ParseUsersChunk(reply.View(), set, people);
    return kOk;
}

int PhpRequestes::LoadPeopleInfo(PeopleSet const& set, People& people)
{
    Text ids;
    for (const int id : set)
    {
        if (!ids.empty())
            ids.push_back(',');
        ids.Add(Decimal(id));
    }
    const Text random = GenerateUrlRandomValue();
    char const* fields[] = {"ul", ids.c_str(), "ur", random.c_str(), nullptr};
    Text body;
    if (!Post("5/LoadUsersDetails.php", fields, body))
        return kNotDone;
    return ReadPeopleDetailsReply(body, people);
}

int PhpRequestes::ReadPeopleDetailsReply(Text const& body, People& people)
{
    const PhpReply reply(body);
    if (!reply.Has("ud"))
        return kNotDone;
    XmlChunkEnumerator users;
    users.copy(reply.Child("ud").View());
    users.start("us");
    auto lock = people.Lock();
    for (XmlChunk user; users.next(&user);)
    {
        const PhpReply details(user);
        const Text id = details.Pure("id");
        if (IsUserId(id))
            ReadPeopleEntry(details, *people.GetOrAdd(static_cast<int>(id.ToLong())));
    }
    people.Sort();
    return kOk;
}

// The document's lines are "<name>value</name>" CR LF; the mail is the one text, so the
// document goes through FormSafe whole.
int PhpRequestes::SaveUserDetails(PhpSaveUserDetails& details)
{
    Text document("<userData>");
    document.AddXMLChunkInt("userID", details.mUserID, true);
    document.AddXMLChunk("sessionID", GetSessionID(), true);
    document.AddXMLChunk("ur", GenerateUrlRandomValue(), true);
    if (details.mSendDoNotDisturb)
        document.AddXMLChunkInt("doNotDisturb", details.mDoNotDisturb ? 1 : 0, true);
    if (details.mSendMail)
        document.AddXMLChunk("mail", details.mMail, true);
    if (details.mSendMessagesRxMode)
        document.AddXMLChunkInt("zmsmode", details.mMessagesRxMode, true);
    if (details.mSendGpsRxMode)
        document.AddXMLChunkInt("gpsmode", details.mGpsRxMode, true);
    if (details.mSendImgRxMode)
        document.AddXMLChunkInt("imgmode", details.mImgRxMode, true);
    if (details.mSendMessagesPushNotifications)
        document.AddXMLChunkInt("apnmode", details.mMessagesPushNotifications, true);
    document.Add("</userData>");
    const Text data = FormSafe(document);
    char const* fields[] = {"data", data.c_str(), nullptr};
    Text body;
    if (!Post("5/SaveUserDetails.php", fields, body))
        return kNotDone;
    std::printf("message %s\n", body.c_str());
    const PhpReply reply(body);
    if (!reply.StatusIs("OK"))
        return kNotDone;
    details.mUserDetails = reply.Raw("sud");
    return kOk;
}

void PhpRequestes::ReadUserDetailsFromBlock(Text const& details, PeopleEntry* me, UserInfo* mine)
{
    if (details.empty())
        return;
    const PhpReply reply(details);
    if (me)
        ReadPeopleEntry(reply, *me);
    if (!mine)
        return;
    mine->authorized = reply.Short("authorized") == 1;
    mine->credit = 0;
    mine->mail = reply.Pure("mail");
    mine->zmsmode = reply.Short("zmsmode");
    mine->gpsmode = reply.Short("gpsmode");
    mine->imgmode = reply.Short("imgmode");
    mine->apnmode = reply.Short("apnmode") != 0;
}

bool PhpRequestes::RetrieveUserMessages(UserMessagesList& messages, ServiceMessagesList& notices)
{
    const Text session = SessionField();
    const Text random = GenerateUrlRandomValue();
    char const* fields[] = {"sessionID", session.c_str(), "ur", random.c_str(), nullptr};
    Text body;
    return Post("5/ZMS_Get.php", fields, body) && ReadMessagesReply(body, messages, notices);
}

bool PhpRequestes::ReadMessagesReply(Text const& body, UserMessagesList& messages, ServiceMessagesList& notices)
{
    const PhpReply reply(body);
    if (!reply.Has("usermessages") && !reply.Has("servicemessages"))
        return false;
    XmlChunkEnumerator walk;
    walk.copy(reply.Child("usermessages").View());
    walk.start("message");
    for (XmlChunk element; walk.next(&element);)
    {
        const PhpReply message(element);
        UserMessageData* received = new UserMessageData();
        received->senderId = static_cast<int>(message.Number("sender"));
        received->time = static_cast<int>(message.Number("datetime"));
        received->text = message.HtmlSafe("text");
        messages.push_back(received);
    }
    walk.copy(reply.Child("servicemessages").View());
    walk.start("message");
    for (XmlChunk element; walk.next(&element);)
    {
        ServiceMessageData* notice = new ServiceMessageData();
        ReadServiceMessage(element, *notice);
        notices.push_back(notice);
    }
    return true;
}

// <message><type>kind</type><recipient><id>n</id>...</recipient><text>safe</text></message>,
// each element line ending with CR LF. Every part is already form-safe: numbers, markup
// and the HTML-safe text.
bool PhpRequestes::SendUserMessage(UserMessageData const& message, PeopleSet const* recipients)
{
    Text document("<message>");
    document.AddXMLChunkInt("type", message.kind, true);
    document.Add("<recipient>");
    const PeopleSet alone{message.userId};
    for (const int id : recipients ? *recipients : alone)
        document.AddXMLChunkInt("id", id, true);
    document.Add("</recipient>");
    document.AddXMLChunkHTMLSafe("text", Text(message.text), true);
    document.Add("</message>");
    const Text session = SessionField();
    const Text random = GenerateUrlRandomValue();
    char const* fields[] = {"sessionID", session.c_str(), "ur", random.c_str(), "data", document.c_str(), nullptr};
    Text body;
    return Post("5/ZMS_Send.php", fields, body);
}

bool PhpRequestes::PostImage(int kind, int id, Text const& path)
{
    Block picture;
    picture.Load(path);
    Text data;
    data.BinaryToHex(picture.data(), picture.size());
    const Text session = SessionField();
    const Text random = GenerateUrlRandomValue();
    const Text kindText = Decimal(kind);
    const Text idText = Decimal(id);
    char const* fields[] = {"sessionID", session.c_str(), "ur",   random.c_str(), "imagetype", kindText.c_str(),
                            "paramid",   idText.c_str(),  "data", data.c_str(),   nullptr};
    Text body;
    return Post("5/SaveImage.php", fields, body) && PhpReply(body).NonZero("postimageresult");
}

bool PhpRequestes::LoadImageToPath(int kind, int id, Text const& path)
{
    const Text session = SessionField();
    const Text random = GenerateUrlRandomValue();
    const Text kindText = Decimal(kind);
    const Text idText = Decimal(id);
    char const* fields[] = {"sessionID",      session.c_str(), "ur",           random.c_str(), "imagetype",
                            kindText.c_str(), "paramid",       idText.c_str(), nullptr};
    Block reply;
    if (!Post("5/LoadImage.php", fields, reply, HttpPost::kPictureReplyLimit))
        return false;
    if (reply.size() <= 3)
    {
        path.PathRemove();
        return true;
    }
    if (IsPictureErrorReply(reply))
        return false;
    return reply.Save(path);
}

// Only a reply that begins with "<", after any white space (no picture format begins
// with either), is looked at; the whole of it, whatever its length.
bool PhpRequestes::IsPictureErrorReply(Block const& reply)
{
    auto first = reply.begin();
    while (first != reply.end() && (*first == ' ' || *first == '\t' || *first == '\r' || *first == '\n'))
        ++first;
    if (first == reply.end() || *first != '<')
        return false;
    const Text text(std::string(first, reply.end()));
    XmlChunk view;
    view.get(text);
    if (view.cname("loadimage", nullptr, nullptr))
        return true;
    Text lower(text);
    lower.Lowercase();
    return lower.find("<html") != std::string::npos || lower.find("<!doctype html") != std::string::npos;
}

}
