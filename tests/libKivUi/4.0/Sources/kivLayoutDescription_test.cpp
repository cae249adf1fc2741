/*
 * Checks that rows built from a layout kept by the resources equal rows built from a fresh reading
 * of the same text. The fixture writes a resource folder, starts an application whose resources
 * service reads it, and compares rows by the journal of their making and by the values of their
 * children. Further tests cover when a kept description must be replaced and which results must
 * not be kept. The folder has to be written before it is loaded, and the tree is closed before the
 * application.
 */
#include "kivLayoutDescription.h"

#include "TempFolder.h"
#include "UiTestApplication.h"
#include "kivResources.h"
#include "kivTextFile.h"
#include "kivXmlChunk.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{
using namespace uitest;

const char kRow[] = "<kiv><content><size>300,40</size><itemslist>"
                    "<item><name>name</name><kind>butn</kind><position>54,3</position><size>196,16</size>"
                    "<text>Anna</text><attributes><attribute><name>visi</name><value>1</value></attribute>"
                    "<attribute><name>teFo</name><value>AN12</value></attribute></attributes></item>"
                    "<item><name>next</name><kind>butn</kind><relativeposition>0,20</relativeposition>"
                    "<size>10,10</size></item>"
                    "<item><name>drop</name><kind>butn</kind><position>5,6</position></item>"
                    "</itemslist></content></kiv>";

// The recording objects of the tree's tests, with the real resources service on a
// resource folder in place of the table of layouts.
class FolderApplication : public UiTestApplication
{
public:
    kivObject* OnNewObject(unsigned long family, unsigned long kind, unsigned long param) override
    {
        // Swaps in the real service for this one pair of codes; everything else goes to the base
        // class, which keeps the recording objects and their journal.
        if (family == kivCode("Appl") && kind == kivCode("Rsrc"))
            return new kivResources;
        return UiTestApplication::OnNewObject(family, kind, param);
    }
    kivResources* Folder() { return dynamic_cast<kivResources*>(GetResources()); }
};

// What a built row is: its children in order with everything the layout set.
struct Built
{
    std::vector<kivUbo*> objects;
    std::vector<std::string> values;
};

// Writes the values out as text, so rows can be compared although their objects differ. Bounds are
// global, which works because the compared rows are all created at 0,0 in the same root. The
// object pointers are kept apart, to tell shared children from new ones.
Built Look(kivUbo& row)
{
    Built built;
    for (long i = 0; i < row.GetCount(); ++i)
    {
        kivUbo* child = row.GetItemIndex(i);
        const kivRect& bounds = child->GetGloBounds();
        built.objects.push_back(child);
        built.values.push_back(CodeText(child->GetSignature()) + " " + CodeText(child->GetName()) + " \"" +
                               child->GetText() + "\" " + std::to_string(bounds.left) + "," +
                               std::to_string(bounds.top) + "," + std::to_string(bounds.right) + "," +
                               std::to_string(bounds.bottom) + (child->IsVisible() ? " shown" : " hidden"));
    }
    return built;
}

class LayoutCache : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Zeroed before the application makes any object, so the count checked in TearDown belongs
        // to this test alone.
        LiveObjects() = 0;
        std::filesystem::create_directories(temp / "Res.frs/layouts");
        TempFolder::WriteFile(temp / "Res.frs/kiv.frs", "");
        TempFolder::WriteFile(temp / "Res.frs/layouts/row.xml", kRow);
        ASSERT_TRUE(app.Init());
        ASSERT_NE(app.Folder(), nullptr);
        ASSERT_TRUE(app.Folder()->Load((temp / "Res.frs").c_str()));
        root = app.NewRoot();
    }
    void TearDown() override
    {
        root->Exit();
        app.Exit();
        EXPECT_EQ(LiveObjects(), 0) << "a tree object was not freed";
    }

    // A row filled from the named layout, with the journal of its making.
    kivUbo* NewRow(const char* layout, Journal& journal)
    {
        kivUbo* row = root->CreateAndAdd(kivCode("cont"), kivCode("cont"), 0, 0, 300, 40, 0, 0, "", true);
        // Cleared after the row itself is made, so the journal holds just what filling it from the
        // layout caused. The check below is an EXPECT because an ASSERT cannot be used in a
        // function that returns a value.
        app.journal.clear();
        EXPECT_TRUE(row->SetupChildsFromFile(layout));
        journal = app.journal;
        return row;
    }

    TempFolder temp;
    FolderApplication app;
    kivUbo* root = nullptr;
};

TEST_F(LayoutCache, EveryRowGetsItsOwnObjectsAsAFreshReadingWouldMakeThem)
{
    // A fresh reading: the text itself, through the chunk of its content.
    kivUbo* fresh = root->CreateAndAdd(kivCode("cont"), kivCode("cont"), 0, 0, 300, 40, 0, 0, "", true);
    kivXmlChunk whole;
    const kivText text(kRow);
    whole.get(text);
    // This path goes around GetLayoutDescription and gives the reference that both later rows are
    // measured against.
    app.journal.clear();
    fresh->SetupChildsFromDescription(whole.chunkOf("kiv").chunkOf("content"));
    const Journal freshJournal = app.journal;
    const Built freshBuilt = Look(*fresh);

    Journal firstJournal, secondJournal;
    kivUbo* first = NewRow("row.xml", firstJournal);
    // If rows shared objects or the kept description were altered, "changed" would turn up in the
    // second row instead of "Anna".
    first->GetItemNamed(kivCode("name"))->SetText("changed"); // must not reach the next row
    kivUbo* second = NewRow("row.xml", secondJournal);

    EXPECT_EQ(firstJournal, freshJournal);
    EXPECT_EQ(secondJournal, freshJournal);
    const Built secondBuilt = Look(*second);
    EXPECT_EQ(secondBuilt.values, freshBuilt.values);
    // Right and bottom are position plus size: 54 + 196 = 250 and 3 + 16 = 19. The next item is
    // placed relative to this one by 0,20, so its top is 3 + 20 = 23; it has no visi attribute and
    // stays hidden.
    EXPECT_EQ(secondBuilt.values[0], "name butn \"Anna\" 54,3,250,19 shown");
    EXPECT_EQ(secondBuilt.values[1], "next butn \"\" 54,23,64,33 hidden") << "placed after its own sibling";
    EXPECT_TRUE(second->GetDesignBounds().isEqual(0, 0, 300, 40));
    const Built firstBuilt = Look(*first);
    // Both rows are still alive, so equal addresses could only mean a shared child.
    for (size_t i = 0; i < secondBuilt.objects.size(); ++i)
        EXPECT_NE(secondBuilt.objects[i], firstBuilt.objects[i]);
}

TEST_F(LayoutCache, AWrittenOrReloadedLayoutIsReadAgain)
{
    kivResources& resources = *app.Folder();
    // Holding the pointer keeps the description alive, so the equality below cannot come from a
    // new one at the same address.
    const std::shared_ptr<const kivLayoutDescription> read = resources.GetLayoutDescription("row.xml");
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(resources.GetLayoutDescription("row.xml"), read) << "kept while nothing changed";
    EXPECT_EQ(read->Items().size(), 3u);

    kivTextFile smaller;
    smaller.Set("<kiv><content><itemslist><item><name>only</name></item></itemslist></content></kiv>");
    // Writing through the resources must replace the kept description at once: one item now
    // instead of three.
    ASSERT_TRUE(resources.PutTextFile("row.xml", kivResources::kLayouts, smaller));
    ASSERT_EQ(resources.GetLayoutDescription("row.xml")->Items().size(), 1u);

    // Here the file changes behind the resources' back, and Load is the step after which the new
    // text must be seen.
    TempFolder::WriteFile(temp / "Res.frs/layouts/row.xml", kRow);
    ASSERT_TRUE(resources.Load((temp / "Res.frs").c_str()));
    EXPECT_EQ(resources.GetLayoutDescription("row.xml")->Items().size(), 3u);
}

TEST_F(LayoutCache, MissingAndMalformedLayoutsAreNotKept)
{
    kivResources& resources = *app.Folder();
    // Three lookups of one name with no Load between them: absent, cut off, then valid. The last
    // succeeds only if neither failure was remembered.
    EXPECT_EQ(resources.GetLayoutDescription("late.xml"), nullptr);
    TempFolder::WriteFile(temp / "Res.frs/layouts/late.xml", "<kiv><content><itemslist><item>");
    EXPECT_EQ(resources.GetLayoutDescription("late.xml"), nullptr);
    TempFolder::WriteFile(temp / "Res.frs/layouts/late.xml", kRow);
    EXPECT_NE(resources.GetLayoutDescription("late.xml"), nullptr);

    TempFolder::WriteFile(temp / "Res.frs/layouts/bare.xml", "<kiv><other/></kiv>");
    // Well-formed text without a content element still gives a description, unlike malformed text,
    // which gives null. Filling a row from it succeeds and adds no children.
    const auto bare = resources.GetLayoutDescription("bare.xml");
    ASSERT_NE(bare, nullptr);
    EXPECT_FALSE(bare->HasContent());
    Journal journal;
    EXPECT_EQ(NewRow("bare.xml", journal)->GetCount(), 0);
}
}
