// The sound windows' file dialogs on a virtual display: what they propose, and the
// path they give back when the user accepts or nothing when the user cancels. The
// "user" is a timer that answers the dialog once it is shown.
#include "Windows/Media/AudioFileDialog.h"

#include "GtkWindowTest.h"
#include "TempFolder.h"
#include "kivPath.h"

#include <gtest/gtest.h>

#include <string>

using VokeriApplication::AudioFileDialog;

namespace
{
// Answers the first file chooser that shows: notes what it proposes, then types the
// name (when one is given) and accepts, or cancels.
struct DialogAnswer
{
    bool accept = true;
    std::string typedName;
    std::string proposedFolder, proposedName, proposedFile;
    bool answered = false;

    static gboolean Poll(gpointer self)
    {
        auto& answer = *static_cast<DialogAnswer*>(self);
        GList* windows = gtk_window_list_toplevels();
        for (GList* node = windows; node; node = node->next)
        {
            if (!GTK_IS_FILE_CHOOSER_DIALOG(node->data) || !gtk_widget_get_mapped(GTK_WIDGET(node->data)) ||
                !Ready(GTK_FILE_CHOOSER(node->data)))
                continue;
            answer.Answer(GTK_FILE_CHOOSER(node->data));
            g_list_free(windows);
            return G_SOURCE_REMOVE;
        }
        g_list_free(windows);
        return G_SOURCE_CONTINUE;
    }

    // The chooser reads its folder (and finds the file to open in it) before it takes
    // an answer.
    static bool Ready(GtkFileChooser* chooser)
    {
        if (Take(gtk_file_chooser_get_current_folder(chooser)).empty())
            return false;
        return gtk_file_chooser_get_action(chooser) == GTK_FILE_CHOOSER_ACTION_SAVE ||
               !Take(gtk_file_chooser_get_filename(chooser)).empty();
    }

    void Answer(GtkFileChooser* chooser)
    {
        answered = true;
        proposedFolder = Take(gtk_file_chooser_get_current_folder(chooser));
        proposedFile = Take(gtk_file_chooser_get_filename(chooser));
        if (gtk_file_chooser_get_action(chooser) == GTK_FILE_CHOOSER_ACTION_SAVE)
            proposedName = Take(gtk_file_chooser_get_current_name(chooser));
        if (!typedName.empty())
            gtk_file_chooser_set_current_name(chooser, typedName.c_str());
        gtk_dialog_response(GTK_DIALOG(chooser), accept ? GTK_RESPONSE_ACCEPT : GTK_RESPONSE_CANCEL);
    }

    static std::string Take(gchar* text)
    {
        std::string kept = text ? text : "";
        g_free(text);
        return kept;
    }
};

class AudioFileDialogTest : public windowtest::GtkDisplayTest
{
protected:
    // The chooser keeps its own settings: in memory here, and no desktop portal.
    static void SetUpTestSuite()
    {
        setenv("GSETTINGS_BACKEND", "memory", 1);
        unsetenv("GTK_USE_PORTAL");
        GtkDisplayTest::SetUpTestSuite();
    }
    void Expect(DialogAnswer& answer) { g_timeout_add(20, DialogAnswer::Poll, &answer); }

    TempFolder folder;
};
}

TEST_F(AudioFileDialogTest, SaveProposesTheNameInItsFolderAndGivesTheTypedFile)
{
    kivPath path((folder / "talk.wav").c_str());
    DialogAnswer answer;
    answer.typedName = "meeting.wav";
    Expect(answer);
    ASSERT_TRUE(AudioFileDialog::ChooseToSave(nullptr, path));
    EXPECT_TRUE(answer.answered);
    EXPECT_EQ(answer.proposedFolder, folder.Path());
    EXPECT_EQ(answer.proposedName, "talk.wav");
    EXPECT_EQ(path.SystemPath(), folder / "meeting.wav");
}

TEST_F(AudioFileDialogTest, OpenStartsAtTheFileAndGivesItBack)
{
    TempFolder::WriteFile(folder / "song.wav", "RIFF");
    kivPath path((folder / "song.wav").c_str());
    DialogAnswer answer;
    Expect(answer);
    ASSERT_TRUE(AudioFileDialog::ChooseToOpen(nullptr, path));
    EXPECT_EQ(answer.proposedFile, folder / "song.wav");
    EXPECT_EQ(path.SystemPath(), folder / "song.wav");
}

TEST_F(AudioFileDialogTest, ACancelledDialogLeavesThePathAsItWas)
{
    kivPath path((folder / "talk.wav").c_str());
    DialogAnswer answer;
    answer.accept = false;
    Expect(answer);
    EXPECT_FALSE(AudioFileDialog::ChooseToSave(nullptr, path));
    EXPECT_TRUE(answer.answered);
    EXPECT_EQ(path.SystemPath(), folder / "talk.wav");
}
