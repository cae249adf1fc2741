// Any server reply reads into an administration record without a fault, and the record
// then writes as one line.
#include <cstdlib>

#include "AdministrationSettingsHelper.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Vokeri::AdministrationSettings settings;
    Vokeri::AdministrationSettingsHelper reader;
    reader.LoadFromXml(Vokeri::Text(std::string(reinterpret_cast<const char*>(data), size)), settings);
    Vokeri::AdministrationSettingsHelper writer;
    const Vokeri::Text xml = writer.ToXml(settings);
    if (xml.find_first_of("\r\n") != std::string::npos)
        abort();
    return 0;
}
