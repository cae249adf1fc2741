#pragma once
#include "AdministrationSettings.h"
#include "XmlSettings.h"

namespace Vokeri
{

// A channel's administration record as XML. Written for the save request, on one line:
//
//   <administration>
//     <ChannelTitle> <DescriptionDesktop> <Description> <Web> <details>   HTML-safe text
//     <Administrated> ... <limit>            14 numbers "<%s>%d</%s>", flags as 0 or 1
//     <listenOnly><id>N</id>...</listenOnly> then coadmin, restricted, excluded
//   </administration>
//
// Read from the read request's reply, where the same element sits inside a top-level
// "document": <document><administration>...</administration></document>.
class AdministrationSettingsHelper : public XmlSettings
{
public:
    Text ToXml(AdministrationSettings& settings);
    void LoadFromXml(Text xml, AdministrationSettings& settings);

private:
    void ReadFields(AdministrationSettings& settings);
    void ReadIds(char const* name, PeopleSet& set);
};

} // namespace Vokeri
