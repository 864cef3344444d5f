/*
 * Pins down how FixedSizedQueue holds on to the newest items up to its limit. Trimming happens on
 * Enqueue, so lowering the limit alone discards nothing. Dequeue hands out the oldest item and
 * throws on an empty queue, and a negative limit is refused.
 */
#include "base/collections/FixedSizedQueue.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace BaseModule::Collections {
namespace {

// Empties the queue it is given, so checks on Count or Contains have to come first. Testing Count
// keeps it from the Dequeue that throws.
std::vector<int> Drain(FixedSizedQueue<int>& queue) {
    std::vector<int> items;
    while (queue.Count() > 0)
        items.push_back(queue.Dequeue());
    return items;
}

TEST(FixedSizedQueue, DefaultLimitKeepsNothing) {
    FixedSizedQueue<int> queue;
    EXPECT_EQ(queue.Limit(), 0);
    for (int i = 1; i <= 3; ++i) {
        queue.Enqueue(i);
        EXPECT_EQ(queue.Count(), 0);
        EXPECT_FALSE(queue.Contains(i));
    }
}

TEST(FixedSizedQueue, EnqueueDropsTheOldestBeyondTheLimit) {
    FixedSizedQueue<int> queue(3);
    for (int i = 1; i <= 4; ++i)
        queue.Enqueue(i);
    EXPECT_EQ(queue.Count(), 3);
    EXPECT_FALSE(queue.Contains(1));
    EXPECT_EQ(Drain(queue), (std::vector<int>{2, 3, 4}));
}

TEST(FixedSizedQueue, LoweredLimitTrimsOnlyOnTheNextEnqueue) {
    FixedSizedQueue<int> queue(3);
    for (int i = 1; i <= 4; ++i)
        queue.Enqueue(i);
    queue.SetLimit(1);
    EXPECT_EQ(queue.Limit(), 1);
    EXPECT_EQ(queue.Count(), 3);
    EXPECT_TRUE(queue.Contains(2));
    // The queue holds 2, 3, 4 under a limit of 1. Adding 5 makes four items, so three are dropped
    // in one go.
    queue.Enqueue(5);
    EXPECT_EQ(Drain(queue), std::vector<int>{5});
}

TEST(FixedSizedQueue, DequeueReturnsOldestFirstAndThrowsWhenEmpty) {
    FixedSizedQueue<int> queue(5);
    queue.Enqueue(1);
    queue.Enqueue(2);
    EXPECT_EQ(queue.Dequeue(), 1);
    EXPECT_EQ(queue.Dequeue(), 2);
    try {
        queue.Dequeue();
        // Reached if nothing was thrown; otherwise the catch block checks the exact message.
        ADD_FAILURE() << "an empty queue dequeued";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "Queue empty.");
    }
}

TEST(FixedSizedQueue, NegativeLimitIsRejected) {
    EXPECT_THROW(FixedSizedQueue<int>(-1), std::invalid_argument);
    FixedSizedQueue<int> queue(2);
    EXPECT_THROW(queue.SetLimit(-1), std::invalid_argument);
    // The refused value must not replace the limit of 2 already set.
    EXPECT_EQ(queue.Limit(), 2);
}

TEST(FixedSizedQueue, ClearEmptiesButKeepsTheLimit) {
    FixedSizedQueue<int> queue(2);
    queue.Enqueue(1);
    queue.Enqueue(2);
    queue.Clear();
    EXPECT_EQ(queue.Count(), 0);
    EXPECT_FALSE(queue.Contains(1));
    EXPECT_EQ(queue.Limit(), 2);
    queue.Enqueue(3);
    queue.Enqueue(4);
    queue.Enqueue(5);
    // With the limit still 2, adding 5 pushed out 3.
    EXPECT_EQ(Drain(queue), (std::vector<int>{4, 5}));
}

}  // namespace
}  // namespace BaseModule::Collections
