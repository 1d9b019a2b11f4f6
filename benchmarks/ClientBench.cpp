// Figures of the whole client, played against the sandbox as a journey plays it.

#include <GLES3/gl3.h>
#include <fmt/format.h>
#include <malloc.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <numeric>

#include "Figure.h"
#include "chat/KeywordsMgr.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Scene.h"
#include "items/PlayerItem.h"
#include "map/audio/AudioObj.h"
#include "map/audio/AudioObjManager.h"
#include "sandbox/features/Bag.h"
#include "sandbox/features/Combat.h"
#include "sandbox/features/Population.h"
#include "sandbox/features/TextFilter.h"
#include "support/game/PlayTest.h"
#include "world/npc/Npc.h"
#include "world/npc/NpcManager.h"

namespace {

/// A journey's fixture outside a test.
class Client : public PlayTest {
protected:
    /// After this long, the bundles that were given back have been unloaded.
    static constexpr double kUnloadingSeconds = 150;

    Client() { servers.game.keepsRecords = servers.gateway.keepsRecords = false; }
    ~Client() override { StopEngine(); }

    /// The processor time that the client takes for one frame; the sandbox's share is left out.
    double TimeFrame(double seconds) {
        servers.Pump();
        const double start = ThreadSeconds();
        engine->Step(seconds);
        return ThreadSeconds() - start;
    }

    /// A figure would mean little if the client had been failing meanwhile.
    void CheckLog() {
        if (const auto errors = log.Take(); !errors.empty()) throw StateError("The client logged: " + errors.front());
        log.Take(LogLevel::Warning);
        log.Take(LogLevel::Info);
    }

private:
    void TestBody() override {}
};

/// The pool of sounds keeps an object for each of the most sounds that were ever heard at once, a number that a fight
/// raises now and then by the chance of its blows; one that waits there has been let go, while a sound that is never
/// let go stays active, and counts.
bool IsWaitingSound(const SceneObject& object) { return !object.Active() && object.GetComponent<AudioObj>(); }

/// Counts the sounds that the pool made while one of its own waited, as a pool that grows without bound does, and which
/// the count of objects passes over: in a frame in which the pool grew, each that waited before the frame and waits
/// still, after the same last sound, was passed over.
class SoundPoolWatch final : public Component {
public:
    int64_t madeWhileOneWaited = 0;

private:
    void OnLateFrame() override {
        std::map<const Object*, uint32_t> waiting;
        int32_t count = 0, passedOver = 0;
        for (const Ref<SceneObject>& object : Owner()->Children()) {
            const Ref<AudioObj> sound = object->GetComponent<AudioObj>();
            if (!sound) continue;
            ++count;
            if (object->Active()) continue;
            waiting.emplace(object.Get(), sound->id);
            const auto before = mWaiting.find(object.Get());
            if (before != mWaiting.end() && before->second == sound->id) ++passedOver;
        }
        madeWhileOneWaited += std::min(passedOver, std::max(count - mCount, 0));
        mCount = count;
        mWaiting = std::move(waiting);
    }

    std::map<const Object*, uint32_t> mWaiting;  // with the id of the last sound that each played
    int32_t mCount = 0;
};

int64_t CountObjects(const List<Ref<SceneObject>>& objects) {
    int64_t count = 0;
    for (const Ref<SceneObject>& object : objects)
        if (!IsWaitingSound(*object)) count += 1 + CountObjects(object->Children());
    return count;
}

int64_t LiveObjects() {
    int64_t count = CountObjects(Scene::Persistent()->Roots());
    for (const Ref<Scene>& scene : Scene::Loaded()) count += CountObjects(scene->Roots());
    // Only the soak watches the pool; the battles count what stands.
    const Ref<SoundPoolWatch> watch = AudioObjManager::Instance().AudioRoot()->GetComponent<SoundPoolWatch>();
    return count + (watch ? watch->madeWhileOneWaited : 0);
}

int64_t LiveHeap() {
    const struct mallinfo2 heap = mallinfo2();
    return static_cast<int64_t>(heap.uordblks + heap.hblkhd);
}

class Soak final : public Client {
public:
    /// What `count` gives after the last round, against after an early one.
    double Growth(int64_t (*count)()) {
        constexpr int32_t kEarlyRound = 10, kLastRound = 50;
        const int64_t early = (PlayUpTo(kEarlyRound), count());
        const int64_t last = (PlayUpTo(kLastRound), count());
        fmt::print("  {} against {}\n", last, early);
        return static_cast<double>(last) / static_cast<double>(early);
    }

private:
    /// After this long the slain boar's successor is there, to be cleared away.
    static constexpr double kRegrowthSeconds = 12;

    void PlayUpTo(int32_t round) {
        for (; mRounds < round; ++mRounds) PlayRound();
        RunSeconds(kUnloadingSeconds);
        CheckLog();
    }

    void PlayRound() {
        EnterWorld();
        AudioObjManager::Instance().AudioRoot()->GetOrAddComponent<SoundPoolWatch>();
        SlayABoar();
        Graphics::DrawFrame();
        TakeTheGate();
        Graphics::DrawFrame();
        // Each round begins where a new role does, in the same world.
        sandbox::Role& role = *session().role;
        LogOut();
        role = {.id = role.id, .account = role.account, .name = role.name};
        RunSeconds(kRegrowthSeconds);
        world().objects.clear();
        std::erase_if(world().entities, [&](const auto& entry) { return entry.first > mLastNative; });
        CheckLog();
    }

    const uint32_t mLastNative = world().entities.rbegin()->first;
    int32_t mRounds = 0;
};

/// The threads of the sandbox's web service, which answers beside the client in its process. They take the name of the
/// thread that makes them.
class SandboxThreads {
public:
    /// The processor time that they have taken.
    double Seconds() const {
        FindThem();
        int64_t nanoseconds = 0;
        for (const std::filesystem::path& statistics : mStatistics) {
            std::ifstream read(statistics);
            int64_t onProcessor = 0;
            read >> onProcessor;
            nanoseconds += onProcessor;
        }
        return static_cast<double>(nanoseconds) / std::nano::den;
    }

private:
    static constexpr std::string_view kName = "sandbox web";

    void FindThem() const {
        if (!mStatistics.empty()) return;
        for (const auto& thread : std::filesystem::directory_iterator("/proc/self/task")) {
            std::string name;
            std::getline(std::ifstream(thread.path() / "comm"), name);
            if (name == kName) mStatistics.push_back(thread.path() / "schedstat");
        }
        if (mStatistics.empty()) throw StateError("The sandbox's web service is not found");
    }

    mutable std::vector<std::filesystem::path> mStatistics;
};

/// The own player in automatic battle, among pairs of monsters that fight each other.
class Brawl final : public Client {
public:
    static constexpr double kFrame = 1.0 / 60;

    /// With `isDrawn`, each measured frame is drawn by the software rasteriser, as a machine without a graphics card
    /// draws it but on one thread, and is not over until the picture is; else by a driver that only takes the calls.
    explicit Brawl(bool isDrawn) : mIsDrawn(isDrawn) {
        isDrawn ? HoldTheRasteriserToOneThread() : LeaveOutTheRasteriser();
    }

    /// The processor time of each frame, of every thread, in seconds and in the order played. The sandbox's share is
    /// left out.
    std::vector<double> FrameTimes() {
        constexpr int32_t kSettlingFrames = 900;
        // A frame drawn for the first time uploads every texture and compiles every shader that it uses, which took
        // about 250 ms once and left a few frames after it slower; a player pays that once, not in every frame.
        constexpr int32_t kWarmingFrames = 10;
        // Drawn frames take the rasteriser's time, so fewer of them are enough.
        const int32_t frames = mIsDrawn ? 120 : 3600;
        EnterWorld();
        // Sturdy enough to fight on through the measured frames, rather than lie under the notice of its fall.
        sandbox::Entity& self = world().EntityOf(session());
        self.sync.set_current_life_max(kOwnLife);
        self.sync.set_current_life(kOwnLife);
        for (int32_t pair = 0; pair < kFighters / 2; ++pair) AddPair(pair);
        Tap("自動");
        StopPumping();
        const double web = mWebService.Seconds();
        mLastFrameEnd = ProcessSeconds() - web;
        for (int32_t frame = 0; frame < kSettlingFrames; ++frame)
            TimeFrame(!mIsDrawn || frame >= kSettlingFrames - kWarmingFrames);
        std::vector<double> times(frames);
        std::ranges::generate(times, [&] { return TimeFrame(true); });
        if (NpcManager::Instance().Npcs().Count() <= kFighters) throw StateError("The crowd is not there");
        CheckLog();
        return times;
    }

private:
    static constexpr int32_t kFighters = 200;
    static constexpr int64_t kOwnLife = 100'000'000;
    static constexpr int32_t kPairsPerRow = 10;

    /// Since the last frame ended, of every thread but the sandbox's: the client's workers count while the sandbox
    /// is pumped too. The sandbox answers the web on threads of its own, and does the rest in the pump, on this one.
    double TimeFrame(bool draw) {
        double leftOut = OnThisThread([&] { servers.Pump(); });
        engine->Step(kFrame, draw);
        // Off screen nothing waits for the picture, which the rasteriser would otherwise finish in a later frame.
        if (draw && mIsDrawn) glFinish();
        double web = 0;
        leftOut += OnThisThread([&] { web = mWebService.Seconds(); });
        const double end = ProcessSeconds() - web;
        return end - std::exchange(mLastFrameEnd, end) - leftOut;
    }

    static double OnThisThread(const std::function<void()>& work) {
        const double start = ThreadSeconds();
        work();
        return ThreadSeconds() - start;
    }

    sandbox::Entity& AddFighter(sandbox::Breed breed, Vector2 place) {
        constexpr int64_t kLife = 100000;
        sandbox::Entity fighter = sandbox::MakeEntity(breed, kVillage, place);
        fighter.sync.set_current_life(kLife);
        fighter.sync.set_current_life_max(kLife);
        return world().AddEntity(std::move(fighter));
    }

    /// A frame apart from the last, so that they do not all strike at once.
    void AddPair(int32_t pair) {
        const Vector2 place = Vector2(31, 30) + Vector2(pair % kPairsPerRow, pair / kPairsPerRow) * Vector2(2, 1.5f);
        sandbox::Entity& bandit = AddFighter(sandbox::Breed::Bandit, place);
        sandbox::Entity& boar = AddFighter(sandbox::Breed::Boar, place + Vector2(1, 0));
        sandbox::Hurt(servers.game, boar, bandit.sync.id(), 1);
        RunFrames();
    }

    SandboxThreads mWebService;
    double mLastFrameEnd = 0;
    bool mIsDrawn;
};

/// The own player in automatic battle among the boars of the village, with a bag too full to pick anything up, so
/// that what they drop lies until the server takes it away.
class Battle final : public Client {
public:
    static constexpr double kEarly = 5 * 60, kLate = 60 * 60;

    Battle() {
        EnterWorld();
        sandbox::Entity& self = world().EntityOf(session());
        // Sturdy enough to fight for an hour without potions.
        self.sync.set_current_life_max(kLife);
        self.sync.set_current_life(kLife);
        for (int32_t cell = 0; cell < kBagCells; ++cell) sandbox::GiveItem(session(), sandbox::SampleItems::kSword);
        // Each comes back a while after it has been slain.
        const Vector2 place(own()->GetPosition().x, own()->GetPosition().z);
        for (const Vector2& offset : {Vector2(3, 0), Vector2(-3, 0), Vector2(0, 3), Vector2(0, -3), Vector2(2, 2)})
            world().AddEntity(sandbox::MakeEntity(sandbox::Breed::Boar, session().role->mapId, place + offset));
        RunFrames();
        if (PlayerItem::GetCountFreeBagCell() > 0) throw StateError("The bag is not full");
        Tap("自動");
        StopPumping();
    }

    void PlayUntil(double seconds) {
        for (; mPlayed < seconds; mPlayed += kFrameSeconds) {
            servers.Pump();
            engine->Step(kFrameSeconds);
        }
    }

    /// The processor time of each of `count` frames of play.
    std::vector<double> FrameTimes(int32_t count) {
        std::vector<double> times(static_cast<size_t>(count));
        std::ranges::generate(times, [&] { return TimeFrame(kFrameSeconds); });
        mPlayed += count * kFrameSeconds;
        return times;
    }

    std::string Ground() { return fmt::format("{} drops and {} scene objects", world().objects.size(), LiveObjects()); }

    using Client::CheckLog;

private:
    static constexpr int64_t kLife = 100'000'000;
    static constexpr int32_t kBagCells = ItemDefine::ROOM_MAINBAG_WIDTH * ItemDefine::ROOM_MAINBAG_HEIGHT;

    double mPlayed = 0;
};

/// One end of a pipe between the two battles' processes, which tell each other of a few numbers at a time.
class Line {
public:
    explicit Line(int end) : mEnd(end) {}

    void Tell(std::span<const double> values) const {
        const auto bytes = static_cast<ssize_t>(values.size_bytes());
        if (write(mEnd, values.data(), values.size_bytes()) != bytes) throw StateError("The other battle is gone");
    }
    void Hear(std::span<double> values) const {
        for (size_t done = 0; done < values.size_bytes();) {
            const ssize_t got = read(mEnd, reinterpret_cast<char*>(values.data()) + done, values.size_bytes() - done);
            if (got <= 0) throw StateError("The other battle is gone");
            done += static_cast<size_t>(got);
        }
        if (std::ranges::any_of(values, [](double value) { return std::isnan(value); }))
            throw StateError("The other battle failed");
    }

private:
    int mEnd;
};

/// A frame after a stepped hour of battle, against one in its fifth minute, as medians of a minute's frames. Two
/// battles are played, each in a process of its own: one is stopped in its fifth minute while the other plays on for
/// the hour, and then they take turns of half a second's play. Played one after the other, the two moments would lie
/// some 40 s apart on the wall, and the machine's load moves in that time by more than the battle does; it moves
/// within a second too, so the turns are short. A turn's first frame finds the other's traces in the caches, which
/// the median passes over.
double MeasureBattleGrowth() {
    constexpr int32_t kTurns = 120, kFramesPerTurn = 25;
    // Both play on one processor: two processes on two processors run at speeds of their own, a sixth and more apart
    // here, as other work comes and goes beside each.
    cpu_set_t processor;
    CPU_ZERO(&processor);
    CPU_SET(sched_getcpu(), &processor);
    const auto pin = [&] {
        if (sched_setaffinity(0, sizeof processor, &processor) != 0) throw StateError("The battle cannot be pinned");
    };
    int toEarly[2], fromEarly[2];
    if (pipe(toEarly) != 0 || pipe(fromEarly) != 0) throw StateError("No pipe for the battles");
    std::fflush(nullptr);
    const pid_t earlyBattle = fork();
    if (earlyBattle < 0) throw StateError("No process for the early battle");
    if (earlyBattle == 0) {
        // Each keeps only its own ends, so that one hears when the other is gone.
        close(toEarly[1]);
        close(fromEarly[0]);
        const Line orders(toEarly[0]), replies(fromEarly[1]);
        try {
            Battle battle;
            pin();
            battle.PlayUntil(Battle::kEarly);
            replies.Tell(std::array{0.0});
            for (int32_t turn = 0; turn < kTurns; ++turn) {
                std::array<double, 1> order{};
                orders.Hear(order);
                const std::vector<double> times = battle.FrameTimes(kFramesPerTurn);
                if (turn == kTurns - 1) {
                    battle.CheckLog();
                    fmt::print("  {} in the fifth minute\n", battle.Ground());
                    std::fflush(nullptr);
                }
                replies.Tell(times);
            }
        } catch (const std::exception& error) {
            fmt::print(stderr, "The early battle: {}\n", error.what());
            std::fflush(nullptr);
            replies.Tell(std::array{std::numeric_limits<double>::quiet_NaN()});
            _exit(1);
        }
        _exit(0);
    }
    close(toEarly[0]);
    close(fromEarly[1]);
    const Line orders(toEarly[1]), replies(fromEarly[0]);
    // Not while the other plays, which would slow both.
    std::array<double, 1> ready{};
    replies.Hear(ready);
    Battle battle;
    pin();
    battle.PlayUntil(Battle::kLate);
    std::vector<double> early, late;
    const auto playLate = [&] { std::ranges::copy(battle.FrameTimes(kFramesPerTurn), std::back_inserter(late)); };
    for (int32_t turn = 0; turn < kTurns; ++turn) {
        // Each goes first in every other turn, so that neither always follows the other.
        if (turn % 2 != 0) playLate();
        orders.Tell(std::array{0.0});
        early.resize(early.size() + kFramesPerTurn);
        replies.Hear(std::span(early).last(kFramesPerTurn));
        if (turn % 2 == 0) playLate();
    }
    battle.CheckLog();
    int status = -1;
    if (waitpid(earlyBattle, &status, 0) < 0 || status != 0) throw StateError("The early battle failed");
    const double lateFrame = Median(late), earlyFrame = Median(early);
    fmt::print("  {:.3f} ms against {:.3f} ms, with {}\n", lateFrame * 1000, earlyFrame * 1000, battle.Ground());
    return lateFrame / earlyFrame;
}

/// The own player standing among villagers and monsters, which the server keeps reporting.
class Market final : public Client {
public:
    double AllocationsPerFrame() {
        // All runs, those that warm up included, fit between two checks of the keyword list.
        constexpr int32_t kEntities = 100, kPerRow = 10, kFramesPerRun = 25;
        while (!world().entities.empty()) world().RemoveEntity(world().entities.begin()->first);
        for (int32_t index = 0; index < kEntities; ++index) {
            const auto breed = index % 2 == 0 ? sandbox::Breed::Elder : sandbox::Breed::Bandit;
            const Vector2 place = Vector2(35.5f, 30.5f) + Vector2(index % kPerRow, index / kPerRow);
            world().AddEntity(sandbox::MakeEntity(breed, kVillage, place));
        }
        EnterWorld();
        RunSeconds(kUnloadingSeconds);
        AwaitKeywordCheck();
        StopPumping();
        const double allocations = Allocations([&] {
            for (int32_t frame = 0; frame < kFramesPerRun; ++frame) {
                Uncounted([&] { servers.Pump(); });
                RunFrames();
            }
        });
        CheckLog();
        return allocations / kFramesPerRun;
    }

private:
    /// The keyword list is checked once a minute, with a request of its own; what that allocates is not a frame's.
    /// The same words are published under a new version and a check is asked for now: the download that follows
    /// shows when the check is over. The polls of the messaging and voice services are always running, so a quiet
    /// moment of the web layer tells nothing.
    void AwaitKeywordCheck() {
        std::vector<std::string> words;
        for (const auto& [first, held] : KeywordsMgr::keywords) words.insert(words.end(), held.begin(), held.end());
        sandbox::PublishKeywords(servers.game, words);
        const std::string version = KeywordsMgr::version;
        KeywordsMgr::StartRequest(
            std::string_view(KeywordsMgr::url).substr(0, KeywordsMgr::url.size() - KeywordsMgr::kListPath.size()));
        if (!RunUntil([&] { return KeywordsMgr::version != version; }))
            throw StateError("The keyword list is not checked");
    }
};

/// Against the time of a frame at the rate that a machine which draws with its processor is given.
double MeasureCrowd() {
    constexpr double kDrawnFrameSeconds = 1.0 / 30;
    const std::vector<double> times = Brawl(true).FrameTimes();
    const double mean = std::reduce(times.begin(), times.end()) / static_cast<double>(times.size());
    fmt::print("  {:.1f} processor ms a frame, drawing included, against {:.1f} ms\n", mean * 1000,
               kDrawnFrameSeconds * 1000);
    return mean / kDrawnFrameSeconds;
}

double Percentile(std::vector<double> values, size_t percent) {
    const auto at = values.begin() + static_cast<ptrdiff_t>(values.size() * percent / 100);
    std::ranges::nth_element(values, at);
    return *at;
}

/// The slowest frames but 1%, each against the median of the two seconds of play about it. Three frames in ten take a
/// logic tick and about twice the time, so that the median stays a plain frame's while a run of slow frames fills less
/// than 0.29 of the window: here 34 frames, more than half a second, which a window of one second would halve. A
/// machine shared with others, which at times runs every frame 4 times slower for 1,400 frames, moves only the median.
double MeasureSpikes() {
    constexpr ptrdiff_t kAbout = 60;
    const std::vector<double> times = Brawl(false).FrameTimes();
    std::vector<double> against(times.size());
    for (ptrdiff_t frame = 0; frame < std::ssize(times); ++frame) {
        const auto first = times.begin() + std::max<ptrdiff_t>(frame - kAbout, 0);
        const auto last = times.begin() + std::min(frame + kAbout + 1, std::ssize(times));
        against[frame] = times[frame] / Median({first, last});
    }
    fmt::print("  {:.3f} ms against {:.3f} ms over the whole run\n", Percentile(times, 99) * 1000,
               Median(times) * 1000);
    return Percentile(against, 99);
}

const Figure kMemory("soak.memory", 1.02, [] { return Soak().Growth(LiveHeap); });
const Figure kBattle("soak.battle", 1.2, MeasureBattleGrowth);
const Figure kObjects("soak.objects", 1, [] { return Soak().Growth(LiveObjects); });
const Figure kAllocations("hud.allocations", 0, [] { return Market().AllocationsPerFrame(); });
const Figure kCrowd("frame.crowd", 1, MeasureCrowd);
const Figure kSpikes("frame.spikes", 3, MeasureSpikes);

}  // namespace
