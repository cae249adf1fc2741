// Channel list file "channelslist.xml" in the cache folder, rewritten whole by Flush.
// CR LF below is a carriage return and a line feed; there are no other line breaks.
//
//   "<vokeri>" "<version>1</version>" "<channelslist>"
//   per element, in list order:
//     "<channel>"
//     21 field elements, each followed by CR LF, in this order:
//       number numberdisplay name description descriptionDesktop details timestamp
//       platedesktoptimestamp platedesktoppath plateiphonetimestamp plateiphonepath
//       icontimestamp iconpath permissions codec port hidenumberonplates address
//       adminid cy lang
//     (numbers "<%s>%d</%s>", flags 0 or 1, texts with '&', '<', '>' as entities)
//     "</channel>"
//   "</channelslist>" "</vokeri>"
//   check line: CR and "%08X" of the CRC of every byte before that CR
//
// A file that fails its check or has another version is ignored whole. A channel
// whose number the list already holds is dropped. A file in exactly this layout is
// read in one pass; any other goes through the general XML reader, with the same
// result for a file of this layout.
#include "ChannelsList.h"

#include "CacheFolder.h"
#include "CacheScanner.h"
#include "Checksum.h"
#include "DropRepeats.h"
#include "Xml.h"

#include <cstring>

namespace Vokeri
{

namespace
{
const char* const cChannelsFile = "channelslist.xml";
const int cChannelsVersion = 1;

// What comes before the first element.
Text FileHead()
{
    Text head("<vokeri>");
    head.AddXMLChunkInt("version", cChannelsVersion, false);
    return head.Add("<channelslist>");
}

const char* const cFileTail = "</channelslist></vokeri>";

// Room for the whole file as Serialize writes it (a text with entities grows it once more).
size_t SerializedBytes(const ChannelsList& list)
{
    size_t bytes = FileHead().size() + std::strlen(cFileTail) + Checksum::cInjectedBytes;
    for (const ChannelElement* element : list)
        bytes += element->SavedBytes();
    return bytes;
}

// The elements of a file laid out exactly as Serialize writes it, repeats included,
// appended in one pass; false at the first byte that differs, with the elements read
// so far appended.
bool ReadWritten(ChannelsList& list, const Text& file)
{
    return CacheScanner(file).List(FileHead().c_str(), cFileTail, [&list](CacheScanner& scanner) {
        ChannelElement* element = new ChannelElement;
        if (!element->LoadWritten(scanner))
        {
            delete element;
            return false;
        }
        list.push_back(element);
        return true;
    });
}

// The general reading, for a file of any other layout; repeats included.
bool ReadAny(ChannelsList& list, const Text& file)
{
    // The check line after the last element is plain content: the reader passes it.
    XmlChunk root;
    root.get(file);
    XmlChunk vokeri = root.chunkOf("vokeri");
    if (vokeri.ChunkAsIntOf("version") != cChannelsVersion)
        return false;
    XmlChunkEnumerator channels;
    channels.copy(vokeri.chunkOf("channelslist"));
    channels.start("channel");
    XmlChunk content;
    while (channels.next(&content, nullptr))
    {
        ChannelElement* element = new ChannelElement;
        element->Load(content);
        list.push_back(element);
    }
    return true;
}
}

std::unique_lock<std::recursive_mutex> ChannelsList::Lock() const
{
    return std::unique_lock<std::recursive_mutex>(mutex);
}

void ChannelsList::EraseAll()
{
    auto guard = Lock();
    someVector<ChannelElement*>::EraseAll();
}

void ChannelsList::Init()
{
    path = CacheFolder::Make();
    path.Add(cChannelsFile);
    Text file;
    if (file.Load(path))
        Parse(file);
}

ChannelElement* ChannelsList::Get(int number) const
{
    auto guard = Lock();
    for (ChannelElement* element : *this)
        if (element->number == number)
            return element;
    return nullptr;
}

ChannelElement* ChannelsList::GetOrAdd(int number)
{
    auto guard = Lock();
    if (ChannelElement* element = Get(number))
        return element;
    ChannelElement* element = new ChannelElement;
    element->number = number;
    Text display;
    display.SetStdFormat("%02d.%02d", number / 100, number % 100);
    element->numberdisplay = display;
    element->name = Text("Channel " + display);
    push_back(element);
    return element;
}

bool ChannelsList::Flush() const
{
    if (path.empty())
        return false;
    return Serialize().Save(path);
}

Text ChannelsList::Serialize() const
{
    auto guard = Lock();
    Text file = FileHead();
    // The estimate counts the whole file: written after the head, it leaves room for
    // the check line too.
    CacheTextWriter writer(file, SerializedBytes(*this));
    for (const ChannelElement* element : *this)
        element->Save(writer);
    writer.Append(cFileTail, std::strlen(cFileTail));
    writer.Finish();
    Checksum::InjectChecksum(file);
    return file;
}

bool ChannelsList::Parse(const Text& file)
{
    if (!Checksum::IsCorrectInjected(file))
        return false;
    auto guard = Lock();
    const size_t heldCount = size();
    if (!ReadWritten(*this, file))
    {
        for (size_t i = heldCount; i < size(); ++i)
            delete (*this)[i];
        resize(heldCount);
        if (!ReadAny(*this, file))
            return false;
    }
    DropRepeats(*this, heldCount, [](const ChannelElement& element) { return element.number; });
    return true;
}

} // namespace Vokeri
