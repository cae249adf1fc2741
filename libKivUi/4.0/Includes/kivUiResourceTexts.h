#pragma once
#include <memory>

class kivLayoutDescription;
class kivTextFile;

// What the object tree needs of the application's resources: the text of a named
// resource of a type ('laya' for layouts), and a layout read into its description.
// The resources service implements it.
class kivUiResourceTexts
{
public:
    virtual ~kivUiResourceTexts() = default;
    virtual bool GetTextFile(const char* name, unsigned long type, kivTextFile& out) = 0;
    // The named layout, checked and read (kivLayoutDescription::Read); this one reads
    // the text again on every call, a service that knows when its texts change may keep
    // what it read.
    virtual std::shared_ptr<const kivLayoutDescription> GetLayoutDescription(const char* name);
};
