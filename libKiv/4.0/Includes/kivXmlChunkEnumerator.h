#pragma once
#include "kivXmlChunk.h"

// Walks the direct children of a view that have one name (any name when started with
// null): copy the parent's view, start, then call next until it returns false.
// Each child is delivered once, in document order, whatever other children lie between.
class kivXmlChunkEnumerator : public kivXmlChunk
{
public:
    void start(const char* name);
    bool next(kivXmlChunk* content, kivXmlChunk* tag);
    // The same walk; the texts receive the content and the tag in pure-text form.
    bool nextAsText(kivText* content, kivText* tag);

    const kivXmlChunk& Key() const { return key; }

private:
    kivXmlChunk key;
    long resume = 0; // offset from begin where the next child is looked for
};
