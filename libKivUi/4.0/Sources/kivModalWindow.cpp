/*
 * Sets the window attribute "Modl" to 1 during construction.
 */
#include "kivModalWindow.h"

kivModalWindow::kivModalWindow()
{
    SetAttribute(kivCode("Modl"), 1);
}
