#pragma once
#include <string>
#include <utility>
#include <vector>

// The fields of an application/x-www-form-urlencoded body, in the order sent.
//
//   body  := pair ("&" pair)* ["&"]      an empty pair (a trailing "&") is skipped
//   pair  := name ["=" value]            a pair without "=" has an empty value
//   "+" decodes to a blank, "%HH" to the byte 0xHH; a "%" not followed by two hex
//   digits stays as it is.
class FormFields
{
public:
    static FormFields Parse(const std::string& body);

    // The value of the first field of that name, or "" when there is none.
    std::string Get(const std::string& name) const;
    bool Has(const std::string& name) const;
    // The names in the order they came.
    std::vector<std::string> Names() const;

    static std::string Decode(const std::string& encoded);
    // The value of a hexadecimal digit of either case, -1 for another character.
    static int HexValue(char c);
    // Hexadecimal text to bytes; false on an odd length or a non-hex digit.
    static bool BytesOfHex(const std::string& hex, std::string& bytes);

private:
    std::vector<std::pair<std::string, std::string>> fields;
};
