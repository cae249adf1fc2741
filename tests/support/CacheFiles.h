#pragma once
// Helpers for tests that build cache files by hand.
#include "Checksum.h"
#include "Text.h"

#include <gtest/gtest.h>

#include <string>

// The body followed by its check line.
inline Vokeri::Text WithCheckLine(const std::string& body)
{
    Vokeri::Text file(body);
    Vokeri::Checksum::InjectChecksum(file);
    return file;
}

// The text with the first `from` replaced by `to`; `from` must occur.
inline std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// A file whose body only the general XML reader takes, not the one-pass reading of
// the writer's layout: a comment before it, which means nothing to the reader.
inline Vokeri::Text ForGeneralReader(const std::string& body)
{
    return WithCheckLine("<!-- -->" + body);
}

// The body of a written file: its bytes before the check line.
inline std::string BodyOf(const Vokeri::Text& file)
{
    return file.substr(0, file.rfind('\r'));
}

// Parses the body as it is, which a file of the writer's layout passes through the
// one-pass reading, and behind a comment, through the general reader; the two must
// agree in outcome and in what they hold after.
template <typename Cache>
void ExpectSameAsGeneralReader(Cache& shortcut, Cache& general, const std::string& body)
{
    EXPECT_EQ(shortcut.Parse(WithCheckLine(body)), general.Parse(ForGeneralReader(body)));
    EXPECT_EQ(shortcut.Serialize(), general.Serialize());
}
