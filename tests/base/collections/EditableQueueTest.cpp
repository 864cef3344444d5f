/*
 * Pins down how EditableQueue reads and removes at the front, appends one item or many, and takes
 * items out by position or by value. Reading from an empty queue or past the end answers a
 * default-made element, while a negative position or a removal out of range throws. Two helpers
 * fill a queue and read it back through Get, so whole contents can be compared without using the
 * queue up.
 */
#include "base/collections/EditableQueue.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace BaseModule::Collections {
namespace {

// Queued by address, because a null pointer tells "no element" apart from a real item, which an
// int of 0 could not.
struct Card {
    int value;
};

std::vector<int> Contents(const EditableQueue<int>& queue) {
    std::vector<int> items;
    for (int i = 0; i < queue.Count(); ++i)
        items.push_back(queue.Get(i));
    return items;
}

EditableQueue<int> QueueOf(std::initializer_list<int> items) {
    EditableQueue<int> queue;
    queue.Enqueue(items);
    return queue;
}

// Pop is a peek here: two calls give the same 4 and the count stays 3. Dequeue is the call that
// removes.
TEST(EditableQueue, PopReadsTheFrontWithoutRemovingIt) {
    EditableQueue<int> queue = QueueOf({4, 5, 6});
    EXPECT_EQ(queue.Pop(), 4);
    EXPECT_EQ(queue.Pop(), 4);
    EXPECT_EQ(queue.Count(), 3);
}

TEST(EditableQueue, DequeueRemovesFromTheFrontInOrder) {
    EditableQueue<int> queue = QueueOf({4, 5, 6});
    EXPECT_EQ(queue.Dequeue(), 4);
    EXPECT_EQ(queue.Dequeue(), 5);
    EXPECT_EQ(Contents(queue), std::vector<int>{6});
}

TEST(EditableQueue, EmptyQueueAnswersNoElement) {
    EditableQueue<const Card*> queue;
    EXPECT_TRUE(queue.IsEmpty());
    EXPECT_EQ(queue.Dequeue(), nullptr);
    EXPECT_EQ(queue.Pop(), nullptr);
    EXPECT_EQ(queue.Get(0), nullptr);
    EXPECT_EQ(queue.Count(), 0);
}

TEST(EditableQueue, GetPastTheEndAnswersNoElementAndNegativeThrows) {
    const Card first{1}, second{2};
    EditableQueue<const Card*> queue;
    queue.Enqueue(&first);
    queue.Enqueue(&second);
    EXPECT_EQ(queue.Get(0), &first);
    EXPECT_EQ(queue.Get(1), &second);
    // Count is 2 here, so this asks for position 2, the first one past the end.
    EXPECT_EQ(queue.Get(queue.Count()), nullptr);
    EXPECT_THROW(queue.Get(-1), std::out_of_range);
}

TEST(EditableQueue, EnqueueManyAppendsInOrder) {
    EditableQueue<std::string> queue;
    queue.Enqueue("a");
    queue.Enqueue(std::vector<std::string>{"b", "c"});
    queue.Enqueue({"d"});
    EXPECT_EQ(queue.Count(), 4);
    EXPECT_EQ(queue.Dequeue(), "a");
    EXPECT_EQ(queue.Dequeue(), "b");
    EXPECT_EQ(queue.Dequeue(), "c");
    EXPECT_EQ(queue.Dequeue(), "d");
    // The fifth call finds the queue empty and gets a default-made string, not an exception.
    EXPECT_EQ(queue.Dequeue(), "");
}

TEST(EditableQueue, RemoveAtTakesOutOnePosition) {
    struct Case {
        int position;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {0, {2, 3}},
        {1, {1, 3}},
        {2, {1, 2}},
    };
    for (const Case& c : cases) {
        // Each position needs a fresh queue, since a removal changes the one it is tried on.
        EditableQueue<int> queue = QueueOf({1, 2, 3});
        queue.RemoveAt(c.position);
        EXPECT_EQ(Contents(queue), c.expected) << "position " << c.position;
    }
}

TEST(EditableQueue, RemoveAtOutOfRangeThrowsAndKeepsItems) {
    // With three items the valid positions are 0 to 2, so -1 and 3 lie just outside either end.
    for (int position : {-1, 3, 4}) {
        EditableQueue<int> queue = QueueOf({1, 2, 3});
        EXPECT_THROW(queue.RemoveAt(position), std::out_of_range) << "position " << position;
        EXPECT_EQ(Contents(queue), (std::vector<int>{1, 2, 3}));
    }
}

TEST(EditableQueue, RemoveTakesOnlyTheOccurrenceNearestTheFront) {
    struct Case {
        int item;
        std::vector<int> expected;
    };
    // 7 stands at positions 0 and 2; taking out position 0 leaves 8, 7, 9.
    const Case cases[] = {
        {7, {8, 7, 9}}, {9, {7, 8, 7}}, {5, {7, 8, 7, 9}},  // absent: no effect
    };
    for (const Case& c : cases) {
        EditableQueue<int> queue = QueueOf({7, 8, 7, 9});
        queue.Remove(c.item);
        EXPECT_EQ(Contents(queue), c.expected) << "item " << c.item;
    }
}

TEST(EditableQueue, ContainsAndClear) {
    EditableQueue<int> queue = QueueOf({1, 2});
    EXPECT_TRUE(queue.Contains(2));
    EXPECT_FALSE(queue.Contains(3));
    queue.Clear();
    EXPECT_TRUE(queue.IsEmpty());
    EXPECT_FALSE(queue.Contains(2));
}

}  // namespace
}  // namespace BaseModule::Collections
