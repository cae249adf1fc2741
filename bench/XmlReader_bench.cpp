// The engine's XML reader against expat on the same channel-list-like document.
#include "Figures.h"
#include "Xml.h"

#include <benchmark/benchmark.h>
#include <expat.h>

#include <map>
#include <string>

using Vokeri::Text;
using Vokeri::XmlChunk;
using Vokeri::XmlChunkEnumerator;

namespace
{
// A document of `channels` channel elements, each with three fields.
const Text& Document(long channels)
{
    // Each size is built once and kept for the life of the process. The benchmarks fetch it before
    // their timed loops, so building is not measured, and adding another size leaves earlier
    // references into the map valid.
    static std::map<long, Text> made;
    Text& text = made[channels];
    if (!text.empty())
        return text;
    text.Add("<reply>\r\n<channels>\r\n");
    for (long i = 0; i < channels; ++i)
    {
        text.Add("<channel>");
        text.AddXMLChunkInt("id", static_cast<int>(1000 + i), false);
        text.AddXMLChunk("name", Text().AddStdFormat(" Channel number %ld ", i), false);
        // User counts stay within 0 to 16: channel 20 gets id 1020 and 3 users.
        text.AddXMLChunkInt("users", static_cast<int>(i % 17), false);
        text.Add("</channel>").AddCRLF();
    }
    text.Add("</channels>\r\n</reply>\r\n");
    return text;
}

// Walks the channels and reads all three fields of each, adding them into one sum so that every
// read feeds a result.
void BM_Ours(benchmark::State& state)
{
    const Text& document = Document(state.range(0));
    for (auto _ : state)
    {
        XmlChunk view;
        XmlChunkEnumerator channels;
        channels.copy(view.get(document).chunkOf("reply").chunkOf("channels"));
        channels.start("channel");
        long sum = 0;
        XmlChunk channel;
        while (channels.next(&channel))
        {
            sum += channel.ChunkAsIntOf("id") + channel.ChunkAsIntOf("users");
            sum += channel.chunkOf("name").toPureText().Length();
        }
        benchmark::DoNotOptimize(sum);
    }
    // Counts channels, not documents, so the reported rate is channels per second for both
    // readers.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

struct ExpatTally
{
    long elements = 0;
    long characters = 0;
};

// A parser is spent once it has had its final buffer, so each iteration creates and frees its own,
// and that cost is part of the time.
void BM_Expat(benchmark::State& state)
{
    const Text& document = Document(state.range(0));
    for (auto _ : state)
    {
        ExpatTally tally;
        XML_Parser parser = XML_ParserCreate(nullptr);
        XML_SetUserData(parser, &tally);
        // The handlers are plain C callbacks and cannot capture, so they reach the tally through
        // the user data pointer.
        XML_SetElementHandler(
            parser, [](void* data, const XML_Char*, const XML_Char**) { ++static_cast<ExpatTally*>(data)->elements; },
            [](void*, const XML_Char*) {});
        XML_SetCharacterDataHandler(parser, [](void* data, const XML_Char*, int length) {
            // Expat may hand over one stretch of text in several calls, so the lengths are added
            // up.
            static_cast<ExpatTally*>(data)->characters += length;
        });
        if (XML_Parse(parser, document.data(), static_cast<int>(document.size()), XML_TRUE) != XML_STATUS_OK)
            state.SkipWithError("expat refused the document");
        XML_ParserFree(parser);
        benchmark::DoNotOptimize(tally);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_Ours)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Expat)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
}

int main(int argc, char** argv)
{
    const auto times = RunBenchmarks(argc, argv);
    // Expat's time is on top: 300 against 100 gives 3, and above 1 the engine's reader is the
    // faster.
    PrintFigure("xml_vs_expat", TimeOf(times, "BM_Expat/10000") / TimeOf(times, "BM_Ours/10000"), "x");
    // Ten times the channels: linear cost gives about 10, quadratic cost about 100.
    PrintFigure("xml_scaling_100k_10k", TimeOf(times, "BM_Ours/100000") / TimeOf(times, "BM_Ours/10000"), "x");
    return 0;
}
