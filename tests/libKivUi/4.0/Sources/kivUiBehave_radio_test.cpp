#include "BehaviourTestObjects.h"

#include <gtest/gtest.h>

namespace
{
using namespace behavetest;

// Three radios of family 1 (indexes 3, 1, 2 in list order), two of family 2 and one
// in no family, each 10 x 10, side by side along the top of the root.
class kivUiBehave_radioTest : public BehaviourFixture
{
protected:
    void SetUp() override
    {
        BehaviourFixture::SetUp();
        Add("a3", 1, 3);
        Add("a1", 1, 1);
        Add("a2", 1, 2);
        Add("b0", 2, 0);
        Add("b1", 2, 1);
        Add("none", 0, 0);
        app.log.clear();
    }

    void Add(const char* name, long group, long index)
    {
        const long x = static_cast<long>(radios.size()) * 20;
        BehaveWidget* radio = app.AddWidget(root, "radi", name, x, 0, 10, 10, group, index);
        radio->NotificationAdd(kivCode("iHit"), &listener, 0);
        radios.push_back(radio);
    }

    void Click(size_t position)
    {
        const kivPoint at(static_cast<long>(position) * 20 + 5, 5);
        root->OnMouseDown(at);
        root->OnMouseUp(at);
    }

    std::string Values()
    {
        std::string values;
        for (BehaveWidget* radio : radios)
            values += std::to_string(radio->GetValue());
        return values;
    }

    // Only the hits, not the redraws.
    Log Hits() const
    {
        Log hits;
        for (const std::string& line : app.log)
            if (line.find("state") == std::string::npos)
                hits.push_back(line);
        return hits;
    }

    std::vector<BehaveWidget*> radios;
};

// Whichever member is chosen, the family's hit comes from its lowest index (a1).
TEST_F(kivUiBehave_radioTest, OneMemberOfAFamilyIsOnAndTheFamilyHitsThroughItsLowestMember)
{
    struct Step
    {
        size_t click;
        const char* values; // a3 a1 a2 b0 b1 none
        long family1;
        long family2;
        Log hits;
    };
    const Step steps[] = {
        {0, "100000", 3, 0, {"a1 iHit", "root hitName a1"}},
        {2, "001000", 2, 0, {"a1 iHit", "root hitName a1"}},
        {2, "001000", 2, 0, {"a1 iHit", "root hitName a1"}},
        {4, "001010", 2, 1, {"b0 iHit", "root hitName b0"}},
        {3, "001100", 2, 0, {"b0 iHit", "root hitName b0"}},
        {1, "010100", 1, 0, {"a1 iHit", "root hitName a1"}},
        // No family: the hit is taken and nothing changes or is reported.
        {5, "010100", 1, 0, {}},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE("click " + std::to_string(step.click));
        app.log.clear();
        Click(step.click);
        EXPECT_EQ(Values(), step.values);
        EXPECT_EQ(root->GetFamilyGroupValue(1), step.family1);
        EXPECT_EQ(root->GetFamilyGroupValue(2), step.family2);
        EXPECT_EQ(Hits(), step.hits);
    }
}

TEST_F(kivUiBehave_radioTest, ARadioWithoutAParentTakesTheHitAndChangesNothing)
{
    auto* loose = new BehaveWidget(app.log, kivCode("radi"));
    loose->Dynamic();
    loose->SetApplication(&app);
    loose->SetupFamily(1, 2);
    ASSERT_TRUE(loose->Init());
    EXPECT_TRUE(loose->GetBehaviour()->OnHit());
    EXPECT_EQ(loose->GetValue(), 0);
    EXPECT_EQ(Values(), "000000");
    EXPECT_TRUE(app.log.empty());
    loose->Exit();
}
}
