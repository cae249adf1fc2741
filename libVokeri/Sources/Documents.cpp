// Picture index file "DocumentsIndex.txt" in the cache folder, rewritten whole on
// every change; lines end with CR LF; there is no check line.
//
//   line        content                     example
//   first       "version0" (exact bytes)    version0
//   each next   <file name>,<stamp>         user_42.jpg,7
//
// Empty lines are skipped; a name is the text before the first comma. Names in the
// file are only compared with composed names, never used as paths.
#include "Documents.h"

#include "CacheFolder.h"
#include "TextLines.h"

namespace Vokeri
{

namespace
{
const char* const cIndexFile = "DocumentsIndex.txt";
const char* const cIndexVersion = "version0";

// File name prefixes by picture kind.
const char cBaseNames[Documents::KindsCount][20] = {
    "plateIPhone_",
    "channel_",
    "user_",
    "plateDesktop_",
};
}

void Documents::Init()
{
    basePath = CacheFolder::Make();
    Load();
}

void Documents::Exit()
{
}

void Documents::EraseAll()
{
    std::lock_guard<std::mutex> guard(mutex);
    someVector<Document*>::EraseAll();
}

Text Documents::BasePath() const
{
    return basePath;
}

Text Documents::ComposeName(int kind, int id)
{
    Text name;
    if (kind < 0 || kind >= KindsCount)
        return name;
    name.SetStdFormat("%s%d.jpg", cBaseNames[kind], id);
    return name;
}

Text Documents::PathForName(int kind, int id) const
{
    const Text name = ComposeName(kind, id);
    if (name.empty())
        return name;
    return Text(basePath + name);
}

void Documents::BuildPathForNameTimestamp(int kind, int id, int timestamp, Text& path, bool& found)
{
    found = false;
    path = PathForName(kind, id);
    if (path.empty())
        return;
    std::lock_guard<std::mutex> guard(mutex);
    const Document* entry = Find(ComposeName(kind, id));
    found = entry && (timestamp == 0 || entry->timestamp == timestamp);
}

void Documents::InsertNameAndTimestamp(int kind, int id, int timestamp)
{
    const Text name = ComposeName(kind, id);
    if (name.empty())
        return;
    std::lock_guard<std::mutex> guard(mutex);
    if (Document* entry = Find(name))
        entry->timestamp = timestamp;
    else
        push_back(new Document{name, timestamp});
    WriteLocked();
}

Document* Documents::Find(const Text& name) const
{
    for (Document* entry : *this)
        if (entry->name == name)
            return entry;
    return nullptr;
}

Text Documents::IndexPath() const
{
    return Text(basePath + cIndexFile);
}

bool Documents::Load()
{
    Text file;
    if (basePath.empty() || !file.Load(IndexPath()))
        return false;
    return Parse(file);
}

bool Documents::Parse(const Text& file)
{
    TextLines lines(file);
    Text line;
    if (!lines.Next(line) || line != cIndexVersion)
        return false;
    std::lock_guard<std::mutex> guard(mutex);
    while (lines.Next(line))
        if (!line.empty())
            push_back(new Document{line.Item(0, ','), static_cast<int>(line.Item(1, ',').ToLong())});
    return true;
}

bool Documents::Save()
{
    std::lock_guard<std::mutex> guard(mutex);
    return WriteLocked();
}

bool Documents::WriteLocked() const
{
    return !basePath.empty() && SerializeLocked().Save(IndexPath());
}

Text Documents::Serialize() const
{
    std::lock_guard<std::mutex> guard(mutex);
    return SerializeLocked();
}

Text Documents::SerializeLocked() const
{
    Text file(cIndexVersion);
    file.AddCRLF();
    for (const Document* entry : *this)
    {
        file.Add(entry->name).Comma().AddLong(entry->timestamp);
        file.AddCRLF();
    }
    return file;
}

} // namespace Vokeri
