/*
 * Checks how a movie component ends when nothing can be played: a refused name never gets a
 * screen, a failed movie loses the one it had, and both report the end once.
 */
#include "engine/scene/SceneObject.h"
#include "support/game/WindowTest.h"
#include "tasks/windows/PlayCG.h"

namespace {

class PlayCGTest : public WindowTest {
protected:
    // Static because the callback is a static function without access to the fixture; Play resets
    // it for each movie.
    static inline int32_t over = 0;
    static void CountOver() { ++over; }

    Ref<PlayCG> Play(const std::string& name) {
        over = 0;
        const Ref<PlayCG> movie = SceneObject::Create("Movie")->AddComponent<PlayCG>();
        movie->CGName = name;
        movie->OnVideosOver = &PlayCGTest::CountOver;
        return movie;
    }
};

}  // namespace

TEST_F(PlayCGTest, ANameOutsideTheMovieFolderPlaysNothingAndCallsBack) {
    ExpectError("is not inside the movie folder");
    // A climb out of the folder, an absolute path, a scheme without slashes and a full address.
    for (const std::string name : {"../../secret", "/etc/passwd", "file:intro", "http://example.invalid/a"}) {
        const Ref<PlayCG> movie = Play(name);
        RunFrames(1);
        EXPECT_FALSE(movie->Screen()) << name;
        RunSeconds(0.1);
        EXPECT_EQ(over, 1) << name;
    }
}

TEST_F(PlayCGTest, AMovieThatCannotBePlayedEndsAndTakesItsScreenAway) {
    ExpectError("cannot be played");
    const Ref<PlayCG> movie = Play("chapter1/intro");
    RunFrames(1);
    ASSERT_TRUE(movie->Screen()) << "a name in a sub-folder is allowed";
    EXPECT_TRUE(movie->Screen()->IsWithin(windows.Root->Owner()));
    RunSeconds(0.5);
    EXPECT_FALSE(movie->Screen());
    EXPECT_EQ(over, 1);
    // Waits on to catch a second callback.
    RunSeconds(0.5);
    EXPECT_EQ(over, 1) << "once";
}
