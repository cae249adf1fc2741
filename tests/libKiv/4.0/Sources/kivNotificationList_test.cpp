/*
 * Tests how a sender passes notifications to its receivers. NotificationAdd stores a code, a
 * receiver and a value in the sender's list, and Send calls OnNotification on the entries with a
 * matching code, in list order. Receiver records what arrives, so the tests can check order,
 * values and reference counts. Removed entries stay in the list as free places, which affects
 * later adds.
 */
#include "kivApplicationObject.h"
#include "kivNotificationList.h"

#include <gtest/gtest.h>
#include <vector>

namespace
{
struct Heard
{
    unsigned long code;
    kivApplicationObject* sender;
    unsigned long value;
};

class Receiver : public kivApplicationObject
{
public:
    void OnNotification(unsigned long code, kivApplicationObject* sender, unsigned long value) override
    {
        heard.push_back({code, sender, value});
        // Acquire returns the raised count, so one less is the count as it was during the call;
        // Release then undoes the probe. The number means something only for a receiver that is
        // counted.
        countDuringCall = Acquire() - 1;
        Release();
    }
    std::vector<Heard> heard;
    int countDuringCall = 0;
};

const unsigned long kChanged = kivCode("chng");
const unsigned long kClosed = kivCode("clos");
}

TEST(kivNotificationList, AddReplacesDataOfTheSameSubscription)
{
    kivApplicationObject sender;
    Receiver receiver;
    sender.NotificationAdd(kChanged, &receiver, 1);
    // Same code and same receiver: the stored value changes from 1 to 2 and no second entry
    // appears, so one Send gives one call.
    sender.NotificationAdd(kChanged, &receiver, 2);
    sender.GetNotificationList()->Send(kChanged);
    ASSERT_EQ(receiver.heard.size(), 1u);
    EXPECT_EQ(receiver.heard[0].value, 2u);
    EXPECT_EQ(receiver.heard[0].sender, &sender);
    // A value passed to Send takes the place of the stored one for this call.
    sender.GetNotificationList()->Send(kChanged, 77);
    EXPECT_EQ(receiver.heard.back().value, 77u);
}

TEST(kivNotificationList, RemovedEntriesAreReusedInOrder)
{
    kivApplicationObject sender;
    Receiver a;
    Receiver b;
    sender.NotificationAdd(kChanged, &a, 1);
    sender.NotificationAdd(kChanged, &b, 2);
    sender.NotificationAdd(kClosed, &a, 3);
    sender.NotificationRemove(kChanged, &b);
    sender.GetNotificationList()->Send(kChanged);
    EXPECT_EQ(a.heard.size(), 1u);
    EXPECT_TRUE(b.heard.empty());
    sender.NotificationRemove(kChanged, nullptr);     // every receiver of the code
    ASSERT_NE(sender.GetNotificationList(), nullptr); // freed entries keep the list
    sender.GetNotificationList()->Send(kChanged);
    EXPECT_EQ(a.heard.size(), 1u);

    // A later Add fills the first free entry: b now comes before a's kClosed entry.
    sender.NotificationAdd(kClosed, &b, 4);
    sender.GetNotificationList()->Send(kClosed);
    ASSERT_EQ(b.heard.size(), 1u);
    EXPECT_EQ(b.heard[0].value, 4u);
    EXPECT_EQ(a.heard.back().value, 3u);
}

TEST(kivNotificationList, SendHoldsAReferenceAroundEachCall)
{
    kivApplicationObject sender;
    Receiver receiver;
    // Starts the count at one. Send raises it to 2 for the call and lowers it again, so the
    // Acquire below also gives 2. The last reference is never released, since the object lives on
    // the stack.
    receiver.Dynamic();
    sender.NotificationAdd(kChanged, &receiver, 1);
    sender.GetNotificationList()->Send(kChanged, 5);
    ASSERT_EQ(receiver.heard.size(), 1u);
    EXPECT_EQ(receiver.countDuringCall, 2); // the caller's reference plus the send's
    EXPECT_EQ(receiver.Acquire(), 2);       // released again afterwards
    receiver.Release();
}

TEST(kivNotificationList, FreeEntryBeforeAnExistingOneGivesTwoSubscriptions)
{
    kivApplicationObject sender;
    kivNotificationList list;
    list.SetSender(&sender);
    Receiver twice;
    list.Add(kClosed, &twice, 1);
    list.Add(kChanged, &twice, 2);
    // Leaves a free place in front of the kChanged entry. The next Add takes that place without
    // noticing the same subscription behind it, so the receiver is called twice, first with 3 and
    // then with 2.
    list.Remove(kClosed, nullptr);
    list.Add(kChanged, &twice, 3); // fills the free first entry
    list.Send(kChanged);
    ASSERT_EQ(twice.heard.size(), 2u);
    EXPECT_EQ(twice.heard[0].value, 3u);
    EXPECT_EQ(twice.heard[1].value, 2u);
    list.Send(kivCode("none"), 0);
    EXPECT_EQ(twice.heard.size(), 2u);
}

TEST(kivNotificationList, ReceiverAddedDuringSendIsReachedInTheSameSend)
{
    kivApplicationObject sender;
    Receiver first;
    Receiver added;
    struct Adder : Receiver
    {
        Receiver* other = nullptr;
        void OnNotification(unsigned long code, kivApplicationObject* from, unsigned long value) override
        {
            Receiver::OnNotification(code, from, value);
            // The new entry lands behind the one being called, and the running Send still reaches
            // it. The added receiver does not subscribe others, so the walk comes to an end.
            from->NotificationAdd(code, other, 8);
        }
    } adder;
    adder.other = &added;
    sender.NotificationAdd(kChanged, &first, 1);
    sender.NotificationAdd(kChanged, &adder, 2);
    sender.GetNotificationList()->Send(kChanged);
    ASSERT_EQ(added.heard.size(), 1u);
    EXPECT_EQ(added.heard[0].value, 8u);
}

TEST(kivNotificationList, NullReceiverIsIgnoredAndAnEmptyListIsFreed)
{
    kivApplicationObject sender;
    // Creates the list but stores no entry. Removing from a list without entries then frees it, so
    // a list pointer fetched earlier must not be used after NotificationRemove.
    sender.NotificationAdd(kChanged, nullptr, 1);
    ASSERT_NE(sender.GetNotificationList(), nullptr);
    sender.GetNotificationList()->Send(kChanged); // nothing to call
    sender.NotificationRemove(kChanged, nullptr);
    EXPECT_EQ(sender.GetNotificationList(), nullptr);
}
