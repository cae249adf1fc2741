// Checks every layout of a folder as the client will read it, so that a damaged layout
// fails the build instead of leaving a window without its controls: each file passes the
// framework's layout check, and each child layout an item loads is among the files.
// Usage: vokeri-check-layouts <layouts folder>; prints "<file>: <fault>" lines and exits 1
// on any fault.
#include "kivLayoutDescription.h"
#include "kivUiChildLayout.h"
#include "kivUiLayoutChecker.h"
#include "kivXmlChunk.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace
{
kivText ReadLayout(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    const std::string text = bytes.str();
    kivText layout;
    layout.SetRaw(static_cast<long>(text.size()), text.data());
    return layout;
}

std::string CodeText(unsigned long code)
{
    std::string text;
    for (int shift = 24; shift >= 0; shift -= 8)
        text += static_cast<char>((code >> shift) & 0xFF);
    return text;
}

// The faults of one layout file; its child layouts are looked for beside it.
int Faults(const std::filesystem::path& file)
{
    const std::string name = file.filename().string();
    const kivText layout = ReadLayout(file);
    kivText error;
    if (!kivUiLayoutChecker::Check(layout, error))
    {
        std::fprintf(stderr, "%s: %s\n", name.c_str(), error.c_text());
        return 1;
    }
    kivXmlChunk whole;
    whole.get(layout);
    kivXmlChunk content;
    if (!whole.chunkOf("kiv").cname("content", &content, nullptr))
        return 0;
    const kivLayoutDescription description(content);
    int faults = 0;
    for (const kivLayoutDescription::Element& item : description.Items())
        for (const auto& [code, value] : item.attributes)
            if (code == kivUiChildLayout::kCode && !value.IsEmpty() &&
                !std::filesystem::is_regular_file(file.parent_path() / value.c_text()))
            {
                std::fprintf(stderr, "%s: item %s loads the child layout %s, which is not there\n", name.c_str(),
                             CodeText(item.name).c_str(), value.c_text());
                ++faults;
            }
    return faults;
}
}

int main(int argc, char** argv)
{
    if (argc != 2 || !std::filesystem::is_directory(argv[1]))
    {
        std::fprintf(stderr, "usage: %s <layouts folder>\n", argv[0]);
        return 2;
    }
    int faults = 0;
    for (const auto& entry : std::filesystem::directory_iterator(argv[1]))
        if (entry.path().extension() == ".xml")
            faults += Faults(entry.path());
    return faults == 0 ? 0 : 1;
}
