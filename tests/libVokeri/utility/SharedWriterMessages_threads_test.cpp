#include "ClientMessages.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace
{

// The queues written by more than one thread: the responses, and the commands, which a
// channel search puts from the thread that waited for its reply.
template <typename Queue>
class SharedWriterMessagesThreads : public testing::Test
{
};
using SharedWriterQueues = testing::Types<Vokeri::ResponseMessages, Vokeri::RequestMessages>;
TYPED_TEST_SUITE(SharedWriterMessagesThreads, SharedWriterQueues);

// Several producers at once through the put guard: nothing lost, nothing torn, each
// producer's messages in the order it put them.
TYPED_TEST(SharedWriterMessagesThreads, ProducersTakeTurns)
{
    constexpr int kProducers = 4;
    constexpr int kEach = 45; // all of them fit: the ring keeps 199
    TypeParam responses;
    std::vector<std::thread> producers;
    for (int producer = 0; producer < kProducers; ++producer)
        producers.emplace_back([&responses, producer] {
            for (int i = 0; i < kEach; ++i)
            {
                Vokeri::ClientMessages::tMessage message;
                message.code = producer;
                message.value = i;
                message.extra = producer * 1000 + i;
                responses.Put(message);
            }
        });
    for (std::thread& producer : producers)
        producer.join();

    std::vector<int> next(kProducers, 0);
    Vokeri::ClientMessages::tMessage message;
    int count = 0;
    while (responses.Get(message))
    {
        ASSERT_GE(message.code, 0);
        ASSERT_LT(message.code, kProducers);
        EXPECT_EQ(message.value, next[message.code]);
        EXPECT_EQ(message.extra, message.code * 1000 + message.value);
        next[message.code] = message.value + 1;
        ++count;
    }
    EXPECT_EQ(count, kProducers * kEach);
}

// A reader draining while the producers put: every message read is whole.
TYPED_TEST(SharedWriterMessagesThreads, ReaderRunsBesideTheProducers)
{
    constexpr int kProducers = 3;
    constexpr int kEach = 2000;
    TypeParam responses;
    std::vector<std::thread> producers;
    for (int producer = 0; producer < kProducers; ++producer)
        producers.emplace_back([&responses, producer] {
            for (int i = 0; i < kEach; ++i)
                responses.Put(producer + 1, -(producer + 1));
        });
    int code = 0;
    int value = 0;
    int read = 0;
    for (std::thread& producer : producers)
    {
        while (responses.Get(code, value))
        {
            ASSERT_EQ(value, -code);
            ++read;
        }
        producer.join();
    }
    while (responses.Get(code, value))
    {
        ASSERT_EQ(value, -code);
        ++read;
    }
    EXPECT_GT(read, 0);
    EXPECT_LE(read, kProducers * kEach);
}

}
