// The facade's optional and paid features, server notices and general web calls. UI
// thread; the web requests block it. The typed documents built here:
//
//   serviceEnable   <enableServiceData> username, machine, the caller's text </...>
//   buyChannel      <channelData> ui, ch, ma </channelData>
//   requestService  <serviceRequest> ui, sv, ma </serviceRequest>
//
// Each element is one line ending with CR LF; "ma" and "machine" carry the installation
// identifier.
#include "Client.h"

#include "ChannelsList.h"
#include "HttpPost.h"
#include "Manager.h"
#include "PhpRequestes.h"
#include "Settings.h"
#include "User.h"

namespace Vokeri
{
namespace
{
// The caller's text with its markup characters written as entities, so it reaches the
// server as text and can never close or add elements of the document around it.
Text XmlEscaped(const std::string& text)
{
    Text element;
    element.AddXMLChunk("x", text, false);
    return element.Middle(3, element.Length() - 7);
}
}

bool Client::IsServiceEnabled(int service)
{
    return manager->GetUserData()->GetServices().IsEnabled(service);
}

// A new log-in picks up the changed services.
bool Client::EnableService(std::string& data)
{
    Text document("<enableServiceData>");
    document.AddXMLChunk("username", manager->GetSettings()->GetUsername(), true);
    document.AddXMLChunk("machine", versions.DeviceIdentifier(), true);
    document.Add(XmlEscaped(data));
    document.Add("</enableServiceData>");
    if (!manager->GetSessionPhp()->EnableService(document))
        return false;
    Disconnect();
    Connect();
    return true;
}

bool Client::BuyChannel(int channel)
{
    Text document("<channelData>");
    document.AddXMLChunkInt("ui", GetUserID(), true);
    document.AddXMLChunkInt("ch", channel, true);
    document.AddXMLChunk("ma", versions.DeviceIdentifier(), true);
    document.Add("</channelData>");
    if (!manager->GetSessionPhp()->BuyChannel(document))
        return false;
    Disconnect();
    Connect();
    return true;
}

bool Client::RegisterForService(std::string service, ServiceMessageData& notice)
{
    Text document("<serviceRequest>");
    document.AddXMLChunkInt("ui", GetUserID(), true);
    document.AddXMLChunk("sv", service, true);
    document.AddXMLChunk("ma", versions.DeviceIdentifier(), true);
    document.Add("</serviceRequest>");
    return manager->GetSessionPhp()->RegisterForService(document, notice);
}

bool Client::CancelServiceRequestRegistration(std::string text)
{
    return manager->GetSessionPhp()->CancelServiceRequestRegistration(versions.DeviceIdentifier(), text);
}

bool Client::SetChannelSubScription(bool subscribe, std::string& result)
{
    ChannelsList& channels = *manager->GetChannelsList();
    int number = 0;
    {
        auto guard = channels.Lock();
        const ChannelElement* channel = manager->GetUserData()->Channel();
        if (channel)
            number = channel->number;
    }
    if (!manager->GetSessionPhp()->SetChannelSubScription(subscribe, number, result))
        return false;
    auto guard = channels.Lock();
    ChannelElement* channel = channels.Get(number);
    if (channel)
        channel->sub = subscribe;
    return true;
}

bool Client::FetchServiceMessage(ServiceMessageData& notice)
{
    return serviceNotices.Get(notice);
}

bool Client::PerformUrl(std::string& url)
{
    return manager->GetSessionPhp()->PerformUrl(url);
}

bool Client::PerformUrl(std::string& host, int port, std::string& prefix, std::string& script, std::string& reply)
{
    const HttpPost http(responses);
    Text received;
    const bool came = http.PostRequest(host, port, prefix, script.c_str(), nullptr, received);
    reply = received;
    return came;
}
}
