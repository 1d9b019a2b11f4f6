#include "core/managers/GameManagers.h"

#include "support/engine/SceneTest.h"

namespace {

struct Counter final : Manager<Counter> {
    bool InitMgr() override { return !broken && (started = true); }
    void LogicUpdate() override {
        if (broken) throw StateError("broken");
        ++ticks;
    }

    bool broken = false;
    bool started = false;
    int ticks = 0;
};

class Managers : public SceneTest {
protected:
    Ref<Counter> first = New<Counter>();
    Ref<Counter> second = New<Counter>();
    Ref<GameManagers> managers = New<GameManagers>(List<Ref<ManagerBasic>>{first, second});
};

}  // namespace

TEST_F(Managers, CatchUpTickByTickUnlessFarBehind) {
    RunFrames(400, 0.25);
    managers->Update();
    EXPECT_EQ(first->ticks, 1800);
    RunFrames(401, 0.25);
    managers->Update();
    EXPECT_EQ(first->ticks, 1801);
    EXPECT_EQ(GameManagers::gameFrameCount, 3604u);
}

TEST_F(Managers, AFailedTickIsRunAgainFromTheFirstManager) {
    RunFrames(3);
    second->broken = true;
    EXPECT_THROW(managers->Update(), StateError);
    second->broken = false;
    managers->Update();
    EXPECT_EQ(std::pair(first->ticks, second->ticks), std::pair(2, 1));
}

TEST_F(Managers, StartUpStopsAtTheFirstFailure) {
    first->broken = true;
    EXPECT_FALSE(managers->Init());
    EXPECT_FALSE(second->started);
    EXPECT_THAT(log.Take(), testing::ElementsAre("Counter Init Failed!!"));
}
