/*
 * Splits a form body into pairs and names before decoding anything, so an escaped "&" or "=" stays
 * data. Fields are kept in a list that lookups scan from the front, so duplicates survive and the
 * first one wins.
 */
#include "FormFields.h"

int FormFields::HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

bool FormFields::BytesOfHex(const std::string& hex, std::string& bytes)
{
    if (hex.size() % 2 != 0)
        return false;
    // An odd length leaves the output untouched, but a bad digit met later leaves the bytes
    // decoded before it.
    bytes.clear();
    for (size_t i = 0; i < hex.size(); i += 2)
    {
        const int high = HexValue(hex[i]);
        const int low = HexValue(hex[i + 1]);
        if (high < 0 || low < 0)
            return false;
        bytes += static_cast<char>(high * 16 + low);
    }
    return true;
}

std::string FormFields::Decode(const std::string& encoded)
{
    std::string out;
    out.reserve(encoded.size());
    for (size_t i = 0; i < encoded.size(); ++i)
    {
        const char c = encoded[i];
        if (c == '+')
        {
            out += ' ';
            continue;
        }
        // The bound demands two characters after the "%": "%41" gives 4 * 16 + 1 = 65, an "A",
        // while a final "%4" is copied as it is.
        if (c == '%' && i + 2 < encoded.size() && HexValue(encoded[i + 1]) >= 0 && HexValue(encoded[i + 2]) >= 0)
        {
            out += static_cast<char>(HexValue(encoded[i + 1]) * 16 + HexValue(encoded[i + 2]));
            i += 2;
            continue;
        }
        out += c;
    }
    return out;
}

FormFields FormFields::Parse(const std::string& body)
{
    FormFields form;
    size_t start = 0;
    // At start == size the remainder is an empty pair and is skipped; end + 1 then passes the size
    // and ends the loop, also for an empty body.
    while (start <= body.size())
    {
        size_t end = body.find('&', start);
        if (end == std::string::npos)
            end = body.size();
        const std::string pair = body.substr(start, end - start);
        if (!pair.empty())
        {
            // The first "=" divides the pair, so "a=b=c" has the value "b=c".
            const size_t equals = pair.find('=');
            const std::string name = pair.substr(0, equals);
            const std::string value = equals == std::string::npos ? "" : pair.substr(equals + 1);
            form.fields.emplace_back(Decode(name), Decode(value));
        }
        start = end + 1;
    }
    return form;
}

std::string FormFields::Get(const std::string& name) const
{
    for (const auto& field : fields)
        if (field.first == name)
            return field.second;
    return "";
}

bool FormFields::Has(const std::string& name) const
{
    for (const auto& field : fields)
        if (field.first == name)
            return true;
    return false;
}

std::vector<std::string> FormFields::Names() const
{
    std::vector<std::string> names;
    for (const auto& field : fields)
        names.push_back(field.first);
    return names;
}
