/*
 * Exercises disk files, memory files, raw dumps and text files through sequences of open,
 * position, read, write and close, checking return values as well as the bytes left behind. Disk
 * tests work inside a TempFolder, so they start from known contents, while the memory tests use
 * local arrays. Open modes and positions are table-driven, and a new case is a new row. The two
 * failed-write tests run in a child process, so that the file size limit they set cannot reach the
 * other tests.
 */
#include "kivFile.h"

#include "kivFileDump.h"
#include "kivPath.h"
#include "kivRamFile.h"
#include "kivTextFile.h"

#include "FileSizeLimit.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

namespace
{
// The length is passed explicitly so that zero bytes inside the text survive the conversion; a
// plain C string would stop at the first one.
std::string Str(const kivText& text)
{
    return std::string(text.c_text(), static_cast<size_t>(text.Length()));
}

kivPath PathOf(const std::string& s)
{
    return kivPath(s.c_str());
}
}

TEST(kivFile, CloseCutsTheFileWhereWritingStopped)
{
    TempFolder temp;
    // The old file is longer than what gets written, so any leftover 'x' after Close would show
    // that the file was not cut.
    TempFolder::WriteFile(temp / "f", std::string(100, 'x'));
    kivFile file;
    ASSERT_TRUE(file.OpenForWrite(PathOf(temp / "f"), 0, 0));
    EXPECT_FALSE(file.OpenForWrite(PathOf(temp / "f"), 0, 0)); // already open
    ASSERT_TRUE(file.Write("0123456789", 10, nullptr));
    // Still the old length: the ten bytes have overwritten the start of the hundred, and the cut
    // to ten comes only with Close.
    EXPECT_EQ(file.GetFileLength(), 100);
    EXPECT_TRUE(file.Close());
    EXPECT_FALSE(file.Close());
    EXPECT_EQ(TempFolder::ReadFile(temp / "f"), "0123456789");
}

TEST(kivFile, OpenModes)
{
    TempFolder temp;
    TempFolder::WriteFile(temp / "old", "old bytes");
    // The rows separate three things: the access asked for, whether a missing file may be created,
    // and whether old bytes survive opening. Creating covers the file itself but not a missing
    // parent folder.
    struct Case
    {
        const char* label;
        std::string path;
        kivFile::openModes mode;
        bool opens;
        std::string firstRead; // what reading right after opening gives
    } const cases[] = {
        {"read an existing file", temp / "old", kivFile::kOpenRead, true, "old bytes"},
        {"read a missing file", temp / "none", kivFile::kOpenRead, false, ""},
        {"write keeps the old bytes", temp / "old", kivFile::kOpenWrite, true, "old bytes"},
        {"write deleting first", temp / "old", kivFile::kOpenWrite | kivFile::kOpenDeleteFirst, true, ""},
        {"write creates in an existing folder", temp / "new", kivFile::kOpenWrite, true, ""},
        {"write in a missing folder", temp / "no/new", kivFile::kOpenWrite, false, ""},
        {"never create a missing file", temp / "none2", kivFile::kOpenWrite | kivFile::kOpenNeverCreate, false, ""},
        {"a folder is not a file", temp.Path(), kivFile::kOpenRead, false, ""},
        {"no access bit", temp / "old", 0, false, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        // Restored before every row, because the deleting row empties the file and later rows
        // would otherwise depend on the order of the table.
        TempFolder::WriteFile(temp / "old", "old bytes");
        kivFile file;
        ASSERT_EQ(file.Open(PathOf(c.path), c.mode, 0, 0), c.opens);
        EXPECT_EQ(file.IsOpen(), c.opens);
        if (!c.opens)
            continue;
        char buffer[32] = {};
        unsigned long got = 0;
        // The result is ignored on purpose: reading an empty file returns false, yet it stores a
        // count of 0, which gives the expected empty string. The write rows show that a file
        // opened for writing can also be read.
        file.Read(buffer, sizeof buffer, &got);
        EXPECT_EQ(std::string(buffer, got), c.firstRead);
    }
}

TEST(kivFile, ReadsReportWhatTheyGot)
{
    TempFolder temp;
    TempFolder::WriteFile(temp / "f", "12345");
    kivFile file;
    ASSERT_TRUE(file.Open(PathOf(temp / "f"), kivFile::kOpenRead, 0, 0));
    char buffer[16];
    // Starts at a value no read here could give, so the 0 checked below proves that Read stored
    // the count itself.
    unsigned long got = 99;
    EXPECT_TRUE(file.Read(buffer, 0, &got));
    EXPECT_EQ(got, 0u);
    EXPECT_FALSE(file.Read(buffer, 10, nullptr)); // short without a count: failure
    // Puts the position at a known place again after the short read above. From 1, a request for
    // ten bytes of "12345" can deliver four.
    ASSERT_TRUE(file.SetPosition(1, kivFile::kFromStart));
    EXPECT_TRUE(file.Read(buffer, 10, &got)); // short with a count: what came
    EXPECT_EQ(std::string(buffer, got), "2345");
    EXPECT_FALSE(file.Read(buffer, 10, &got)); // at the end nothing comes
    EXPECT_EQ(got, 0u);

    // From the end, a disk file adds a signed offset: 5 - 2 = 3. kivRamFile differs, taking a
    // positive offset as a distance back from the end. The next move counts from the mark: 3 - 1 =
    // 2.
    ASSERT_TRUE(file.SetPosition(-2, kivFile::kFromEnd));
    EXPECT_EQ(file.GetPosition(), 3);
    ASSERT_TRUE(file.SetPosition(-1, kivFile::kFromMark));
    EXPECT_EQ(file.GetPosition(), 2);
    EXPECT_FALSE(file.SetPosition(-10, kivFile::kFromStart));
    EXPECT_FALSE(file.Write("x", 1, nullptr)); // opened read-only

    // On a file that was never opened, actions fail and queries answer 0, so a 0 from GetPosition
    // or GetFileLength does not prove that a file is open.
    kivFile closed;
    EXPECT_FALSE(closed.Read(buffer, 1, &got));
    EXPECT_FALSE(closed.SetPosition(0, kivFile::kFromStart));
    EXPECT_EQ(closed.GetPosition(), 0);
    EXPECT_EQ(closed.GetFileLength(), 0);
}

TEST(kivRamFile, ReadsStopAtTheEndAndKeepThePositionRight)
{
    const unsigned char bytes[] = {'a', 'b', 'c', 'd', 'e'};
    kivRamFile file;
    ASSERT_TRUE(file.OpenData(bytes, sizeof bytes));
    char buffer[8];
    unsigned long got = 0;
    // From position 2, eight bytes are asked for and three are left, so the position ends at 2 + 3
    // = 5 and not at 10.
    ASSERT_TRUE(file.SetPosition(2, kivFile::kFromStart));
    EXPECT_TRUE(file.Read(buffer, 8, &got));
    EXPECT_EQ(std::string(buffer, got), "cde");
    EXPECT_EQ(file.GetPosition(), 5); // by what was delivered, not by what was asked
    EXPECT_FALSE(file.Read(buffer, 8, &got));
    EXPECT_EQ(got, 0u);
    // Two bytes remain after position 3, so a request for four is short. Without a count the
    // caller could not learn that, hence the failure.
    ASSERT_TRUE(file.SetPosition(3, kivFile::kFromStart));
    EXPECT_FALSE(file.Read(buffer, 4, nullptr)); // short without a count
    EXPECT_FALSE(kivRamFile().OpenData(nullptr, 3));
}

TEST(kivRamFile, PositionsCountBackFromTheEnd)
{
    // Only the length of ten matters here; the contents are never read.
    const unsigned char bytes[10] = {};
    struct Case
    {
        long offset;
        kivFile::positioningModes mode;
        bool ok;
        long position;
    } const cases[] = {
        {0, kivFile::kFromEnd, true, 10},    {1, kivFile::kFromEnd, true, 9},     {11, kivFile::kFromEnd, false, 0},
        {4, kivFile::kFromStart, true, 4},   {10, kivFile::kFromStart, true, 10}, {11, kivFile::kFromStart, false, 0},
        {-1, kivFile::kFromStart, false, 0}, {3, kivFile::kFromMark, true, 8},    {-9, kivFile::kFromMark, false, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.offset << " mode " << c.mode);
        kivRamFile file;
        ASSERT_TRUE(file.OpenData(bytes, sizeof bytes));
        // Gives kFromMark a base: 5 + 3 = 8 is accepted, while 5 - 9 is below the start and
        // refused. Position 10, just behind the last byte, is valid, but 11 is not. A refused move
        // does not keep the 5; the position becomes 0.
        ASSERT_TRUE(file.SetPosition(5, kivFile::kFromStart));
        EXPECT_EQ(file.SetPosition(c.offset, c.mode), c.ok);
        EXPECT_EQ(file.GetPosition(), c.position);
    }
}

TEST(kivRamFile, WritesGrowTheirOwnBufferOnly)
{
    // Memory passed to OpenData stays read-only for the file. The eight bytes written below would
    // not even fit into these four.
    unsigned char borrowed[4] = {1, 2, 3, 4};
    kivRamFile reader;
    ASSERT_TRUE(reader.OpenData(borrowed, sizeof borrowed));
    EXPECT_FALSE(reader.Write("zzzzzzzz", 8, nullptr));
    EXPECT_EQ(borrowed[0], 1);

    kivRamFile writer;
    ASSERT_TRUE(writer.OpenDataWrite());
    const std::string big(150000, 'q');
    unsigned long written = 0;
    ASSERT_TRUE(writer.Write(big.data(), big.size(), &written));
    EXPECT_EQ(written, big.size());
    // Follows the large write directly, so it must land behind it without losing earlier bytes:
    // 150000 + 3 = 150003.
    ASSERT_TRUE(writer.Write("end", 3, nullptr));
    unsigned char* data = nullptr;
    unsigned long length = 0;
    // Hands the buffer over to the caller and closes the file. From here the caller owns the
    // memory and must release it with free, as done at the end.
    ASSERT_TRUE(writer.CloseDataWrite(&data, &length));
    EXPECT_FALSE(writer.IsOpen());
    ASSERT_EQ(length, big.size() + 3);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(data), length), big + "end");
    std::free(data);
}

TEST(kivFileDump, LoadsAndSavesWholeFiles)
{
    TempFolder temp;
    // The count of 4 is needed because the constructor would otherwise stop at the zero byte and
    // keep just "a".
    const std::string bytes("a\0b\xff", 4);
    TempFolder::WriteFile(temp / "in", bytes);
    TempFolder::WriteFile(temp / "empty", "");
    kivFileDump dump;
    ASSERT_TRUE(dump.Load(PathOf(temp / "in")));
    ASSERT_EQ(dump.GetLength(), 4u);
    EXPECT_EQ(std::string(static_cast<char*>(dump.GetData()), 4), bytes);
    // A null pointer means the dump's own bytes are saved; the later call with "xy" writes the
    // given bytes instead. That second save is shorter than the file it replaces, so it also shows
    // that no old tail remains.
    ASSERT_TRUE(dump.Save(PathOf(temp / "out"), nullptr, 0, 0, 0));
    EXPECT_EQ(TempFolder::ReadFile(temp / "out"), bytes);
    ASSERT_TRUE(dump.Save(PathOf(temp / "out"), "xy", 2, 0, 0));
    EXPECT_EQ(TempFolder::ReadFile(temp / "out"), "xy");

    EXPECT_TRUE(dump.Load(PathOf(temp / "empty")));
    EXPECT_EQ(dump.GetLength(), 0u);
    ASSERT_TRUE(dump.Save(PathOf(temp / "out"), nullptr, 0, 0, 0)); // an empty dump writes an empty file
    EXPECT_EQ(TempFolder::ReadFile(temp / "out"), "");

    // Fills the dump first, so that the failed Load can be seen to drop the old contents and not
    // merely to leave an empty dump empty.
    ASSERT_TRUE(dump.CopyFrom("abc", 3));
    EXPECT_FALSE(dump.Load(PathOf(temp / "missing")));
    EXPECT_EQ(dump.GetLength(), 0u);
    EXPECT_EQ(dump.GetData(), nullptr);
}

TEST(kivFileDump, ComparesCopiesAndBoundsParts)
{
    struct Case
    {
        const char* label;
        std::string a;
        std::string b;
        bool differs;
    } const cases[] = {
        {"two empty", "", "", false},
        {"same bytes", "abc", "abc", false},
        {"other length", "abc", "abcd", true},
        {"other byte", "abc", "abd", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        kivFileDump a;
        kivFileDump b;
        a.CopyFrom(c.a.data(), c.a.size());
        b.CopyFrom(c.b.data(), c.b.size());
        EXPECT_EQ(a.Differs(&b), c.differs);
    }

    kivFileDump dump;
    ASSERT_TRUE(dump.CopyFrom("0123456789", 10));
    kivFileDump copy;
    ASSERT_TRUE(copy.CopyFrom(&dump));
    EXPECT_FALSE(copy.Differs(&dump));
    char part[4] = {};
    // The last part that fits: 7 + 3 = 10, exactly the length. The fourth byte of the buffer stays
    // zero and ends the string for the comparison.
    EXPECT_TRUE(dump.GetPart(7, part, 3));
    EXPECT_STREQ(part, "789");
    EXPECT_FALSE(dump.GetPart(8, part, 3));
    // Adding 2 to the largest unsigned long wraps round to 1, so a bounds check on the plain sum
    // would let this pass.
    EXPECT_FALSE(dump.SetPart(~0ul, "x", 2));
    EXPECT_TRUE(dump.SetPart(0, "ab", 2));
    // The copy keeps the old digits after the source changes, which proves that the two do not
    // share a buffer.
    EXPECT_TRUE(copy.Differs(&dump));
    // A null source with a nonzero length fails and also empties the dump; the former ten bytes
    // are gone.
    EXPECT_FALSE(dump.CopyFrom(nullptr, 3));
    EXPECT_EQ(dump.GetLength(), 0u);
}

TEST(kivTextFile, RoundTripsBytes)
{
    TempFolder temp;
    kivTextFile text;
    text.SetRaw(5, "a\0b\r\n");
    ASSERT_TRUE(text.Save(PathOf(temp / "t"), 0, 0));
    // An existing longer file, 50 bytes against the 5 saved, shows that Save leaves no old tail.
    TempFolder::WriteFile(temp / "t2", std::string(50, 'z'));
    ASSERT_TRUE(text.Save((temp / "t2").c_str(), 0, 0)); // the file ends with the text
    EXPECT_EQ(TempFolder::ReadFile(temp / "t2"), std::string("a\0b\r\n", 5));

    kivTextFile loaded;
    ASSERT_TRUE(loaded.Load(PathOf(temp / "t")));
    EXPECT_EQ(Str(loaded), std::string("a\0b\r\n", 5));
    EXPECT_FALSE(loaded.Load(PathOf(temp / "missing")));
    EXPECT_TRUE(loaded.IsEmpty());
    EXPECT_FALSE(loaded.Load(temp.Path().c_str()));
    EXPECT_FALSE(text.Save(PathOf(temp / "no/t"), 0, 0));
}

TEST(kivTextFile, FailedWriteLeavesNoFile)
{
    TempFolder temp;
    const std::string path = temp / "big";
    // The child reports through its exit code: 1 if Save claimed success, 2 if it failed but left
    // the file, 0 if it failed and the file is gone. _Exit runs no destructors, so the child does
    // not clean up objects that the parent still uses.
    EXPECT_EXIT(
        {
            LimitFileSize(10);
            kivTextFile text;
            text.FillChar('x', 100);
            const bool saved = text.Save(PathOf(path), 0, 0);
            std::_Exit(saved ? 1 : access(path.c_str(), F_OK) == 0 ? 2 : 0);
        },
        testing::ExitedWithCode(0), "");
}

TEST(kivFileDump, FailedSaveReportsFailure)
{
    TempFolder temp;
    const std::string path = temp / "big";
    // Only the reported result counts here: the child exits with 1 if Save claims that the 100
    // bytes were written under a limit of 10. Unlike the text file test, it does not check whether
    // a partial file remains.
    EXPECT_EXIT(
        {
            LimitFileSize(10);
            kivFileDump dump;
            const std::string bytes(100, 'x');
            std::_Exit(dump.Save(PathOf(path), bytes.data(), bytes.size(), 0, 0) ? 1 : 0);
        },
        testing::ExitedWithCode(0), "");
}
