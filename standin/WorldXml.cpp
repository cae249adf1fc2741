#include "WorldXml.h"

#include <cstdint>

#include "XmlFields.h"

const char* const WorldXml::kAdminNumbers[14] = {"Administrated",
                                                 "AccessWithAdminPermission",
                                                 "AccessWithAdminPresent",
                                                 "ChannelNameAndAdminAreReserverd",
                                                 "ChannelAccessMode",
                                                 "UserCredits",
                                                 "BellEnableCoadmins",
                                                 "BellEnableAll",
                                                 "BellEnableBreak",
                                                 "HideNumberOnPlates",
                                                 "cy",
                                                 "lang",
                                                 "type",
                                                 "limit"};

const char* const WorldXml::kAdminLists[4] = {"listenOnly", "coadmin", "restricted", "excluded"};

std::string WorldXml::Text(const std::string& name, const std::string& plain)
{
    return XmlFields::Element(name, XmlFields::Escape(plain));
}

std::string WorldXml::Number(const std::string& name, long value)
{
    return XmlFields::Element(name, std::to_string(value));
}

std::string WorldXml::UserList(World& world, const std::vector<int>& ids)
{
    std::string list;
    for (int id : ids)
    {
        const Account* account = world.FindAccount(id);
        if (!list.empty())
            list += ' ';
        list += std::to_string(id) + "," + std::to_string(account ? account->detailsStamp : 0);
    }
    return list;
}

std::string WorldXml::UserEntry(const Account& account)
{
    return XmlFields::Element("us", Number("id", account.id) + Text("na", account.guest ? "GUEST" : account.name) +
                                        Number("ts", account.detailsStamp) + Number("its", account.pictureStamp) +
                                        Number("stf", account.staff) + Number("dnd", account.doNotDisturb));
}

std::string WorldXml::OwnDetails(const Account& account)
{
    return Text("na", account.guest ? "GUEST" : account.name) + Number("ts", account.detailsStamp) +
           Number("its", account.pictureStamp) + Number("stf", account.staff) + Number("dnd", account.doNotDisturb) +
           Number("authorized", account.authorized) + Text("mail", account.mail) +
           Number("zmsmode", account.messagesMode) + Number("gpsmode", account.gpsMode) +
           Number("imgmode", account.imagesMode) + Number("apnmode", account.pushNotificationsMode);
}

std::vector<int>& WorldXml::AdminList(Administration& admin, int index)
{
    std::vector<int>* lists[4] = {&admin.listenOnly, &admin.coadmins, &admin.restricted, &admin.excluded};
    return *lists[index];
}

const std::vector<int>& WorldXml::AdminList(const Administration& admin, int index)
{
    return AdminList(const_cast<Administration&>(admin), index);
}

std::string WorldXml::ChannelRecord(const World& world, const Channel& channel)
{
    const Administration& admin = channel.admin;
    return Text("ip", world.pushHost) + Number("port", world.pushPort) + Number("codec", channel.codec) +
           Number("pts", channel.pictureStamps[0]) + Number("its", channel.pictureStamps[1]) +
           Number("dts", channel.pictureStamps[3]) + Text("cn", admin.title) + Text("cd", admin.description) +
           Text("dd", admin.descriptionDesktop) + Text("ww", admin.web) + Text("dt", admin.details) +
           Number("cy", World::AdminNumber(channel, "cy")) + Number("lang", World::AdminNumber(channel, "lang")) +
           Number("hn", World::AdminNumber(channel, "HideNumberOnPlates") != 0) + Number("ca", channel.adminId);
}

long WorldXml::RecordStamp(const Channel& channel, const std::string& record)
{
    // FNV-1a over both texts, folded to 31 bits.
    uint32_t digest = 2166136261u;
    for (const std::string& text : {record, AdministrationDocument(channel)})
        for (const unsigned char byte : text)
            digest = (digest ^ byte) * 16777619u;
    const long stamp = static_cast<long>(digest & 0x7fffffffu);
    return stamp == 0 ? 1 : stamp;
}

std::string WorldXml::AdministrationDocument(const Channel& channel)
{
    const Administration& admin = channel.admin;
    std::string body = Text("ChannelTitle", admin.title) + Text("DescriptionDesktop", admin.descriptionDesktop) +
                       Text("Description", admin.description) + Text("Web", admin.web) + Text("details", admin.details);
    for (const char* name : kAdminNumbers)
        body += Number(name, World::AdminNumber(channel, name));
    for (int list = 0; list < 4; ++list)
    {
        std::string ids;
        for (int id : AdminList(admin, list))
            ids += Number("id", id);
        body += XmlFields::Element(kAdminLists[list], ids);
    }
    return XmlFields::Element("document", XmlFields::Element("administration", body));
}

std::string WorldXml::Notice(const ServiceNotice& notice)
{
    return XmlFields::Element("message", NoticeContent(notice));
}

std::string WorldXml::NoticeContent(const ServiceNotice& notice)
{
    std::string buttons;
    for (size_t i = 0; i < notice.buttons.size(); ++i)
    {
        const NoticeButton& button = notice.buttons[i];
        if (button.text.empty() && button.url.empty())
            continue;
        buttons += XmlFields::Element(std::to_string(i), Text("text", button.text) + Text("url", button.url) +
                                                             Number("urlInBrowser", button.urlInBrowser) +
                                                             Number("reconnect", button.reconnect) +
                                                             Number("quit", button.quit));
    }
    return Text("mainText", notice.mainText) + Number("mainDisconnect", notice.disconnect) +
           XmlFields::Element("buttons", buttons);
}

std::string WorldXml::Message(const UserMessage& message)
{
    return XmlFields::Element("message", Number("sender", message.sender) + Number("datetime", message.dateTime) +
                                             Text("text", message.text));
}
