#pragma once
#include "Text.h"

namespace Vokeri
{

// The engine's cache folder: "Vokeri/Cache/" inside the user's application-support
// folder ($XDG_DATA_HOME). Pictures, the picture index, the people and channel lists,
// the groups and the message history live there.
class CacheFolder
{
public:
    // The folder's path ending with '/', after creating it and its parents (mode 0700)
    // when missing. A folder that cannot be made is not reported here: the path is still
    // returned and the files written into it fail to save.
    static Text Make();
};

} // namespace Vokeri
