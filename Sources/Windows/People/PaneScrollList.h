#pragma once

class kivUbo;
class kivUiScrollHelper;

namespace VokeriApplication
{
// What the list panes of the people window share about their scrolling list: rows of
// plain containers in 'list', the scroller 'scro', row magnets, the selection on 'sele'.
class PaneScrollList
{
public:
    static void Setup(kivUiScrollHelper& list, kivUbo& pane);
    // After the pane's magnets moved: rows, items container and scroller follow.
    static void Follow(kivUiScrollHelper& list, kivUbo& pane);
};
}
