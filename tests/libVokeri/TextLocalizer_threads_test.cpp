// The UI thread translating while the engine thread replaces the table and translates
// too; a translation must see the whole old table or the whole new one.
#include "TextLocalizer.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>

using namespace Vokeri;

namespace
{
const int kRounds = 2000;

// Both tables translate the phrases "one" and "two".
const char* const kTableA = "<language><item><lookup_id>*ONE_2A52</lookup_id><en>a1</en></item>"
                            "<item><lookup_id>*TWO_2A6F</lookup_id><en>a2</en></item></language>";
const char* const kTableB = "<language><item><lookup_id>*ONE_2A52</lookup_id><en>b1</en></item>"
                            "<item><lookup_id>*TWO_2A6F</lookup_id><en>b2</en></item></language>";
} // namespace

TEST(TextLocalizerThreads, TranslationSeesOneWholeTable)
{
    TextLocalizer localizer;
    localizer.Select(Text("en"));
    Text first(kTableA);
    // Loaded before the thread starts, so that the first translation already finds a table;
    // without one it would give the bare phrases.
    localizer.Load(first);

    std::thread engine([&] {
        Text a(kTableA);
        Text b(kTableB);
        for (int i = 0; i < kRounds; ++i)
        {
            // Round 0 loads b over the first table, and the rounds then alternate. The same two
            // texts are loaded again and again, so Load must leave them usable.
            localizer.Load(i % 2 ? a : b);
            std::string stamp;
            localizer.GetText("]engine phrase[", stamp);
        }
    });
    for (int i = 0; i < kRounds; ++i)
    {
        std::string out;
        // Both phrases go through one call, so a table swapped halfway would show as "a1 b2" or
        // "b1 a2". The third phrase is in neither table, which makes this thread add to the
        // missing list while the other does too.
        localizer.GetText("]one[ ]two[ ]ui phrase[", out);
        EXPECT_TRUE(out == "a1 a2 ui phrase" || out == "b1 b2 ui phrase") << out;
    }
    engine.join();

    Text missing;
    ASSERT_TRUE(localizer.SaveMissingTranslate(missing));
    // Each thread misses its phrase 2000 times, but a phrase is listed once.
    EXPECT_EQ(2, missing.LinesCount());
    EXPECT_TRUE(missing.Contains("\tui phrase\r\n"));
    EXPECT_TRUE(missing.Contains("\tengine phrase\r\n"));
}

TEST(TextLocalizerThreads, MissingLinesFromBothThreadsStayWholeAndUnique)
{
    TextLocalizer localizer;
    auto addAll = [&](int offset) {
        for (int i = 0; i < kRounds; ++i)
        {
            Text id;
            id.SetStdFormat("*ID%d", (i + offset) % 500);
            Text phrase;
            phrase.SetStdFormat("phrase %d", (i + offset) % 500);
            localizer.AddMissing(id, phrase);
        }
    };
    // With 2000 rounds over 500 ids, each thread offers every id four times. Starting 250 apart,
    // each soon meets ids the other has added.
    std::thread engine(addAll, 250);
    addAll(0);
    engine.join();

    Text missing;
    ASSERT_TRUE(localizer.SaveMissingTranslate(missing));
    std::set<std::string> lines;
    for (long i = 0; i < missing.LinesCount(); ++i)
    {
        const Text line = missing.Line(i);
        const Text id = line.Item(0, '\t');
        // The number after "*ID" must match the phrase's, as in "*ID7" with "phrase 7"; a line
        // mixed from two calls would not.
        EXPECT_EQ("phrase " + id.substr(3), line.Item(1, '\t'));
        EXPECT_TRUE(lines.insert(line).second);
    }
    EXPECT_EQ(500u, lines.size());
}
