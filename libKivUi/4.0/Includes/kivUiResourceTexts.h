#pragma once

class kivTextFile;

// What the object tree needs of the application's resources: the text of a named
// resource of a type ('laya' for layouts). The resources service implements it.
class kivUiResourceTexts
{
public:
    virtual ~kivUiResourceTexts() = default;
    virtual bool GetTextFile(const char* name, unsigned long type, kivTextFile& out) = 0;
};
