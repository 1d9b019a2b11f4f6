/*
 * Times a thousand broadcasts on the message bus against direct calls through std::function,
 * counts what such broadcasts allocate, and times a scene frame against a plain loop of virtual
 * calls. Both bus figures call FillBus first, since BroadcastMany reaches the listeners registered
 * there. The frame figure builds its own scene and a clock that it advances by hand.
 */
#include "Figure.h"
#include "core/Messenger.h"
#include "engine/scene/Component.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Time.h"
#include "tasks/TaskEvents.h"

namespace {

constexpr int kListeners = 4;

struct Tally final : Object {
    void Add(int32_t amount) { total += amount; }
    // One BroadcastMany adds 0 + 1 + ... + 999 = 499,500, so 32 bits would overflow after some
    // 4,300 runs.
    int64_t total = 0;
};

void FillBus() {
    constexpr int kOtherEvents = 200;
    for (int other = 0; other < kOtherEvents; ++other) Messenger<>::AddListener(Format("Event{0}", other), [] {});
    for (int listener = 0; listener < kListeners; ++listener)
        Messenger<int32_t>::AddListener(MessengerKeyDefine::Key_OpenSystem, {New<Tally>(), &Tally::Add});
}

constexpr int kBroadcasts = 1000;

void BroadcastMany() {
    for (int32_t round = 0; round < kBroadcasts; ++round)
        Messenger<int32_t>::Broadcast(MessengerKeyDefine::Key_OpenSystem, round);
}

const Figure kBroadcast("bus.broadcast", 3, [] {
    FillBus();
    std::vector<std::function<void(int32_t)>> functions;
    for (int listener = 0; listener < kListeners; ++listener)
        functions.emplace_back([tally = std::make_shared<Tally>()](int32_t amount) { tally->Add(amount); });
    return TimeRatio(BroadcastMany, [&] {
        for (int32_t round = 0; round < kBroadcasts; ++round)
            for (const auto& function : functions) function(round);
    });
});

const Figure kBusAllocations("bus.allocations", 0, [] {
    // Filled outside the counted call, so that registering the listeners adds nothing to the count
    // per broadcast.
    FillBus();
    return Allocations(BroadcastMany) / kBroadcasts;
});

struct Idle final : Component {};

struct Stepping final : Component {
    void OnFrame() override { ++steps; }
    int64_t steps = 0;
};

struct Plain {
    virtual ~Plain() = default;
    virtual void Step() { ++steps; }
    int64_t steps = 0;
};

const Figure kFrame("scene.frame", 3, [] {
    constexpr int kStepping = 10'000;
    // This makes 50,000 idle components beside the 10,000 stepping ones, each on an object of its
    // own. The other side steps 10,000 plain objects and nothing else, so whatever the idle ones
    // cost weighs on the frame alone.
    constexpr int kIdleForEach = 5;
    const Ref<SteppedClock> clock = New<SteppedClock>();
    Time::SetClock(clock);
    std::vector<std::unique_ptr<Plain>> plain(kStepping);
    for (auto& object : plain) object = std::make_unique<Plain>();
    for (int made = 0; made < kStepping; ++made) {
        SceneObject::Create("stepping")->AddComponent<Stepping>();
        for (int idle = 0; idle < kIdleForEach; ++idle) SceneObject::Create("idle")->AddComponent<Idle>();
    }
    const auto frame = [&] {
        clock->Advance(0.02);
        FrameLoop::RunFrame();
    };
    return TimeRatio(frame, [&] {
        for (const auto& object : plain) object->Step();
    });
});

}  // namespace
