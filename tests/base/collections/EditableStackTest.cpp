/*
 * Pins down how EditableStack pushes and pops at the top while its items stay readable and
 * removable at any depth. Positions count from the bottom, so position 0 is the oldest item and
 * the top is at Count() - 1. Reading from an empty stack or above the top answers no element,
 * while a negative position or a removal out of range throws.
 */
#include "base/collections/EditableStack.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace BaseModule::Collections {
namespace {

// Held by address, so that "no element" can be seen as a null pointer.
struct Card {
    int value;
};

// Pushes from left to right, so the last number in the list ends up on top.
EditableStack<int> StackOf(std::initializer_list<int> items) {
    EditableStack<int> stack;
    for (int item : items)
        stack.Push(item);
    return stack;
}

TEST(EditableStack, PushedItemsStayVisibleBottomFirst) {
    EditableStack<int> stack = StackOf({1, 2, 3});
    EXPECT_EQ(stack.Items(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(stack.Count(), 3);
    EXPECT_FALSE(stack.IsEmpty());
}

TEST(EditableStack, GetCountsFromTheBottomAndPeekIsTheTop) {
    EditableStack<int> stack = StackOf({1, 2, 3});
    EXPECT_EQ(stack.Get(0), 1);
    EXPECT_EQ(stack.Get(1), 2);
    EXPECT_EQ(stack.Peek(), 3);
    // Three items put the top at position 2, where Get finds 3.
    EXPECT_EQ(stack.Peek(), stack.Get(stack.Count() - 1));
    EXPECT_EQ(stack.Count(), 3);
}

// Unlike the Pop of EditableQueue, this one takes the item off.
TEST(EditableStack, PopRemovesFromTheTop) {
    EditableStack<int> stack = StackOf({1, 2, 3});
    EXPECT_EQ(stack.Pop(), 3);
    EXPECT_EQ(stack.Pop(), 2);
    EXPECT_EQ(stack.Items(), std::vector<int>{1});
}

TEST(EditableStack, EmptyStackAnswersNoElement) {
    EditableStack<const Card*> stack;
    EXPECT_TRUE(stack.IsEmpty());
    EXPECT_EQ(stack.Pop(), nullptr);
    EXPECT_EQ(stack.Peek(), nullptr);
    EXPECT_EQ(stack.Get(0), nullptr);
    EXPECT_EQ(stack.Count(), 0);
}

TEST(EditableStack, GetPastTheTopAnswersNoElementAndNegativeThrows) {
    const Card card{1};
    EditableStack<const Card*> stack;
    stack.Push(&card);
    EXPECT_EQ(stack.Get(0), &card);
    // With one card, Count() is 1, and position 1 is the first one above the top.
    EXPECT_EQ(stack.Get(stack.Count()), nullptr);
    EXPECT_THROW(stack.Get(-1), std::out_of_range);
}

TEST(EditableStack, RemoveAtCountsFromTheBottom) {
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
        EditableStack<int> stack = StackOf({1, 2, 3});
        stack.RemoveAt(c.position);
        EXPECT_EQ(stack.Items(), c.expected) << "position " << c.position;
    }
}

TEST(EditableStack, RemoveAtOutOfRangeThrowsAndKeepsItems) {
    // Positions 0 to 2 exist, so these values try both ends and one further out.
    for (int position : {-1, 3, 4}) {
        EditableStack<int> stack = StackOf({1, 2, 3});
        EXPECT_THROW(stack.RemoveAt(position), std::out_of_range) << "position " << position;
        EXPECT_EQ(stack.Items(), (std::vector<int>{1, 2, 3}));
    }
}

TEST(EditableStack, RemoveTakesOnlyTheOccurrenceNearestTheBottom) {
    struct Case {
        int item;
        std::vector<int> expected;
    };
    // The search runs from the bottom, not the top: of the 7s at positions 0 and 2, the one at 0
    // goes, leaving 8, 7, 9.
    const Case cases[] = {
        {7, {8, 7, 9}}, {9, {7, 8, 7}}, {5, {7, 8, 7, 9}},  // absent: no effect
    };
    for (const Case& c : cases) {
        EditableStack<int> stack = StackOf({7, 8, 7, 9});
        stack.Remove(c.item);
        EXPECT_EQ(stack.Items(), c.expected) << "item " << c.item;
    }
}

TEST(EditableStack, ContainsFindsAnyPosition) {
    EditableStack<int> stack = StackOf({1, 2, 3});
    EXPECT_TRUE(stack.Contains(1));
    EXPECT_TRUE(stack.Contains(3));
    EXPECT_FALSE(stack.Contains(4));
}

}  // namespace
}  // namespace BaseModule::Collections
