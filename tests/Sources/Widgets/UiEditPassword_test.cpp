/*
 * Runs the password field as a real GTK entry inside a host window and compares two views of it:
 * the text the field reports and what the native control holds or draws. The text has to agree in
 * both directions, from the keyboard to the field and from the program to the control, also when
 * it is set before the control exists. What is drawn must be masked.
 */
#include "Widgets/UiEditPassword.h"

#include "SystemControlHost.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>

using controltest::SystemControlTest;

namespace
{
class PasswordTest : public SystemControlTest
{
protected:
    // A shown password field in the host at the place, made and opened.
    UiEditPassword* AddField(const kivRect& place, const char* text = "")
    {
        auto* field = new UiEditPassword;
        field->Dynamic();
        if (!host->ChildsAdd(field))
            return nullptr;
        field->SetSignature(kivCode("pasw"));
        field->SetBounds(place);
        field->SetText(text);
        field->SetVisible(true, false);
        Run(field);
        return field;
    }

    // Null when the native control is missing or is no single-line entry, which the tests assert
    // against before they use it.
    static GtkEntry* Entry(UiEditPassword* field)
    {
        GtkWidget* control = Native(field);
        return GTK_IS_ENTRY(control) ? GTK_ENTRY(control) : nullptr;
    }
};
}

TEST_F(PasswordTest, TheFieldMasksWhatIsTypedAndKeepsTheClearTextAsItsText)
{
    UiEditPassword* field = AddField(kivRect(20, 20, 220, 39));
    ASSERT_NE(field, nullptr);
    GtkEntry* entry = Entry(field);
    ASSERT_NE(entry, nullptr);
    EXPECT_FALSE(gtk_entry_get_visibility(entry));
    ASSERT_NO_FATAL_FAILURE(Open());
    field->GrabNativeFocus();
    // The typed keys go to whatever has the focus, so typing has to wait until the field has it.
    ASSERT_TRUE(windowtest::RunUntil([&] { return field->HasNativeFocus(); }));
    ASSERT_TRUE(windowtest::RunProgram({"xdotool", "type", "--delay", "30", "s3cr]t["}));
    // The keys arrive as events, so the text is polled for and not read at once.
    ASSERT_TRUE(windowtest::RunUntil([&] { return std::string(field->GetText()) == "s3cr]t["; }));
    // The typed word has seven characters, hence seven hits.
    EXPECT_EQ(host->Count("hit pasw"), 7u) << "every keystroke is a hit, as in an edit text";
}

TEST_F(PasswordTest, ATallFieldIsStillOneMaskedLineAndTheProgramsTextReachesIt)
{
    UiEditPassword* field = AddField(kivRect(20, 60, 220, 140), "before");
    ASSERT_NE(field, nullptr);
    GtkEntry* entry = Entry(field);
    ASSERT_NE(entry, nullptr) << "a multi-line view could not mask the password";
    EXPECT_FALSE(gtk_entry_get_visibility(entry));
    EXPECT_STREQ(gtk_entry_get_text(entry), "before");
    field->SetText("after");
    EXPECT_STREQ(gtk_entry_get_text(entry), "after");
    field->SetText("");
    EXPECT_STREQ(gtk_entry_get_text(entry), "");
    EXPECT_STREQ(field->GetText(), "");
}

TEST_F(PasswordTest, TextSetBeforeTheControlExistsIsKeptAndShownWhenItIsMade)
{
    auto* field = new UiEditPassword;
    field->Dynamic();
    ASSERT_TRUE(host->ChildsAdd(field));
    field->SetText("early");
    EXPECT_STREQ(field->GetText(), "early");
    field->SetBounds(kivRect(20, 150, 220, 169));
    field->SetVisible(true, false);
    Run(field);
    GtkEntry* entry = Entry(field);
    ASSERT_NE(entry, nullptr);
    EXPECT_STREQ(field->GetText(), "early");
    EXPECT_STREQ(gtk_entry_get_text(entry), "early") << "the field holds the early text";
    // What the field draws: one mask character for each of the five, none of the text.
    const std::string drawn = pango_layout_get_text(gtk_entry_get_layout(entry));
    // Counts characters and not bytes, as a mask character may take several bytes in UTF-8.
    EXPECT_EQ(g_utf8_strlen(drawn.c_str(), -1), 5) << drawn;
    // Looks for any single letter of the word, so even one unmasked letter fails.
    EXPECT_EQ(drawn.find_first_of("early"), std::string::npos) << drawn;
}
