/*
 * Stores one channel record as a flat XML element and restores it, with the Field enum and cFields
 * agreeing on which value sits where. Save writes the values through a layout built from cFields,
 * and SavedBytes estimates that output so the caller can size its buffer first. Both readers, Load
 * by name and LoadWritten by exact position, first collect views of the contents; LoadFields then
 * converts them, so both paths share one conversion.
 */
#include "ChannelElement.h"

#include "CacheScanner.h"
#include "CacheXml.h"
#include "Documents.h"

namespace Vokeri
{

namespace
{
// The stored fields, in file order.
enum Field
{
    FieldNumber,
    FieldNumberDisplay,
    FieldName,
    FieldDescription,
    FieldDescriptionDesktop,
    FieldDetails,
    FieldTimestamp,
    FieldPlateDesktopTimestamp,
    FieldPlateDesktopPath,
    FieldPlatePhoneTimestamp,
    FieldPlatePhonePath,
    FieldIconTimestamp,
    FieldIconPath,
    FieldPermissions,
    FieldCodec,
    FieldPort,
    FieldHideNumber,
    FieldAddress,
    FieldAdminId,
    FieldCountry,
    FieldLanguage,
    FieldsCount
};
// Entry i names the field of enum value i. The layout, the views and LoadFields rely on that, so a
// new field goes at the same place here, in the enum and in Save's chain.
const char* const cFields[FieldsCount] = {
    "number",
    "numberdisplay",
    "name",
    "description",
    "descriptionDesktop",
    "details",
    "timestamp",
    "platedesktoptimestamp",
    "platedesktoppath",
    "plateiphonetimestamp",
    "plateiphonepath",
    "icontimestamp",
    "iconpath",
    "permissions",
    "codec",
    "port",
    "hidenumberonplates",
    "address",
    "adminid",
    "cy",
    "lang",
};

const CacheScanner::Layout& Layout()
{
    static const CacheScanner::Layout layout("channel", cFields, FieldsCount);
    return layout;
}
}

void ChannelElement::Save(CacheTextWriter& out) const
{
    const ImageInfo& plateDesktop = images[Documents::PlateDesktop];
    const ImageInfo& platePhone = images[Documents::PlatePhone];
    const ImageInfo& icon = images[Documents::ChannelIcon];
    // In the order of cFields.
    CacheRecordWriter(out, Layout())
        .Number(number)
        .Escaped(numberdisplay)
        .Escaped(name)
        .Escaped(description)
        .Escaped(descriptionDesktop)
        .Escaped(details)
        .Number(timestamp)
        .Number(plateDesktop.timestamp)
        .Escaped(plateDesktop.path)
        .Number(platePhone.timestamp)
        .Escaped(platePhone.path)
        .Number(icon.timestamp)
        .Escaped(icon.path)
        .Number(permissions)
        .Number(codec)
        .Number(port)
        .Number(hidenumberonplates ? 1 : 0)
        .Escaped(address)
        .Number(adminid)
        .Number(cy)
        .Number(lang)
        .End();
}

size_t ChannelElement::SavedBytes() const
{
    // The Escaped calls in Save: six texts of the record and three picture paths. The other 21 - 9
    // = 12 fields are numbers, which adds 12 * 11 = 132 bytes to the fixed texts. A text field
    // added to Save has to be counted here too.
    const size_t textFields = 9;
    static const size_t fixedBytes =
        Layout().FixedBytes() + (FieldsCount - textFields) * CacheRecordWriter::cNumberBytes;
    return fixedBytes + numberdisplay.size() + name.size() + description.size() + descriptionDesktop.size() +
           details.size() + address.size() + images[Documents::PlateDesktop].path.size() +
           images[Documents::PlatePhone].path.size() + images[Documents::ChannelIcon].path.size();
}

void ChannelElement::Load(const XmlChunk& channel)
{
    XmlChunk fields[FieldsCount];
    // A name the element lacks leaves an empty view, which LoadFields turns into 0 or an empty
    // text.
    CacheXml::FindFields(channel, cFields, fields, FieldsCount);
    LoadFields(fields);
}

bool ChannelElement::LoadWritten(CacheScanner& scanner)
{
    XmlChunk fields[FieldsCount];
    if (!scanner.Record(Layout(), fields))
        return false;
    LoadFields(fields);
    return true;
}

void ChannelElement::LoadFields(const XmlChunk fields[])
{
    // Number holds the value within a long's range; the cast then narrows it to int. The lambda
    // hides the member of the same name, hence this->number below.
    const auto number = [&fields](Field field) { return static_cast<int>(CacheXml::Number(fields[field])); };
    const auto text = [&fields](Field field) { return CacheXml::Decoded(fields[field]); };
    ImageInfo& plateDesktop = images[Documents::PlateDesktop];
    ImageInfo& platePhone = images[Documents::PlatePhone];
    ImageInfo& icon = images[Documents::ChannelIcon];
    this->number = number(FieldNumber);
    timestamp = number(FieldTimestamp);
    adminid = number(FieldAdminId);
    permissions = number(FieldPermissions);
    codec = number(FieldCodec);
    port = number(FieldPort);
    cy = number(FieldCountry);
    lang = number(FieldLanguage);
    plateDesktop.timestamp = number(FieldPlateDesktopTimestamp);
    platePhone.timestamp = number(FieldPlatePhoneTimestamp);
    icon.timestamp = number(FieldIconTimestamp);
    hidenumberonplates = number(FieldHideNumber) != 0;
    numberdisplay = text(FieldNumberDisplay);
    name = text(FieldName);
    description = text(FieldDescription);
    descriptionDesktop = text(FieldDescriptionDesktop);
    details = text(FieldDetails);
    address = text(FieldAddress);
    plateDesktop.path = text(FieldPlateDesktopPath);
    platePhone.path = text(FieldPlatePhonePath);
    icon.path = text(FieldIconPath);
    // Needs both values read first, as either one being 0 is enough: stamp 500 with port 0 becomes
    // -1. The picture stamps stay as read.
    if (timestamp == 0 || port == 0)
        timestamp = -1;
}

} // namespace Vokeri
