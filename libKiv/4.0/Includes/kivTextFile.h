#pragma once
#include "kivText.h"

class kivPath;

// A text that loads itself from a file and saves itself to one, byte for byte.
class kivTextFile : public kivText
{
public:
    // True only when the whole file was read; on failure the text is left empty.
    virtual bool Load(const kivPath& path);
    virtual bool Load(const char* name);
    // The file ends with the text; a file whose write fails is removed.
    virtual bool Save(const kivPath& path, unsigned long type, unsigned long creator) const;
    virtual bool Save(const char* name, unsigned long type, unsigned long creator) const;
};
