/*
 * Reads, writes and unpacks a single file that holds a folder tree. Open reads the headers of all
 * entries into directory, with byName leading from a name to its index, but leaves the data on
 * disk; GetResource later seeks to an entry's offset, so the atoms file must stay open until then.
 * The flag owned tells whether that file was created here and is to be deleted. Pack borrows
 * directory as its list of files to write, and Unpack does without it, handling entries one at a
 * time in stored order.
 */
#include "kivResourcePack.h"

#include "kivAtomsFile.h"
#include "kivFileDump.h"
#include "kivFolder.h"

#include <cstring>

// Pack file: an atoms file (see kivAtomsFile.cpp) holding, in this order,
//
//   "eRpk"  long  1, the pack format version
//   "sCnt"  long  n, the number of entries
//   n times:
//     "Name"  text  the entry's path inside the pack: "/" first, "/" between folders
//     "Size"  long  the number of data bytes
//     "Data"  raw   the file's bytes
//   "Rend"  long  0, the end mark (not read back)

namespace
{
constexpr unsigned long kVersionTag = kivCode("eRpk");
constexpr unsigned long kCountTag = kivCode("sCnt");
constexpr unsigned long kNameTag = kivCode("Name");
constexpr unsigned long kSizeTag = kivCode("Size");
constexpr unsigned long kDataTag = kivCode("Data");
constexpr unsigned long kEndTag = kivCode("Rend");
constexpr long kPackVersion = 1;

// Built from the length, so a zero byte inside a name is part of the key.
std::string Key(const kivText& name)
{
    return std::string(name.c_text(), static_cast<size_t>(name.Length()));
}

// Reads the version and the entry count; false for a pack of another version.
bool ReadPackHeader(kivAtomsFile& atoms, long& count)
{
    long version = 0;
    return atoms.ReadLong(kVersionTag, version) && version == kPackVersion && atoms.ReadLong(kCountTag, count) &&
           count >= 0;
}
}

kivResourcePack::~kivResourcePack()
{
    Cleanup();
}

void kivResourcePack::ClearDirectory()
{
    directory.clear();
    byName.clear();
}

void kivResourcePack::DropAtoms()
{
    if (owned)
        delete atoms;
    atoms = nullptr;
    // With atoms null this setting does no harm, since deleting a null pointer does nothing.
    owned = true;
}

void kivResourcePack::Cleanup()
{
    ClearDirectory();
    // An atoms file supplied by the caller stays attached here; Close is the call that lets go of
    // it.
    if (owned)
        DropAtoms();
}

void kivResourcePack::Close()
{
    // A supplied atoms file is closed as well, though it is not deleted.
    if (atoms)
        atoms->Close();
    ClearDirectory();
    DropAtoms();
}

bool kivResourcePack::Open(const kivPath& packPath)
{
    Close();
    atoms = new kivAtomsFile;
    owned = true;
    if (!atoms->Open(packPath, kivFile::kOpenRead, 0, 0))
    {
        DropAtoms();
        return false;
    }
    // Null means: go on with the atoms file just set.
    return Open(nullptr);
}

bool kivResourcePack::Open(kivAtomsFile* given)
{
    if (given)
    {
        // Close must come before the assignment, as it drops whatever atoms points to. Reading
        // starts right away, so the given file has to be open already.
        Close();
        atoms = given;
        owned = false;
    }
    if (!atoms)
        return false;

    long count = 0;
    bool ok = ReadPackHeader(*atoms, count);
    for (long i = 0; ok && i < count; ++i)
    {
        kivText name;
        long size = 0;
        auto entry = std::make_unique<fileElem>();
        // The order of the reads is the order in the file. The value under kSizeTag is read but
        // not kept; the size used later is the one reported for the data atom itself.
        ok = atoms->ReadText(kNameTag, name) && atoms->ReadLong(kSizeTag, size) &&
             atoms->ReadAtomDataSizeOffset(kDataTag, entry->dataSize, entry->dataOffset);
        if (!ok)
            break;
        entry->Set(name.c_text());
        // The size before push_back is the index that this entry is about to get.
        byName.emplace(Key(*entry), directory.size());
        directory.push_back(std::move(entry));
    }
    if (!ok)
    {
        // A pack that breaks off partway leaves no entries behind, so a failed Open never shows
        // half a directory.
        ClearDirectory();
        DropAtoms();
    }
    return ok;
}

bool kivResourcePack::GetResourceName(unsigned long i, kivPath& out) const
{
    if (i >= directory.size())
        return false;
    out.Set(*directory[i]);
    return true;
}

bool kivResourcePack::GetResourceElement(const kivPath& path, fileElem*& out) const
{
    if (!atoms)
        return false;
    std::string name = Key(path);
    // Stored names begin with a slash, so "icons/a.png" is looked up as "/icons/a.png".
    if (!path.IsAbsolute())
        name.insert(0, 1, '/');
    const auto found = byName.find(name);
    if (found == byName.end())
        return false;
    // The element still belongs to directory, so the pointer is valid only until the next
    // ClearDirectory.
    out = directory[found->second].get();
    return true;
}

bool kivResourcePack::ResourceExists(const kivPath& path) const
{
    fileElem* ignored = nullptr;
    return GetResourceElement(path, ignored);
}

bool kivResourcePack::GetResource(const kivPath& path, kivFileDump& dump)
{
    fileElem* entry = nullptr;
    if (!GetResourceElement(path, entry) || !dump.Prepare(entry->dataSize, true))
        return false;
    kivFile* file = atoms->GetFile();
    // No null check on atoms is needed above, as GetResourceElement has already failed without
    // one. The seek must come first because reading other entries moves the shared file position.
    const bool read = file && file->SetPosition(static_cast<long>(entry->dataOffset), kivFile::kFromStart) &&
                      file->Read(dump.GetData(), entry->dataSize, nullptr);
    // Drops a partly filled buffer, so that a failed read leaves no data in dump.
    if (!read)
        dump.Cleanup();
    return read;
}

// Adds the full path of each file to directory, going down into subfolders. Hidden entries are
// left out, and an empty folder leaves no trace in the pack because only files are recorded. A
// folder that cannot be read simply adds nothing.
void kivResourcePack::PackFolder(const kivPath& folder)
{
    kivFolder listing;
    listing.Analyze(folder, nullptr, true, false, 0, 0, nullptr);
    kivPath item;
    while (listing.Next(item))
    {
        if (item.AppearsFolder())
        {
            PackFolder(item);
            continue;
        }
        auto entry = std::make_unique<fileElem>();
        entry->Set(item);
        directory.push_back(std::move(entry));
    }
}

bool kivResourcePack::WritePack(kivAtomsFile& output, long folderLength)
{
    if (!output.WriteLong(kVersionTag, kPackVersion) ||
        !output.WriteLong(kCountTag, static_cast<long>(directory.size())))
        return false;
    for (const auto& entry : directory)
    {
        kivFileDump dump;
        // Cuts the packed folder off the front: with "/src/app" the length is 8, and
        // "/src/app/a/b.txt" becomes "/a/b.txt". The folder must be given without a trailing
        // slash, or the name loses the leading slash that lookup and unpacking expect.
        const kivText name = entry->Middle(folderLength, entry->Length());
        if (!output.WriteText(kNameTag, name) || !dump.Load(*entry) ||
            !output.WriteLong(kSizeTag, static_cast<long>(dump.GetLength())) ||
            !output.WriteAtom(kDataTag, dump.GetData(), dump.GetLength()))
            return false;
    }
    return output.WriteLong(kEndTag, 0);
}

bool kivResourcePack::Pack(const kivPath& folder, const kivPath& packPath)
{
    Cleanup();
    // The files are listed before the output is created, so a new pack file placed inside the
    // folder does not list itself.
    PackFolder(folder);
    kivAtomsFile output;
    bool ok = output.Open(packPath, kivFile::kOpenWrite | kivFile::kOpenDeleteFirst, 0, 0);
    if (ok)
    {
        ok = WritePack(output, folder.Length());
        // Close stands first so that it runs even when writing has failed.
        ok = output.Close() && ok;
        if (!ok)
            packPath.Remove();
    }
    ClearDirectory();
    return ok;
}

// Accepts only names that lead to a file below the destination. "/a/b.txt" passes; "a", "/a/",
// "/a//b" and "/a/../b" do not.
bool kivResourcePack::StaysInside(const kivText& name)
{
    const char* text = name.c_text();
    const size_t length = static_cast<size_t>(name.Length());
    // The strlen test refuses a name with a zero byte inside, since file calls would stop there
    // and use a shorter name than the one checked.
    if (length < 2 || text[0] != '/' || text[length - 1] == '/' || std::strlen(text) != length)
        return false;
    // Every component between slashes must be a plain name: not empty, "." or "..".
    for (size_t start = 1; start <= length;)
    {
        const char* slash = std::strchr(text + start, '/');
        const size_t end = slash ? static_cast<size_t>(slash - text) : length;
        const std::string component(text + start, end - start);
        if (component.empty() || component == "." || component == "..")
            return false;
        // Steps past the slash. After the last component start is length + 1, which ends the loop:
        // in "/a/b" it goes from 1 to 3 to 5.
        start = end + 1;
    }
    return true;
}

void kivResourcePack::UnpackCreateTree(const kivPath& folder, long minimum)
{
    kivPath parent(folder);
    parent.ParentFolder();
    // Goes up while the parent is longer than the destination, then creates folders on the way
    // back. With destination "/out" and folder "/out/a/b/" it makes "/out/", "/out/a/" and
    // "/out/a/b/". Results are ignored, as earlier entries have often made the same folders.
    if (parent.Length() > minimum)
        UnpackCreateTree(parent, minimum);
    folder.CreateFolder();
}

bool kivResourcePack::UnpackEntry(kivAtomsFile& input, const kivPath& destination)
{
    kivText name;
    // The name is checked before any folder is created from it.
    if (!input.ReadText(kNameTag, name) || !StaysInside(name))
        return false;
    kivPath target(destination);
    target.Add(name);
    UnpackCreateTree(target.GetNoFilename(), destination.Length());

    long size = 0;
    if (!input.ReadLong(kSizeTag, size))
        return false;
    // The stored size drives the allocation only when the file holds that many bytes.
    const unsigned long n = static_cast<uint32_t>(size);
    kivFileDump dump;
    // Each step needs the one before: ReadAtom fills the memory that Prepare set up, and Save runs
    // only after a complete read.
    return input.Holds(n) && dump.Prepare(n, true) && input.ReadAtom(kDataTag, dump.GetData(), n) &&
           dump.Save(target, nullptr, 0, 0, 0);
}

bool kivResourcePack::Unpack(const kivPath& packPath, const kivPath& destination)
{
    Cleanup();
    kivAtomsFile input;
    long count = 0;
    if (!input.Open(packPath, kivFile::kOpenRead, 0, 0))
        return false;
    bool ok = ReadPackHeader(input, count);
    // Stops at the first entry that fails; files already written stay in place.
    for (long i = 0; ok && i < count; ++i)
        ok = UnpackEntry(input, destination);
    input.Close();
    return ok;
}
