#pragma once
#include "kivText.h"

// What the resources read from a layout document without building it: the name and the
// size in its header, both under kiv > content:
//
//   <kiv><content>
//     <name>main</name>        four-character code, first character most significant
//     <size>320,240</size>     width and height, decimal, comma-separated
//     ...
//   </content></kiv>
//
// Pure functions of the text, so any bytes may be passed.
class kivLayoutHeader
{
public:
    // The code of the name; 0 when the document has no name.
    static unsigned long Name(const kivText& layout);
    // False when the document has no size element; each number reads as a decimal long
    // (0 when it is not one).
    static bool Size(const kivText& layout, long& width, long& height);
};
