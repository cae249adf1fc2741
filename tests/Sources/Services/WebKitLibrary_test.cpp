/*
 * Checks that WebKit is loaded on demand and not linked into the program. The first test reads the
 * built program's ELF file and looks through the libraries it names as needed; the second loads
 * WebKit through the service and checks the function pointers it fills in.
 */
#include "Services/WebKitLibrary.h"

#include <gtest/gtest.h>

#include <elf.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using VokeriApplication::WebKitLibrary;

namespace
{
// The libraries an ELF program names as needed (its DT_NEEDED entries); empty when the
// file is no 64-bit ELF file with a dynamic section.
std::vector<std::string> NeededLibraries(const char* program)
{
    std::ifstream in(program, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> needed;
    Elf64_Ehdr header;
    if (bytes.size() < sizeof header)
        return needed;
    std::memcpy(&header, bytes.data(), sizeof header);
    // Besides the magic bytes and the class, the whole section table has to lie within the file:
    // 30 sections of 64 bytes need 1920 bytes from e_shoff on.
    if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != ELFCLASS64 ||
        header.e_shoff + header.e_shnum * sizeof(Elf64_Shdr) > bytes.size())
        return needed;
    std::vector<Elf64_Shdr> sections(header.e_shnum);
    std::memcpy(sections.data(), bytes.data() + header.e_shoff, header.e_shnum * sizeof(Elf64_Shdr));
    for (const Elf64_Shdr& section : sections)
    {
        if (section.sh_type != SHT_DYNAMIC || section.sh_link >= sections.size())
            continue;
        // A dynamic section's sh_link is the index of the string table that holds its names.
        const Elf64_Shdr& names = sections[section.sh_link];
        for (size_t at = section.sh_offset; at + sizeof(Elf64_Dyn) <= section.sh_offset + section.sh_size;
             at += sizeof(Elf64_Dyn))
        {
            Elf64_Dyn entry;
            std::memcpy(&entry, bytes.data() + at, sizeof entry);
            // For a needed library d_val is an offset into that string table, not an address; the
            // name there ends at its zero byte.
            if (entry.d_tag == DT_NEEDED && entry.d_un.d_val < names.sh_size)
                needed.emplace_back(bytes.c_str() + names.sh_offset + entry.d_un.d_val);
        }
    }
    return needed;
}
}

// Linking WebKit would load its libraries at every start of the client; the browser
// loads it when it makes its first view.
TEST(WebKitLibrary, TheProgramStartsWithoutWebKit)
{
    const std::vector<std::string> needed = NeededLibraries(VOKERI_PROGRAM);
    ASSERT_FALSE(needed.empty()) << "no libraries read from " << VOKERI_PROGRAM;
    // GTK is linked directly, so finding it shows that the names were really read; without this
    // the checks below could pass on a garbled list.
    EXPECT_NE(std::find(needed.begin(), needed.end(), "libgtk-3.so.0"), needed.end());
    for (const std::string& library : needed)
    {
        EXPECT_EQ(library.find("webkit"), std::string::npos) << library;
        EXPECT_EQ(library.find("javascriptcore"), std::string::npos) << library;
    }
}

TEST(WebKitLibrary, LoadsOnceWithEveryCallTheBrowserMakes)
{
    const WebKitLibrary* library = WebKitLibrary::Get();
    ASSERT_NE(library, nullptr) << WebKitLibrary::Error();
    // The second call must return the same object, so the pointers taken from it stay shared and
    // the library is set up once.
    EXPECT_EQ(WebKitLibrary::Get(), library);
    EXPECT_NE(library->NewWebView, nullptr);
    EXPECT_NE(library->LoadUri, nullptr);
    EXPECT_NE(library->EvaluateJavascript, nullptr);
}
