#pragma once
#include "kivObjectsList.h"
#include "kivText.h"

// A list of texts that it allocates and deletes itself.
class kivTextsList : public kivObjectsList
{
public:
    kivTextsList() = default;
    kivTextsList(const kivTextsList&) = delete;
    kivTextsList& operator=(const kivTextsList&) = delete;
    ~kivTextsList() override;

    void Add(const char* s);
    void Add(const kivText& t);
    void AddLong(long value);
    // The i-th text, or null when i is out of range; the list keeps it.
    kivText* Get(int i) const;
    // Index of the first text Similar to t (ASCII case ignored), -1 when none is.
    int Find(const kivText& t) const;
    void CleanAll();
    void Copy(const kivTextsList& other);
    void Copy(const kivTextsList* other);
};
