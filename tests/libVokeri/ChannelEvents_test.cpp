/*
 * Tests the queue of channel notices by stepping an audio clock by hand and recording what is
 * delivered. Notices enter through Add or through changes in the set of people; each CheckNext may
 * then pass one on by filling a shared record and posting a response. The fixture reads both after
 * every step, which gives lists of kind and user to compare in order. Time passes only when the
 * clock is advanced, so the results do not depend on the speed of the machine.
 */
#include "ChannelEvents.h"

#include <gtest/gtest.h>

#include "User.h"

using Vokeri::AudioClock;
using Vokeri::ChannelEventInfo;
using Vokeri::ChannelEvents;
using Vokeri::PeopleSet;
using Vokeri::ResponseMessages;
using Vokeri::User;

namespace
{
const int kOwn = 1;

struct Delivery
{
    int kind;
    int user;
    bool operator==(const Delivery& other) const { return kind == other.kind && user == other.user; }
};

// Lets a failed comparison print the kinds and users rather than raw bytes.
std::ostream& operator<<(std::ostream& out, const Delivery& d)
{
    return out << "{kind " << d.kind << ", user " << d.user << "}";
}

// The engine step on a clock the test advances: one CheckNext per 1/30 s of audio.
class ChannelEventsTest : public ::testing::Test
{
protected:
    // The members passed here are declared before events, so they are constructed first and
    // destroyed last.
    ChannelEventsTest() : events(user, responses, record)
    {
        user.SetUserID(kOwn);
        events.Setup(&clock);
    }

    // Runs engine steps for the given seconds of audio and returns what was delivered.
    std::vector<Delivery> Run(double seconds)
    {
        std::vector<Delivery> delivered;
        // Adding 0.5 rounds to the nearest step, so a product just under a whole number loses
        // none: 1.5 s gives 45 steps.
        const int steps = static_cast<int>(seconds * 30 + 0.5);
        for (int i = 0; i < steps; ++i)
        {
            clock.Advance(1.0 / 30);
            events.CheckNext();
            int code = 0;
            int value = 0;
            // Emptied after each step because the record is shared: a later notice would overwrite
            // the kind and user of an earlier one.
            while (responses.Get(code, value))
            {
                EXPECT_EQ(26, code);
                EXPECT_EQ(-1, value);
                delivered.push_back({record.kind, record.userId});
            }
        }
        return delivered;
    }

    User user;
    ResponseMessages responses;
    ChannelEventInfo record;
    AudioClock clock;
    ChannelEvents events;
};
} // namespace

TEST_F(ChannelEventsTest, AddAppliesReplacementAndDuplicateRules)
{
    struct Case
    {
        const char* name;
        std::vector<std::pair<int, int>> adds; // user, kind
        std::vector<Delivery> delivered;
    } cases[] = {
        {"duplicate entered", {{5, 1}, {5, 1}}, {{1, 5}}},
        {"talking replaces talking", {{5, 3}, {6, 3}}, {{3, 6}}},
        {"stop removes talking", {{5, 3}, {7, 1}, {5, 4}}, {{1, 7}, {4, 5}}},
        {"left removes the user's notices", {{5, 1}, {6, 1}, {5, 9}, {5, 2}}, {{1, 6}, {2, 5}}},
        {"talking goes first", {{11, 9}, {12, 1}, {13, 3}, {14, 5}}, {{3, 13}}},
        {"priority order, stable",
         {{11, 9}, {12, 1}, {14, 5}, {15, 1}, {16, 7}},
         {{1, 12}, {1, 15}, {9, 11}, {7, 16}, {5, 14}}},
        {"stop replaces stop", {{5, 4}, {6, 4}}, {{4, 6}}},
        {"unknown kind has priority 2", {{5, 42}, {6, 7}, {7, 1}}, {{42, 5}, {1, 7}, {7, 6}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A talking notice stays at the head and blocks the queue, so without Clear it would carry
        // over into the next case.
        events.Clear();
        for (const auto& add : c.adds)
            events.Add(add.first, add.second);
        // Ten seconds is more than the longest case needs, five notices at about one second each,
        // so an extra delivery would show up as well.
        EXPECT_EQ(c.delivered, Run(10.0));
    }
}

TEST_F(ChannelEventsTest, DeliversOneNoticePerSecondInPriorityOrder)
{
    events.Add(11, 9);
    events.Add(12, 1);
    events.Add(14, 5);
    // The windows end between deliveries, at 0.9, 1.6, 2.6 and 3.6 s, so each holds at most one
    // notice and small rounding of the clock does not matter.
    EXPECT_TRUE(Run(0.9).empty());
    EXPECT_EQ((std::vector<Delivery>{{1, 12}}), Run(0.7));
    EXPECT_EQ((std::vector<Delivery>{{9, 11}}), Run(1.0));
    EXPECT_EQ((std::vector<Delivery>{{5, 14}}), Run(1.0));
    EXPECT_TRUE(Run(5.0).empty()); // no announcement without a join or a change
}

TEST_F(ChannelEventsTest, TalkingNoticeBlocksAndIsRepeatedWhenAnAddRestartsTheTimer)
{
    events.Add(5, 3);
    EXPECT_EQ((std::vector<Delivery>{{3, 5}}), Run(2.5));
    EXPECT_TRUE(Run(3.0).empty());
    events.Add(7, 1); // behind the talking notice; restarts the stopped timer
    EXPECT_EQ((std::vector<Delivery>{{3, 5}}), Run(1.5));
    EXPECT_TRUE(Run(3.0).empty());
    // The stop takes the talking notice out of the queue, which frees the arrival of user 7 that
    // waited behind it.
    events.Add(5, 4);
    EXPECT_EQ((std::vector<Delivery>{{1, 7}, {4, 5}}), Run(3.0));
}

TEST_F(ChannelEventsTest, ChangeOfPeopleAnnouncesEveryoneOnceTheQueueDrains)
{
    // The set given at joining is the baseline: 5 is already known, so the change below yields an
    // arrival notice for 6 only.
    PeopleSet joined{kOwn, 5};
    events.EnterInChannelWith(joined);
    PeopleSet now{kOwn, 5, 6};
    events.ChannelChanged(now);
    // After the arrival come a kind 9 notice for each other person and a kind 5 notice for the own
    // user, four in all within 6 s.
    EXPECT_EQ((std::vector<Delivery>{{1, 6}, {9, 5}, {9, 6}, {5, kOwn}}), Run(6.0));
    EXPECT_TRUE(Run(5.0).empty());

    // User 5 is gone from the set, which gives a departure notice first and then a new round of
    // announcements for those who remain.
    PeopleSet later{6, kOwn};
    events.ChannelChanged(later);
    EXPECT_EQ((std::vector<Delivery>{{2, 5}, {9, 6}, {5, kOwn}}), Run(5.0));
}

TEST_F(ChannelEventsTest, JoinAloneAnnouncesOnlyYouAndDropsQueuedNotices)
{
    events.Add(5, 1);
    events.Add(6, 3);
    PeopleSet alone{kOwn};
    // Joining discards both notices queued above, even the talking one, which would otherwise
    // block the announcement.
    events.EnterInChannelWith(alone);
    EXPECT_EQ((std::vector<Delivery>{{5, kOwn}}), Run(4.0));
    EXPECT_TRUE(Run(4.0).empty());
}

TEST_F(ChannelEventsTest, NothingIsDeliveredWhileTheAudioClockStandsStill)
{
    events.Add(5, 1);
    // A thousand steps would be over 33 s of audio; with the clock at rest they must count as no
    // time at all.
    for (int i = 0; i < 1000; ++i)
        events.CheckNext();
    int code = 0;
    int value = 0;
    EXPECT_FALSE(responses.Get(code, value));
    EXPECT_EQ((std::vector<Delivery>{{1, 5}}), Run(1.5));
}

TEST_F(ChannelEventsTest, ReplacedHeadNeverInheritsItsSecond)
{
    events.Add(5, 1);
    Run(0.9); // user 5's notice is at the head, its second almost over
    // The departure removes the user's arrival notice from the head, where 0.9 s had already been
    // counted.
    events.Add(5, 2);
    events.Add(6, 1);
    // The departure is a new head: it gets a full second of its own.
    EXPECT_TRUE(Run(0.5).empty());
    // By now 1.2 s have passed since the departure was added; the arrival of user 6 is still
    // waiting behind it.
    EXPECT_EQ((std::vector<Delivery>{{2, 5}}), Run(0.7));
}
