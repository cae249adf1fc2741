// The typed documents of the two general scripts. Requests, fields in order:
//
//   5/XML_Send.php   sessionID, ur, data (the document), kind
//   5/XML_Get.php    sessionID, ur, kind               reply: the document itself
//
// Replies of XML_Send read here, by kind:
//
//   serviceEnable         <serviceEnabledResult>n</serviceEnabledResult>   ok: n != 0
//   buyChannel, reportAbuse                        <s>n</s>              ok: n != 0
//   checkUserName, checkMail, cancelRequestService <s>n</s>              ok: n == 1
//   requestService        <s>n</s><msg><mainText/><buttons><0><text/></0><1>...</msg>
//   channelSubscription   <channelSubscriptionResult>text</...><s>n</s>  ok: n == 1
//   geo_city, geo_latlng  <status>OK</status><latlng/><city/>
//   usergroups            <status>OK</status>
//
// A missing number reads as 0. Documents are sent through FormSafe, so their texts
// reach the server as they are.

#include <cstdio>

#include "PhpReply.h"
#include "PhpRequestes.h"

namespace Vokeri
{

namespace
{
void PrintReply(Text const& reply)
{
    std::printf("+++++++++++++++++++++++\n%s\n-----------------------\n", reply.c_str());
}

// Sends the document of the kind and prints the reply; the document is printed first
// when `printDocument`. `reply` is emptied when none came.
bool Exchange(PhpRequestes& php, Text const& document, char const* kind, bool printDocument, Text& reply)
{
    if (printDocument)
        std::printf("%s\n", document.c_str());
    reply.clear();
    if (!php.SendXmlData(document, kind, &reply))
        return false;
    PrintReply(reply);
    return true;
}

bool ExchangeFor(PhpRequestes& php, Text const& document, char const* kind, char const* element, bool exactlyOne)
{
    Text body;
    if (!Exchange(php, document, kind, true, body))
        return false;
    const long value = PhpReply(body).Number(element);
    return exactlyOne ? value == 1 : value != 0;
}
}

bool PhpRequestes::PostXmlData(Text const& formSafeData, char const* kind, Text* reply)
{
    const Text session = SessionField();
    const Text random = GenerateUrlRandomValue();
    char const* fields[] = {"sessionID",          session.c_str(), "ur", random.c_str(), "data",
                            formSafeData.c_str(), "kind",          kind, nullptr};
    Text body;
    if (!Post("5/XML_Send.php", fields, body))
        return false;
    if (reply)
        *reply = body;
    return true;
}

bool PhpRequestes::SendXmlData(Text const& data, char const* kind, Text* reply)
{
    return PostXmlData(FormSafe(data), kind, reply);
}

bool PhpRequestes::ReceiveXmlData(Text& document, char const* kind)
{
    const Text session = SessionField();
    const Text random = GenerateUrlRandomValue();
    char const* fields[] = {"sessionID", session.c_str(), "ur", random.c_str(), "kind", kind, nullptr};
    Text body;
    if (!Post("5/XML_Get.php", fields, body, kDocumentReplyLimit))
        return false;
    document.swap(body);
    return true;
}

bool PhpRequestes::EnableService(Text const& document)
{
    return ExchangeFor(*this, document, "serviceEnable", "serviceEnabledResult", false);
}

bool PhpRequestes::BuyChannel(Text const& document)
{
    return ExchangeFor(*this, document, "buyChannel", "s", false);
}

bool PhpRequestes::ReportAbuse(Text const& document)
{
    return ExchangeFor(*this, document, "reportAbuse", "s", false);
}

bool PhpRequestes::CheckUserName(std::string const& name)
{
    return ExchangeFor(*this, Text(name), "checkUserName", "s", true);
}

bool PhpRequestes::CheckMail(std::string const& mail)
{
    return ExchangeFor(*this, Text(mail), "checkMail", "s", true);
}

// Stored by the server only when it says so.
bool PhpRequestes::SendUserGroups(Text const& document)
{
    Text body;
    return SendXmlData(document, "usergroups", &body) && PhpReply(body).StatusIs("OK");
}

// Only a reply that is a groups document replaces `document`: an error page or an
// empty reply must not stand in for the user's groups.
bool PhpRequestes::ReceiveUserGroups(Text& document)
{
    Text received;
    if (!ReceiveXmlData(received, "usergroups") || !PhpReply(received).Has("vokerigroups"))
        return false;
    document.swap(received);
    return true;
}

bool PhpRequestes::ReceiveLocalizationDatabase(Text& document)
{
    return ReceiveXmlData(document, "localizationDatabase");
}

// A city goes with its blanks as "+", the form's own blank.
bool PhpRequestes::GeoCode(Text data, Text& latlng, Text& city, bool byCity)
{
    Text safe = FormSafe(data);
    if (byCity)
        safe.Substitute(' ', '+');
    Text body;
    if (!PostXmlData(safe, byCity ? "geo_city" : "geo_latlng", &body))
        return false;
    const PhpReply reply(body);
    if (!reply.StatusIs("OK"))
        return false;
    latlng = reply.Pure("latlng");
    city = reply.Pure("city");
    return true;
}

bool PhpRequestes::RegisterForService(Text const& document, ServiceMessageData& notice)
{
    Text body;
    return Exchange(*this, document, "requestService", true, body) && ReadServiceRequestReply(body, notice);
}

bool PhpRequestes::ReadServiceRequestReply(Text const& body, ServiceMessageData& notice)
{
    const PhpReply reply(body);
    const long result = reply.Number("s");
    if (result == 0)
    {
        const PhpReply message = reply.Child("msg");
        const PhpReply buttons = message.Child("buttons");
        notice.mainText = message.Pure("mainText");
        notice.buttons[0].text = buttons.Child("0").Pure("text");
        notice.buttons[1].text = buttons.Child("1").Pure("text");
    }
    return result == 1;
}

bool PhpRequestes::CancelServiceRequestRegistration(Text machine, Text message)
{
    Text document("<cancelRequestService>");
    document.AddXMLChunk("ma", machine, true);
    document.AddXMLChunk("msg", message, true);
    document.Add("</cancelRequestService>");
    Text body;
    return Exchange(*this, document, "cancelRequestService", false, body) && PhpReply(body).ExactlyOne("s");
}

bool PhpRequestes::SetChannelSubScription(bool subscribe, int channel, std::string& text)
{
    Text document("<sub>");
    document.AddXMLChunkInt("ch", channel, true);
    document.AddXMLChunkInt("st", subscribe ? 1 : 0, true);
    document.Add("</sub>");
    Text body;
    if (!Exchange(*this, document, "channelSubscription", false, body))
        return false;
    const PhpReply reply(body);
    text = reply.Pure("channelSubscriptionResult");
    return reply.ExactlyOne("s");
}

}
