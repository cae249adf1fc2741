#include "AdministrationSettingsHelper.h"

#include <cstdio>

namespace Vokeri
{

namespace
{
void AddIds(Text& out, char const* name, const PeopleSet& set, bool print)
{
    out.Add("<").Add(name).Add(">");
    for (int id : set)
    {
        out.AddXMLChunkInt("id", id, false);
        if (print)
            std::printf("Coadsaveleme: %d\n", id);
    }
    out.Add("</").Add(name).Add(">");
}
} // namespace

Text AdministrationSettingsHelper::ToXml(AdministrationSettings& s)
{
    Text out("<administration>");
    out.AddXMLChunkHTMLSafe("ChannelTitle", Text(s.ChannelTitle), false);
    out.AddXMLChunkHTMLSafe("DescriptionDesktop", Text(s.DescriptionDesktop), false);
    out.AddXMLChunkHTMLSafe("Description", Text(s.Description), false);
    out.AddXMLChunkHTMLSafe("Web", Text(s.Web), false);
    out.AddXMLChunkHTMLSafe("details", Text(s.details), false);
    out.AddXMLChunkInt("Administrated", s.Administrated, false);
    out.AddXMLChunkInt("AccessWithAdminPermission", s.AccessWithAdminPermission, false);
    out.AddXMLChunkInt("AccessWithAdminPresent", s.AccessWithAdminPresent, false);
    out.AddXMLChunkInt("ChannelNameAndAdminAreReserverd", s.ChannelNameAndAdminAreReserverd, false);
    out.AddXMLChunkInt("ChannelAccessMode", s.ChannelAccessMode, false);
    out.AddXMLChunkInt("UserCredits", s.UserCredits, false);
    out.AddXMLChunkInt("BellEnableCoadmins", s.BellEnableCoadmins, false);
    out.AddXMLChunkInt("BellEnableAll", s.BellEnableAll, false);
    out.AddXMLChunkInt("BellEnableBreak", s.BellEnableBreak, false);
    out.AddXMLChunkInt("HideNumberOnPlates", s.HideNumberOnPlates, false);
    out.AddXMLChunkInt("cy", s.cy, false);
    out.AddXMLChunkInt("lang", s.lang, false);
    out.AddXMLChunkInt("type", s.type, false);
    out.AddXMLChunkInt("limit", s.limit, false);
    AddIds(out, "listenOnly", s.listenOnly, false);
    AddIds(out, "coadmin", s.coadmin, true);
    AddIds(out, "restricted", s.restricted, false);
    AddIds(out, "excluded", s.excluded, false);
    out.Add("</administration>");
    return out;
}

void AdministrationSettingsHelper::LoadFromXml(Text xml, AdministrationSettings& settings)
{
    XmlChunk reply;
    reply.get(xml);
    XmlChunk administration = reply.chunkOf("document").chunkOf("administration");
    SetChunk(administration);
    ReadFields(settings);
    ReadIds("listenOnly", settings.listenOnly);
    ReadIds("coadmin", settings.coadmin);
    ReadIds("restricted", settings.restricted);
    ReadIds("excluded", settings.excluded);
}

void AdministrationSettingsHelper::ReadFields(AdministrationSettings& s)
{
    SetValueFromHtml("ChannelTitle", s.ChannelTitle);
    SetValue("Administrated", s.Administrated);
    SetValueFromHtml("Description", s.Description);
    SetValueFromHtml("DescriptionDesktop", s.DescriptionDesktop);
    SetValueFromHtml("Web", s.Web);
    SetValueFromHtml("details", s.details);
    SetValue("AccessWithAdminPermission", s.AccessWithAdminPermission);
    SetValue("AccessWithAdminPresent", s.AccessWithAdminPresent);
    SetValue("ChannelNameAndAdminAreReserverd", s.ChannelNameAndAdminAreReserverd);
    SetValue("ChannelAccessMode", s.ChannelAccessMode);
    SetValue("UserCredits", s.UserCredits);
    SetValue("BellEnableCoadmins", s.BellEnableCoadmins);
    SetValue("BellEnableAll", s.BellEnableAll);
    SetValue("BellEnableBreak", s.BellEnableBreak);
    SetValue("HideNumberOnPlates", s.HideNumberOnPlates);
    SetValue("cy", s.cy);
    SetValue("lang", s.lang);
    SetValue("type", s.type);
    SetValue("limit", s.limit);
}

void AdministrationSettingsHelper::ReadIds(char const* name, PeopleSet& set)
{
    set.clear();
    XmlChunkEnumerator ids;
    ids.copy(chunkOf(name));
    ids.start("id");
    XmlChunk id;
    while (ids.next(&id, nullptr))
        set.push_back(static_cast<int>(id.toText().ToLong()));
}

} // namespace Vokeri
