/*
 * Fixes the byte layout of atoms files and the way a reader treats missing, cut and damaged atoms.
 * A file is a 12-byte header followed by atoms, each made of a tag, a size, four zero bytes and
 * the data. MemoryAtoms collects what the writer produces so that it can be compared byte by byte,
 * and ReadAtoms feeds such bytes, or hand-made ones, to a reader. Reading is sequential: an atom
 * is found only when it is the next one, and a miss leaves the position where it was.
 */
#include "kivAtomsFile.h"

#include "kivFileDump.h"
#include "kivPath.h"
#include "kivRamFile.h"
#include "kivText.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

namespace
{
using Bytes = std::string;

// Three 32-bit words, low byte first: magic, reserved word and version 1. The length is given
// because a plain literal would end at the first zero byte.
const Bytes kLittleHeader("\x73\x6D\x74\x61\0\0\0\0\x01\0\0\0", 12);

// An atoms file written into memory; Bytes() hands back everything written.
class MemoryAtoms
{
public:
    MemoryAtoms()
    {
        ram.OpenDataWrite();
        // Opening for writing puts the header down at once, so Written() starts with it even
        // before an atom is added.
        atoms.Open(&ram, kivFile::kOpenWrite);
    }
    ~MemoryAtoms() { ram.CleanupDataWrite(); }

    Bytes Written()
    {
        // Writing leaves the position at the end of the data, so it serves as the length.
        const long end = ram.GetPosition();
        Bytes out(static_cast<size_t>(end), '\0');
        ram.SetPosition(0, kivFile::kFromStart);
        unsigned long got = 0;
        ram.Read(out.data(), out.size(), &got);
        // Puts the position back, so that further atoms are appended and not written over the
        // header.
        ram.SetPosition(end, kivFile::kFromStart);
        return out;
    }

    kivRamFile ram;
    kivAtomsFile atoms;
};

// An atoms file read from the given bytes.
class ReadAtoms
{
public:
    explicit ReadAtoms(const Bytes& bytes) : bytes(bytes)
    {
        // Uses the member copy, because the argument may be a temporary that is gone after
        // construction.
        ram.OpenData(reinterpret_cast<const unsigned char*>(this->bytes.data()), this->bytes.size());
        opened = atoms.Open(&ram, kivFile::kOpenRead);
    }

    Bytes bytes;
    kivRamFile ram;
    kivAtomsFile atoms;
    bool opened = false;
};

// Takes the size as raw bytes, so a caller can build either byte order or a damaged size. The tag
// is written as given: a little-endian file holds it reversed ("Size" as "ezis"), a big-endian one
// as it reads.
Bytes Atom(const char tag[5], const Bytes& size, const Bytes& data)
{
    return Bytes(tag, 4) + size + Bytes(4, '\0') + data;
}
}

TEST(kivAtomsFile, HeaderOnlyFileIsTwelveBytes)
{
    TempFolder temp;
    const kivPath path((temp / "a.atoms").c_str());
    {
        kivAtomsFile atoms;
        ASSERT_TRUE(atoms.Open(path, kivFile::kOpenWrite, 0, 0));
        EXPECT_FALSE(atoms.Open(path, kivFile::kOpenWrite, 0, 0)); // already open
        EXPECT_TRUE(atoms.Close());
    }
    EXPECT_EQ(TempFolder::ReadFile(temp / "a.atoms"), kLittleHeader);
    // Closing a file that was never opened reports failure.
    EXPECT_FALSE(kivAtomsFile().Close());
}

TEST(kivAtomsFile, TypedAtomsHaveExactBytes)
{
    // Each length is 12 bytes of atom header plus the data, with no padding: the bool takes 13. A
    // long is stored in four bytes whatever its size in memory, and text has no terminator.
    struct Case
    {
        const char* label;
        std::function<bool(kivAtomsFile&)> write;
        Bytes bytes;
    } const cases[] = {
        {"long", [](kivAtomsFile& a) { return a.WriteLong(kivCode("Size"), 5); },
         Bytes("\x65\x7A\x69\x53\x04\0\0\0\0\0\0\0\x05\0\0\0", 16)},
        {"negative int", [](kivAtomsFile& a) { return a.WriteInt(kivCode("intg"), -2); },
         Bytes("gtni\x04\0\0\0\0\0\0\0\xFE\xFF\xFF\xFF", 16)},
        {"64-bit", [](kivAtomsFile& a) { return a.WriteInt64(kivCode("i64 "), 0x0102030405060708LL); },
         Bytes(" 46i\x08\0\0\0\0\0\0\0\x08\x07\x06\x05\x04\x03\x02\x01", 20)},
        {"bool", [](kivAtomsFile& a) { return a.WriteBool(kivCode("flag"), true); },
         Bytes("galf\x01\0\0\0\0\0\0\0\x01", 13)},
        {"text", [](kivAtomsFile& a) { return a.WriteText(kivCode("Name"), kivText("/a.x")); },
         Bytes("emaN\x04\0\0\0\0\0\0\0/a.x", 16)},
        {"raw", [](kivAtomsFile& a) { return a.WriteAtom(kivCode("Data"), "\x01\x02\x03", 3); },
         Bytes("ataD\x03\0\0\0\0\0\0\0\x01\x02\x03", 15)},
        {"empty raw", [](kivAtomsFile& a) { return a.WriteAtom(kivCode("Data"), nullptr, 0); },
         Bytes("ataD\0\0\0\0\0\0\0\0", 12)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        MemoryAtoms memory;
        ASSERT_TRUE(c.write(memory.atoms));
        EXPECT_EQ(memory.Written(), kLittleHeader + c.bytes);
    }
}

TEST(kivAtomsFile, ReadsFollowTheWrittenOrder)
{
    MemoryAtoms memory;
    memory.atoms.WriteLong(kivCode("four"), 0x11223344);
    memory.atoms.WriteLong(kivCode("next"), 7);
    ReadAtoms reader(memory.Written());
    ASSERT_TRUE(reader.opened);
    kivAtomsFile& atoms = reader.atoms;

    // Starts at 99 so that the zero found after the miss must have been written by ReadLong.
    long value = 99;
    EXPECT_FALSE(atoms.ReadLong(kivCode("next"), value)); // not next: missed
    EXPECT_EQ(value, 0);
    // Still directly after the header, so the skipped-over request has consumed nothing.
    EXPECT_EQ(reader.ram.GetPosition(), 12);

    unsigned char wide[8];
    // The atom holds four bytes and eight are asked for: the read succeeds and the rest of the
    // buffer is zeroed.
    ASSERT_TRUE(atoms.ReadAtom(kivCode("four"), wide, 8));
    EXPECT_EQ(Bytes(reinterpret_cast<char*>(wide), 8), Bytes("\x44\x33\x22\x11\0\0\0\0", 8));

    // Back to the first atom, to read it again into a buffer that is too small for it.
    reader.ram.SetPosition(12, kivFile::kFromStart);
    unsigned char narrow[2];
    ASSERT_TRUE(atoms.ReadAtom(kivCode("four"), narrow, 2));
    EXPECT_EQ(narrow[0], 0x44);
    ASSERT_TRUE(atoms.ReadLong(kivCode("next"), value)); // the cut atom's rest was skipped
    EXPECT_EQ(value, 7);
    EXPECT_FALSE(atoms.ReadLong(kivCode("more"), value)); // end of file

    // From here a miss leaves the caller's value alone, so 5 survives.
    atoms.SetNotFoundReadZeroData(false);
    value = 5;
    EXPECT_FALSE(atoms.ReadLong(kivCode("more"), value));
    EXPECT_EQ(value, 5);
}

TEST(kivAtomsFile, AbsentTextIsEmptied)
{
    MemoryAtoms memory;
    memory.atoms.WriteText(kivCode("Name"), kivText("hello"));
    ReadAtoms reader(memory.Written());
    kivText text("old");
    // Another atom is next, so the text is emptied, yet "Name" can still be read afterwards.
    EXPECT_FALSE(reader.atoms.ReadText(kivCode("Othr"), text));
    EXPECT_TRUE(text.IsEmpty());
    ASSERT_TRUE(reader.atoms.ReadText(kivCode("Name"), text));
    EXPECT_STREQ(text.c_text(), "hello");
    text.Set("untouched");
    // At the end of the file the text keeps its value, unlike after the miss above.
    EXPECT_FALSE(reader.atoms.ReadText(kivCode("Name"), text)); // no header to read
    EXPECT_STREQ(text.c_text(), "untouched");
}

TEST(kivAtomsFile, BigEndianFilesAreReadAndExtended)
{
    // The same three words as kLittleHeader with the high byte first; this is how the reader
    // learns that it must swap.
    const Bytes header("\x61\x74\x6D\x73\0\0\0\0\0\0\0\x01", 12);
    const Bytes file = header + Atom("Size", Bytes("\0\0\0\x04", 4), Bytes("\xFF\xFF\xFF\xFE", 4)) +
                       Atom("i64 ", Bytes("\0\0\0\x08", 4), Bytes("\x01\x02\x03\x04\x05\x06\x07\x08", 8)) +
                       Atom("Name", Bytes("\0\0\0\x03", 4), "abc");
    ReadAtoms reader(file);
    ASSERT_TRUE(reader.opened);
    EXPECT_TRUE(reader.atoms.IsSwapped());
    long value = 0;
    ASSERT_TRUE(reader.atoms.ReadLong(kivCode("Size"), value));
    // The stored 32-bit value FFFFFFFE must keep its sign when it is widened to a long.
    EXPECT_EQ(value, -2);
    long long wide = 0;
    ASSERT_TRUE(reader.atoms.ReadInt64(kivCode("i64 "), wide));
    EXPECT_EQ(wide, 0x0102030405060708LL);
    kivText name;
    ASSERT_TRUE(reader.atoms.ReadText(kivCode("Name"), name));
    EXPECT_STREQ(name.c_text(), "abc");
    uint32_t word = 0x01020304;
    reader.atoms.fixEndians(&word);
    EXPECT_EQ(word, 0x04030201u);

    // Atoms added to a file of the other order follow its order.
    MemoryAtoms memory;
    // The constructor has already written a little-endian header; it is overwritten in place with
    // the other one.
    memory.ram.SetPosition(0, kivFile::kFromStart);
    memory.ram.Write(header.data(), header.size(), nullptr);
    memory.ram.SetPosition(0, kivFile::kFromStart);
    // Opened for reading so that the byte order is taken from the header. That leaves the position
    // at 12, where the next atom is written.
    ASSERT_TRUE(memory.atoms.Open(&memory.ram, kivFile::kOpenRead));
    ASSERT_TRUE(memory.atoms.WriteLong(kivCode("Size"), 5));
    EXPECT_EQ(memory.Written(), header + Atom("Size", Bytes("\0\0\0\x04", 4), Bytes("\0\0\0\x05", 4)));
}

TEST(kivAtomsFile, RejectsBadHeaders)
{
    // Each entry departs from the valid header in a single respect.
    const Bytes cases[] = {
        Bytes("\x73\x6D\x74\x61\0\0\0\0\x02\0\0\0", 12),   // version 2
        Bytes("\x73\x6D\x74\x61\x01\0\0\0\x01\0\0\0", 12), // reserved word set
        Bytes("\x73\x6D\x74\x62\0\0\0\0\x01\0\0\0", 12),   // another magic
        Bytes("\x73\x6D\x74\x61\0\0\0\0", 8),              // short
    };
    for (const Bytes& bytes : cases)
    {
        SCOPED_TRACE(bytes.size());
        ReadAtoms reader(bytes);
        EXPECT_FALSE(reader.opened);
        EXPECT_FALSE(reader.ram.IsOpen()); // a failed open closes the file
    }
}

TEST(kivAtomsFile, DamagedSizesAreBoundedByTheFile)
{
    // 0xFFFFFFF0 with the low byte first, so close to the 32-bit limit that adding 16 would wrap
    // to 0.
    const Bytes huge("\xF0\xFF\xFF\xFF", 4);
    ReadAtoms reader(kLittleHeader + Atom("emaN", huge, "abc"));
    kivText text;
    EXPECT_FALSE(reader.atoms.ReadText(kivCode("Name"), text));
    EXPECT_EQ(reader.ram.GetPosition(), 12);
    char buffer[4];
    // Only two bytes are wanted and three are there, but the read still fails because the declared
    // size runs past the end of the file.
    EXPECT_FALSE(reader.atoms.ReadAtom(kivCode("Name"), buffer, 2));
    unsigned long size = 0;
    unsigned long offset = 0;
    EXPECT_FALSE(reader.atoms.ReadAtomDataSizeOffset(kivCode("Name"), size, offset));
    EXPECT_EQ(reader.ram.GetPosition(), 12);
    EXPECT_TRUE(reader.atoms.ReadAtomSize(kivCode("Name"), size)); // a size is only reported
    EXPECT_EQ(size, 0xFFFFFFF0u);

    // A dump is a size atom followed by a data atom. The first is well formed here but announces a
    // huge length, which Load must refuse.
    ReadAtoms dumpReader(kLittleHeader + Atom("ezis", Bytes("\x04\0\0\0", 4), huge) + Atom("atad", huge, "x"));
    kivFileDump dump;
    EXPECT_FALSE(dump.Load(dumpReader.atoms));
    EXPECT_EQ(dump.GetLength(), 0u);
}

TEST(kivAtomsFile, SizeAndOffsetLookups)
{
    MemoryAtoms memory;
    memory.atoms.WriteAtom(kivCode("Data"), "12345", 5);
    memory.atoms.WriteLong(kivCode("Rend"), 0);
    ReadAtoms reader(memory.Written());
    // Both start at 9 to show which of them a lookup sets.
    unsigned long size = 9;
    unsigned long offset = 9;
    ASSERT_TRUE(reader.atoms.ReadAtomSize(kivCode("Data"), size));
    // Asking for the size does not consume the atom: "Data" is found again below.
    EXPECT_EQ(size, 5u);
    // An absent atom counts as success with size 0, and the offset is not touched.
    ASSERT_TRUE(reader.atoms.ReadAtomDataSizeOffset(kivCode("Othr"), size, offset));
    EXPECT_EQ(size, 0u);
    EXPECT_EQ(offset, 9u);
    ASSERT_TRUE(reader.atoms.ReadAtomDataSizeOffset(kivCode("Data"), size, offset));
    EXPECT_EQ(size, 5u);
    // 12 bytes of file header plus 12 of atom header.
    EXPECT_EQ(offset, 24u);
    long end = 1;
    // Found directly, so the lookup above has moved past the five data bytes.
    EXPECT_TRUE(reader.atoms.ReadLong(kivCode("Rend"), end));
    EXPECT_EQ(end, 0);
}

TEST(kivAtomsFile, DumpsRoundTrip)
{
    MemoryAtoms memory;
    kivFileDump out;
    // Starts with a zero byte, so the dump has to go by the given length and not by a terminator.
    out.CopyFrom("\x00\x01\x02zz", 5);
    ASSERT_TRUE(out.Save(memory.atoms));
    EXPECT_EQ(memory.Written(), kLittleHeader + Atom("ezis", Bytes("\x04\0\0\0", 4), Bytes("\x05\0\0\0", 4)) +
                                    Atom("atad", Bytes("\x05\0\0\0", 4), Bytes("\x00\x01\x02zz", 5)));
    ReadAtoms reader(memory.Written());
    kivFileDump in;
    ASSERT_TRUE(in.Load(reader.atoms));
    EXPECT_FALSE(in.Differs(&out));
    EXPECT_FALSE(in.Load(reader.atoms)); // nothing more
}
