/*
 * Shows a value as the filled fraction of a GTK progress bar, with a range that starts as 0 to
 * 100.
 */
#include "kivUiSystemProgressBar.h"

#include <gtk/gtk.h>

namespace
{
constexpr unsigned long kNotAnimated = kivCode("Nani");
}

kivUiSystemProgressBar::kivUiSystemProgressBar()
{
    SetRange(0, 100);
}

unsigned long kivUiSystemProgressBar::GetName() const
{
    return kivCode("iSpb");
}

void kivUiSystemProgressBar::SetValue(long newValue)
{
    kivUiSystemButton::SetValue(newValue);
    if (notAnimated)
        Invalidate();
}

void kivUiSystemProgressBar::SetAttribute(unsigned long code, long number)
{
    if (code == kNotAnimated)
    {
        notAnimated = number != 0;
        return;
    }
    kivUiSystemButton::SetAttribute(code, number);
}

GtkWidget* kivUiSystemProgressBar::NewNativeControl()
{
    return gtk_progress_bar_new();
}

void kivUiSystemProgressBar::ShowValue()
{
    GtkWidget* control = native.Get();
    // An empty range has no fraction and would divide by zero, so the bar stays as it is.
    if (!control || maximum == minimum)
        return;
    // The cast avoids whole-number division: 25 in 0 to 100 gives 0.25, not 0.
    const double fraction = static_cast<double>(value - minimum) / (maximum - minimum);
    gtk_progress_bar_set_fraction(GTK_PROGRESS_BAR(control), fraction);
}
