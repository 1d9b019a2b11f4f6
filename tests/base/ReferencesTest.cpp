/*
 * Covers Ref, WeakRef and Delegate: casts along a class tree, use after destruction, and who keeps
 * an object alive. Objects write to a string when they speak and when they are freed, so the order
 * of calls and the moment of release can be read from it.
 */
#include <gtest/gtest.h>

#include "base/Delegate.h"
#include "base/Ref.h"

namespace {

struct Speaker : Object {
    explicit Speaker(std::string& heard, char letter = 'a') : heard(heard), letter(letter) {}
    // The '~' tells being freed apart from being marked destroyed, which writes nothing.
    ~Speaker() override { heard += '~'; }

    void Speak() { heard += letter; }
    using Object::MarkDestroyed;

    std::string& heard;
    char letter;
};

// The tree has a final class, a class with a derived one, and that derived one, so that a cast is
// tried up, down and sideways.
struct Shape : Object {};
struct Square final : Shape {};
struct Polygon : Shape {};
struct Triangle : Polygon {
    using Object::MarkDestroyed;
};

}  // namespace

TEST(Ref, AsFindsAnObjectAsItsOwnTypeOrAnyOfItsBasesAndNothingElse) {
    const Ref<Shape> square = New<Square>(), polygon = New<Polygon>(), triangle = New<Triangle>();
    EXPECT_EQ(square.As<Square>(), square);
    EXPECT_EQ(polygon.As<Square>(), nullptr);
    EXPECT_EQ(triangle.As<Square>(), nullptr);
    EXPECT_EQ(polygon.As<Polygon>(), polygon);
    EXPECT_EQ(triangle.As<Polygon>(), triangle);
    EXPECT_EQ(polygon.As<Triangle>(), nullptr);
    EXPECT_EQ(square.As<Polygon>(), nullptr);
    EXPECT_EQ(square.As<Shape>(), square);
    EXPECT_THROW(polygon.Cast<Square>(), CastError);
    EXPECT_EQ(triangle.Cast<Polygon>(), triangle);

    triangle.Cast<Triangle>()->MarkDestroyed();
    // A destroyed object is not found even as its own type, though triangle still holds it.
    EXPECT_EQ(triangle.As<Triangle>(), nullptr);
}

TEST(Ref, ThrowsWhenEmptyOrDestroyedAndFreesWithTheLastHolder) {
    std::string heard;
    EXPECT_THROW(Ref<Speaker>()->Speak(), NullError);

    Ref<Speaker> speaker = New<Speaker>(heard);
    Ref<Object> other = speaker;
    speaker->MarkDestroyed();
    EXPECT_FALSE(other);
    EXPECT_THROW(speaker->Speak(), NullError);
    speaker = nullptr;
    // Destroyed, but other still holds the memory; the destructor runs when that goes too.
    EXPECT_EQ(heard, "");
    other = nullptr;
    EXPECT_EQ(heard, "~");
}

TEST(WeakRef, ExpiresWhenItsObjectIsRecycledOrFreed) {
    std::string heard;
    Ref<Speaker> speaker = New<Speaker>(heard);
    const WeakRef<Speaker> before = speaker;
    // Cuts off weak references taken before it while the object lives on; those taken afterwards
    // work until it is freed.
    speaker->BumpGeneration();
    const WeakRef<Speaker> after = speaker;
    EXPECT_FALSE(before);
    EXPECT_TRUE(after);
    speaker = nullptr;
    EXPECT_THROW(after->Speak(), NullError);
}

TEST(Delegate, RemovesTheLastEqualListenerAndSkipsDestroyedOnes) {
    std::string heard;
    const Ref<Speaker> a = New<Speaker>(heard, 'a');
    const Ref<Speaker> b = New<Speaker>(heard, 'b');
    Callback<> all;
    for (const Ref<Speaker>& speaker : {a, b, a, b}) all += {speaker, &Speaker::Speak};
    // Takes the third of a, b, a, b. Removing the first a would leave "bab".
    all -= {a, &Speaker::Speak};
    all();
    EXPECT_EQ(std::exchange(heard, ""), "abb");
    b->MarkDestroyed();
    all();
    EXPECT_EQ(heard, "a");
}

TEST(Delegate, FinishesARunDuringWhichItIsCleared) {
    std::string heard;
    // The first listener clears the delegate in mid-run. The speaker, held by the delegate alone,
    // must still be called and is freed afterwards: "a", then "~".
    Callback<> all = [&] { all = nullptr; };
    all += {New<Speaker>(heard), &Speaker::Speak};
    all();
    EXPECT_EQ(heard, "a~");
    EXPECT_FALSE(all);
}
