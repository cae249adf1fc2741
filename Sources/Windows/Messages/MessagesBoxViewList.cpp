/*
 * Builds each 'iCon' child, a message's row, as a MessagesBoxViewItem; other kinds go to the base
 * class.
 */
#include "Windows/Messages/MessagesBoxViewList.h"

#include "Windows/Messages/MessagesBoxViewItem.h"

namespace VokeriApplication
{
kivObject* MessagesBoxViewList::OnNewObject(unsigned long family, unsigned long kind, unsigned long name)
{
    if (kind == kivCode("iCon"))
        return new MessagesBoxViewItem;
    return kivUiContainer::OnNewObject(family, kind, name);
}
}
