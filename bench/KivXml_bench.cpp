// The framework XML reader walking every element of a 1 MiB layout-like document
// (each element's content and tag, leaves as pure text) against expat parsing the same
// document with element and character-data handlers, in the same run.
#include "Figures.h"

#include "kivText.h"
#include "kivXmlChunk.h"
#include "kivXmlChunkEnumerator.h"

#include <benchmark/benchmark.h>
#include <expat.h>

#include <cstring>
#include <string>

namespace
{
constexpr size_t kDocumentSize = 1 << 20;

// Windows of views, each view a few leaf elements, nested four deep.
std::string LayoutDocument()
{
    std::string doc = "<?xml version=\"1.0\"?>\r\n<layouts>\r\n";
    // The size is checked only between whole windows, so the document always closes its tags and
    // ends a little over kDocumentSize. Each pass adds 42 elements: the window, its name, and
    // eight views of five elements each.
    for (int window = 0; doc.size() < kDocumentSize; ++window)
    {
        doc += "<window>\r\n\t<name>window" + std::to_string(window) + "</name>\r\n";
        for (int view = 0; view < 8; ++view)
        {
            doc += "\t<view kind=\"butn\">\r\n\t\t<code>bt" + std::to_string(view) + "</code>\r\n";
            doc += "\t\t<frame>10 20 " + std::to_string(100 + view) + " 24</frame>\r\n";
            doc += "\t\t<text>Press here\r\n\t\t to talk</text>\r\n\t\t<flags/>\r\n\t</view>\r\n";
        }
        doc += "</window>\r\n";
    }
    return doc + "</layouts>\r\n";
}

const std::string& Document()
{
    // Built on the first call and kept; both benchmarks first call this before their timed loops,
    // so the building is not measured.
    static const std::string doc = LayoutDocument();
    return doc;
}

struct Totals
{
    long elements = 0;
    long textBytes = 0;
};

// Recurses into each child that has children of its own, adding to the one totals object, which
// the caller passes in zeroed.
void Walk(const kivXmlChunk& view, Totals& totals)
{
    kivXmlChunkEnumerator children;
    children.copy(view);
    children.start(nullptr);
    kivXmlChunk content;
    kivXmlChunk tag;
    kivText text;
    while (children.next(&content, &tag))
    {
        ++totals.elements;
        // The generated text holds no comments or CDATA, so a '<' in the content can only open a
        // child element; a content of size 0 has none and is taken as a leaf.
        if (std::memchr(content.Begin(), '<', static_cast<size_t>(content.Size())))
        {
            Walk(content, totals);
            continue;
        }
        content.putPure(text);
        totals.textBytes += text.Length();
    }
}

void BM_KivXml(benchmark::State& state)
{
    kivText doc;
    doc.Set(Document().c_str());
    for (auto _ : state)
    {
        kivXmlChunk view;
        view.get(doc);
        Totals totals;
        Walk(view, totals);
        benchmark::DoNotOptimize(totals);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Document().size()));
}
BENCHMARK(BM_KivXml);

void XMLCALL OnStart(void* data, const XML_Char*, const XML_Char**)
{
    ++static_cast<Totals*>(data)->elements;
}

void XMLCALL OnEnd(void*, const XML_Char*)
{
}

// Expat may deliver one text in several calls, so the lengths are summed. It also reports the line
// breaks and tabs between elements, which Walk leaves out, so the two textBytes totals differ.
void XMLCALL OnText(void* data, const XML_Char*, int length)
{
    static_cast<Totals*>(data)->textBytes += length;
}

void BM_Expat(benchmark::State& state)
{
    const std::string& doc = Document();
    for (auto _ : state)
    {
        // A finished parser cannot take another document without a reset, so each round also pays
        // for creating and freeing one.
        XML_Parser parser = XML_ParserCreate(nullptr);
        Totals totals;
        XML_SetUserData(parser, &totals);
        XML_SetElementHandler(parser, OnStart, OnEnd);
        XML_SetCharacterDataHandler(parser, OnText);
        if (XML_Parse(parser, doc.data(), static_cast<int>(doc.size()), 1) != XML_STATUS_OK)
            state.SkipWithError("expat refused the document");
        XML_ParserFree(parser);
        benchmark::DoNotOptimize(totals);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * doc.size()));
}
BENCHMARK(BM_Expat);
}

int main(int argc, char** argv)
{
    const auto times = RunBenchmarks(argc, argv);
    // Expat's time is on top, so a larger figure means a faster framework reader: 6 ms against 3
    // ms gives 2.
    PrintFigure("kivxml_vs_expat", TimeOf(times, "BM_Expat") / TimeOf(times, "BM_KivXml"), "x");
    return 0;
}
