/*
 * Drives a native text field through real keystrokes, pastes and program calls, and compares the
 * text it stores with the text its GTK control shows. Keystrokes come from xdotool and go to
 * whatever has the keyboard, so a test opens the window and focuses the field before it types. The
 * host writes hits and focus moves into a journal, and the tests count entries there to know when
 * input has arrived. Filtering takes place after the control has changed, so some checks wait for
 * the shown text to catch up.
 */
#include "kivUiSystemEditText.h"

#include "SystemControlHost.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <string>
#include <vector>

using controltest::SystemControlTest;
using windowtest::RunProgram;
using windowtest::RunUntil;

namespace
{
const kivRect kFieldPlace(20, 20, 220, 39); // 19 pixels high: one line
const kivRect kTallFieldPlace(20, 60, 220, 140);

struct Setting
{
    const char* code;
    const char* value;
};

// Reads the text from the GTK control itself, so that it can differ from the field's GetText. A
// field of one line is an entry; a taller one is a text view inside a scrolled window, hence the
// step through the bin's child.
std::string Shown(kivUbo* field)
{
    GtkWidget* control = static_cast<GtkWidget*>(field->GetNativeContainerRef());
    if (GTK_IS_ENTRY(control))
        return gtk_entry_get_text(GTK_ENTRY(control));
    GtkTextBuffer* buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(gtk_bin_get_child(GTK_BIN(control))));
    GtkTextIter start, end;
    gtk_text_buffer_get_bounds(buffer, &start, &end);
    gchar* text = gtk_text_buffer_get_text(buffer, &start, &end, FALSE);
    std::string shown = text;
    // The text buffer hands out a newly allocated string, which is freed once it has been copied;
    // the entry's text above belongs to the entry and must not be.
    g_free(text);
    return shown;
}

class EditTextTest : public SystemControlTest
{
protected:
    kivUiSystemEditText* AddField(const std::vector<Setting>& settings, const kivRect& place = kFieldPlace)
    {
        kivUbo* made = host->CreateSubItemNamed(kivCode("iSet"), kivCode("edit"));
        auto* field = dynamic_cast<kivUiSystemEditText*>(made);
        if (!field)
            return nullptr;
        field->SetBounds(place);
        // The settings are applied in their order and before Run, so a later one can undo what an
        // earlier one did.
        for (const Setting& setting : settings)
            field->SetAttribute(kivText(setting.code).ToSignature(), kivText(setting.value));
        field->SetVisible(true, false);
        Run(field);
        return field;
    }

    // Types into the field that has the keyboard, one keystroke a character, and waits
    // for the hit of each.
    bool Type(const std::string& characters)
    {
        // The count is taken before typing because the journal may already hold hits; the wait is
        // for that many more. The size is in bytes, so the characters must be ASCII for it to
        // equal the number of keystrokes.
        const size_t hits = host->Count("hit edit");
        if (!RunProgram({"xdotool", "type", "--delay", "30", characters}))
            return false;
        return Until("hit edit", hits + characters.size());
    }

    // Works only on an empty field: the end of the wait is any shown text, which a field with text
    // would satisfy before the paste arrived. The text may still be unfiltered on return.
    bool Paste(kivUiSystemEditText* field, const char* text)
    {
        gtk_clipboard_set_text(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD), text, -1);
        const size_t hits = host->Count("hit edit");
        if (!RunProgram({"xdotool", "key", "ctrl+v"}))
            return false;
        // The paste arrives after the keystroke's hit, when the clipboard answers.
        return Until("hit edit", hits + 1) && RunUntil([&] { return !Shown(field).empty(); });
    }

    bool Focus(kivUiSystemEditText* field)
    {
        field->GrabNativeFocus();
        return RunUntil([&] { return field->HasNativeFocus(); });
    }

    // A new field with the keyboard, and an empty journal; null when either failed.
    kivUiSystemEditText* FreshField(const std::vector<Setting>& settings)
    {
        // Cleared for each field, so that the callers can compare counts with absolute numbers.
        host->journal.clear();
        kivUiSystemEditText* field = AddField(settings);
        return field && Focus(field) ? field : nullptr;
    }
};
}

TEST_F(EditTextTest, TypedTextIsFilteredAndEveryKeystrokeIsAHit)
{
    // Typed "1a2b" with only digits allowed keeps "12" but still gives four hits, one for each
    // keystroke. In the last case maxC 0 comes after uprC 1 and switches the upper case off with
    // it, so "ab" stays as typed.
    const struct
    {
        const char* name;
        std::vector<Setting> settings;
        const char* typed;
        const char* kept;
    } cases[] = {
        {"no filtering", {}, "Ab1 x", "Ab1 x"},
        {"at most four", {{"maxC", "4"}}, "abcdef", "abcd"},
        {"upper case", {{"uprC", "1"}}, "abc", "ABC"},
        {"digits only", {{"filC", "0123456789"}}, "1a2b", "12"},
        {"a later maxC 0 turns filtering off", {{"uprC", "1"}, {"maxC", "0"}}, "ab", "ab"},
    };
    ASSERT_NO_FATAL_FAILURE(Open());
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        kivUiSystemEditText* field = FreshField(c.settings);
        ASSERT_NE(field, nullptr);
        ASSERT_TRUE(Type(c.typed));
        EXPECT_STREQ(field->GetText(), c.kept);
        EXPECT_EQ(Shown(field), c.kept);
        EXPECT_EQ(host->Count("hit edit"), std::string(c.typed).size()) << "removed keystrokes hit too";
        // Ended before the next case puts its own field at the same place.
        field->Exit();
    }
}

TEST_F(EditTextTest, TheKeystrokeThatFillsAnAutoTabFieldMovesTheFocusOn)
{
    kivUiSystemEditText* field = AddField({{"maxC", "4"}, {"autT", "1"}});
    ASSERT_NE(field, nullptr);
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_TRUE(Focus(field));
    // Three of four characters leave room, so the focus stays; the "d" below fills the field and
    // moves it once. The "e" after that is removed again, yet still hits, which is what Type waits
    // for.
    ASSERT_TRUE(Type("abc"));
    EXPECT_EQ(host->Count("next field"), 0u);
    ASSERT_TRUE(Type("d"));
    EXPECT_EQ(host->Count("next field"), 1u);
    ASSERT_TRUE(Type("e"));
    EXPECT_STREQ(field->GetText(), "abcd");
    EXPECT_EQ(gtk_editable_get_position(GTK_EDITABLE(field->GetNativeContainerRef())), 4) << "caret at the end";
    EXPECT_EQ(host->Count("next field"), 1u) << "a removed fifth character moves nothing";
}

// The limit counts bytes, the keystroke that fills the field one character: a letter
// of two bytes that fills it moves the focus on too. (The keystroke is the control's
// text growing by it, then the filtering that follows every keystroke.)
TEST_F(EditTextTest, AKeystrokeOfSeveralBytesThatFillsAnAutoTabFieldMovesTheFocusOn)
{
    kivUiSystemEditText* field = AddField({{"maxC", "4"}, {"autT", "1"}});
    ASSERT_NE(field, nullptr);
    field->SetText("ab");
    // Two ASCII letters and one letter of two bytes make 4 bytes, exactly the limit, though only 3
    // characters. The control is changed directly, so this test needs neither an open window nor
    // the keyboard.
    gtk_entry_set_text(GTK_ENTRY(field->GetNativeContainerRef()), "ab\xC3\xA9");
    field->OnCommand(kivCode("aplF"), 0, nullptr);
    EXPECT_STREQ(field->GetText(), "ab\xC3\xA9");
    EXPECT_EQ(host->Count("next field"), 1u);
}

TEST_F(EditTextTest, PastedTextIsFilteredAndLimitedAndDoesNotMoveTheFocus)
{
    // The first two cases fill an auto-tab field to its limit and still expect no focus move: four
    // characters arriving together are not the one keystroke that does it.
    const struct
    {
        const char* name;
        std::vector<Setting> settings;
        const char* pasted;
        const char* kept;
    } cases[] = {
        {"four at once into an auto-tab field", {{"maxC", "4"}, {"autT", "1"}}, "wxyz", "wxyz"},
        {"longer than the limit", {{"maxC", "4"}, {"autT", "1"}}, "12345678", "1234"},
        {"digits only", {{"filC", "0123456789"}}, "ab12cd3", "123"},
        {"upper case", {{"uprC", "1"}}, "quiet", "QUIET"},
    };
    ASSERT_NO_FATAL_FAILURE(Open());
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        kivUiSystemEditText* field = FreshField(c.settings);
        ASSERT_NE(field, nullptr);
        ASSERT_TRUE(Paste(field, c.pasted));
        // Waits again because Paste returns as soon as some text is shown, which can be the text
        // before filtering.
        EXPECT_TRUE(RunUntil([&] { return Shown(field) == c.kept; })) << Shown(field);
        EXPECT_STREQ(field->GetText(), c.kept);
        EXPECT_EQ(host->Count("next field"), 0u);
        field->Exit();
    }
}

TEST_F(EditTextTest, LowFieldsHaveOneLineAndTallerOnesSeveralThatFilterAlike)
{
    // The two heights lie on either side of the boundary: 39 - 20 = 19 pixels gives an entry, 80 -
    // 60 = 20 gives a scrolled text view.
    kivUiSystemEditText* low = AddField({}, kivRect(20, 20, 220, 39));
    kivUiSystemEditText* tall = AddField({{"maxC", "4"}}, kivRect(20, 60, 220, 80));
    ASSERT_TRUE(low && tall);
    EXPECT_TRUE(GTK_IS_ENTRY(static_cast<GtkWidget*>(low->GetNativeContainerRef())));
    EXPECT_TRUE(GTK_IS_SCROLLED_WINDOW(static_cast<GtkWidget*>(tall->GetNativeContainerRef())));
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_TRUE(Focus(tall));
    ASSERT_TRUE(Type("abcdef"));
    EXPECT_STREQ(tall->GetText(), "abcd");
    EXPECT_TRUE(RunUntil([&] { return Shown(tall) == "abcd"; })) << Shown(tall);
}

TEST_F(EditTextTest, TheProgramsTextIsShownUnfilteredUntilTheFilterIsApplied)
{
    kivUiSystemEditText* field = AddField({{"maxC", "4"}});
    ASSERT_NE(field, nullptr);
    // Nine characters go past the limit of four and stay whole, and the value is the number the
    // text begins with. Only the command below cuts them, to "42 a".
    field->SetText("42 apples");
    EXPECT_EQ(Shown(field), "42 apples");
    EXPECT_EQ(field->GetValue(), 42);
    EXPECT_TRUE(host->journal.empty()) << "a text set by program is no hit";
    field->OnCommand(kivCode("aplF"), 0, nullptr);
    EXPECT_STREQ(field->GetText(), "42 a");
    EXPECT_EQ(Shown(field), "42 a");
}

TEST_F(EditTextTest, EachFilteringAttributeSetsTheFilteringFlagAnew)
{
    // The flag follows the last filtering attribute set, not the sum of them: autT 1 turns it on
    // and maxC 0 after it turns it off, although autT was never taken back. uprC turns it on even
    // with the value 0.
    const struct
    {
        const char* name;
        std::vector<Setting> settings;
        bool filtering;
    } cases[] = {
        {"nothing", {}, false},
        {"maxC 4", {{"maxC", "4"}}, true},
        {"uprC 0 still filters", {{"uprC", "0"}}, true},
        {"autT then maxC 0", {{"autT", "1"}, {"maxC", "0"}}, false},
        {"filC then an empty filC", {{"filC", "12"}, {"filC", ""}}, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        kivUiSystemEditText* field = AddField(c.settings);
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->IsFiltering(), c.filtering);
        field->Exit();
    }
}
