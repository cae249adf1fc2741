#include "kivXmlChunkEnumerator.h"

#include "kivText.h"

void kivXmlChunkEnumerator::start(const char* name)
{
    key.get(name);
    key.SetIndex(0);
    resume = 0;
}

bool kivXmlChunkEnumerator::next(kivXmlChunk* content, kivXmlChunk* tag)
{
    ClearOutputs(begin, content, tag);
    // The walk goes on from the previous child rather than counting children again,
    // so children of other names between two matches are not taken into the count.
    Child child;
    if (resume > Size() || !FindChild(begin + resume, key.Begin() ? &key : nullptr, -1, child))
        return false;
    resume = static_cast<long>(child.after - begin);
    key.SetIndex(key.Index() + 1);
    SetResult(child, content, tag);
    return true;
}

bool kivXmlChunkEnumerator::nextAsText(kivText* content, kivText* tag)
{
    kivXmlChunk contentView;
    kivXmlChunk tagView;
    if (!next(&contentView, &tagView))
        return false;
    if (content)
        contentView.putPure(*content);
    if (tag)
        tagView.putPure(*tag);
    return true;
}
