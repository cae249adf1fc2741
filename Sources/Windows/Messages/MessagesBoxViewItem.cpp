/*
 * Builds both faces, 'meto' and 'mefr', as MessagesBoxViewItemSub, so hits on either are handled
 * by the same code.
 */
#include "Windows/Messages/MessagesBoxViewItem.h"

#include "Windows/Messages/MessagesBoxViewItemSub.h"

namespace VokeriApplication
{
kivObject* MessagesBoxViewItem::OnNewObject(unsigned long family, unsigned long kind, unsigned long name)
{
    if (name == kivCode("meto") || name == kivCode("mefr"))
        return new MessagesBoxViewItemSub;
    return kivUiContainer::OnNewObject(family, kind, name);
}
}
