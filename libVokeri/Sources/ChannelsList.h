#pragma once
#include "ChannelElement.h"
#include "Text.h"
#include "someVector.h"

#include <mutex>

namespace Vokeri
{

// One record per channel this installation has tried to join, kept in
// "channelslist.xml" so that a join sends the cached record's stamp and names,
// pictures and the push address survive between runs. Elements are appended, never
// reordered, at most one per channel number.
//
// Threads: the engine thread adds and fills elements and flushes during joins; the UI
// thread reads elements and empties and flushes the list on an account change. Every
// operation holds the list's lock; code that reads or writes an element's fields
// through a pointer holds Lock() around that use. Elements are only freed by EraseAll.
class ChannelsList : public someVector<ChannelElement*>
{
public:
    std::unique_lock<std::recursive_mutex> Lock() const;

    void EraseAll() override;

    // Sets the file path in the cache folder (making the folders) and loads the file.
    void Init();
    // Linear search in list order; null when the number is not held.
    ChannelElement* Get(int number) const;
    // The element for the number, appended with the defaults, the display text
    // "12.34" and the name "Channel 12.34" when missing.
    ChannelElement* GetOrAdd(int number);
    // Writes the whole list; false when it cannot be written.
    bool Flush() const;

    // The file's bytes for this list, and the reverse: true when the text passed its
    // check and version, which appends the channels not held yet; else nothing changes.
    Text Serialize() const;
    bool Parse(const Text& file);

private:
    // Set by Init on the UI thread before the engine thread starts.
    Text path;
    mutable std::recursive_mutex mutex;
};

} // namespace Vokeri
