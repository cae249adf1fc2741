#pragma once
#include "Text.h"
#include "someVector.h"

#include <mutex>

namespace Vokeri
{

// One downloaded picture in the cache: its file name (no folder) and the server's stamp.
struct Document
{
    Text name;
    int timestamp = 0;
};

// The cache folder and the index of the pictures downloaded into it, each stored once
// under a name made of its kind and id, and fetched again only when the server
// announces another stamp. Every operation locks the index, since the engine thread
// (joins, user loading) and the UI thread (administration reads) both use it.
class Documents : public someVector<Document*>
{
public:
    // Picture kinds; only these have file names.
    enum Kind
    {
        PlatePhone = 0,
        ChannelIcon = 1,
        UserPicture = 2,
        PlateDesktop = 3,
        KindsCount = 4
    };

    // Makes the cache folder, sets the base path and loads the index. Runs once on the
    // UI thread before the engine thread starts.
    void Init();
    void Exit();

    void EraseAll() override;

    Text BasePath() const;
    // "user_42.jpg" for kind 2 and id 42; an empty text for a kind outside the table.
    static Text ComposeName(int kind, int id);
    // The base path followed by the composed name; empty for a kind outside the table.
    Text PathForName(int kind, int id) const;
    // path = PathForName(kind, id); found when the index holds that name with this
    // stamp, or with any stamp when timestamp is 0.
    void BuildPathForNameTimestamp(int kind, int id, int timestamp, Text& path, bool& found);
    // Records (or updates) the stamp of the picture's name and writes the index.
    void InsertNameAndTimestamp(int kind, int id, int timestamp);

    // Appends the entries of the index file; false when there is no usable file.
    bool Load();
    // Rewrites the index file; false when it cannot be written.
    bool Save();

    // The index file's bytes, and the reverse: appends the entries of an index text of
    // this version (false, nothing added, for another text).
    Text Serialize() const;
    bool Parse(const Text& file);

private:
    Text IndexPath() const;
    Document* Find(const Text& name) const;
    Text SerializeLocked() const;
    bool WriteLocked() const;

    // Set once by Init before the engine thread starts; read by both threads afterwards.
    Text basePath;
    // Guards the entries: both the UI thread and the engine thread use the index.
    mutable std::mutex mutex;
};

} // namespace Vokeri
