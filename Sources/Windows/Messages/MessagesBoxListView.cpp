/*
 * Builds the 'iCon' child as a MessagesBoxViewList and leaves other kinds to the base class.
 */
#include "Windows/Messages/MessagesBoxListView.h"

#include "Windows/Messages/MessagesBoxViewList.h"

namespace VokeriApplication
{
kivObject* MessagesBoxListView::OnNewObject(unsigned long family, unsigned long kind, unsigned long name)
{
    if (kind == kivCode("iCon"))
        return new MessagesBoxViewList;
    return kivUiContainer::OnNewObject(family, kind, name);
}
}
