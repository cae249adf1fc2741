#pragma once
#include "kivMenu.h"

namespace VokeriApplication
{
// The client's menu service: every title and label passes through the interface
// localiser, so menus hold keys of the text database.
class ClientMenu : public kivMenu
{
public:
    void Translate(kivText& text) override;
};
}
