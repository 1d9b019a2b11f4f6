#include <fmt/format.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <regex>

#include "Figure.h"
#include "app/FillHooks.h"
#include "base/Immortal.h"
#include "base/Log.h"

namespace {

struct Entry {
    double limit;
    double (*measure)();
};

std::map<std::string, Entry>& Figures() { return Immortal<std::map<std::string, Entry>>(); }

thread_local int64_t tAllocations = 0;

/// Takes the time of each run in place of printing it.
class TimeCollector final : public benchmark::BenchmarkReporter {
public:
    std::map<std::string, double> fastest;

    bool ReportContext(const Context&) override { return true; }
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            double& time = fastest.try_emplace(run.run_name.function_name, run.GetAdjustedRealTime()).first->second;
            time = std::min(time, run.GetAdjustedRealTime());
        }
    }
};

/// The value with three significant digits, or with as many more as it takes for one that is over its limit, or under
/// it, not to read as the limit itself.
std::string Shown(double value, double limit) {
    constexpr int kLeastDigits = 3, kMostDigits = 17;
    const auto shown = [](double number, int digits) { return fmt::format("{:.{}g}", number, digits); };
    int digits = kLeastDigits;
    while (value != limit && digits < kMostDigits && shown(value, digits) == shown(limit, digits)) ++digits;
    return shown(value, digits);
}

bool MeasureInOwnProcess(const std::string& name, const Entry& figure) {
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
        const double value = figure.measure();
        fmt::print("figure {} {} limit {}\n", name, Shown(value, figure.limit), figure.limit);
        std::fflush(stdout);
        _exit(value <= figure.limit ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFSIGNALED(status)) fmt::print("{} could not be measured\n", name);
    return status == 0;
}

constexpr int kRounds = 7;
constexpr double kSecondsPerRun = 0.1;

/// One side of a comparison: its work, and what is set up untimed, once before each round or before every run.
struct Piece {
    const char* name;
    const std::function<void()>* work;
    const std::function<void()>* setUp;
    bool setUpEachRun = false;
};

/// The fastest time of each piece of work, in nanoseconds; the pieces take turns, each set up before its runs.
std::map<std::string, double> FastestTimes(const std::vector<Piece>& pieces) {
    for (const Piece& piece : pieces) {
        if (piece.setUpEachRun) {
            // Pausing the benchmark's own timer costs more than the short runs it would leave out, so each run is
            // timed by hand between its set-up and the next.
            const auto loop = [piece](benchmark::State& state) {
                for (auto _ : state) {
                    (*piece.setUp)();
                    const auto start = std::chrono::steady_clock::now();
                    (*piece.work)();
                    state.SetIterationTime(
                        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
                }
            };
            benchmark::RegisterBenchmark(piece.name, loop)->MinTime(kSecondsPerRun)->UseManualTime();
        } else {
            const auto loop = [piece](benchmark::State& state) {
                if (*piece.setUp) (*piece.setUp)();
                for (auto _ : state) (*piece.work)();
            };
            benchmark::RegisterBenchmark(piece.name, loop)->MinTime(kSecondsPerRun)->UseRealTime();
        }
    }
    TimeCollector times;
    for (int round = 0; round < kRounds; ++round) benchmark::RunSpecifiedBenchmarks(&times, ".");
    benchmark::ClearRegisteredBenchmarks();
    return times.fastest;
}

}  // namespace

void* operator new(size_t size) {
    ++tAllocations;
    if (void* memory = std::malloc(std::max<size_t>(size, 1))) return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept { std::free(memory); }

void operator delete(void* memory, size_t) noexcept { std::free(memory); }

Figure::Figure(std::string_view name, double limit, double (*measure)()) {
    Figures().emplace(name, Entry{limit, measure});
}

double TimeRatio(const std::function<void()>& subject, const std::function<void()>& baseline) {
    return TimeRatio(subject, baseline, nullptr, nullptr);
}

double TimeRatio(const std::function<void()>& subject, const std::function<void()>& baseline,
                 const std::function<void()>& setUpSubject, const std::function<void()>& setUpBaseline) {
    std::map<std::string, double> times =
        FastestTimes({{"subject", &subject, &setUpSubject}, {"baseline", &baseline, &setUpBaseline}});
    fmt::print("  {:.0f} ns against {:.0f} ns\n", times["subject"], times["baseline"]);
    return times["subject"] / times["baseline"];
}

double TimeRatioOfFreshRuns(const std::function<void()>& subject, const std::function<void()>& baseline,
                            const std::function<void()>& prepareSubject, const std::function<void()>& prepareBaseline) {
    std::map<std::string, double> times =
        FastestTimes({{"subject", &subject, &prepareSubject, true}, {"baseline", &baseline, &prepareBaseline, true}});
    fmt::print("  {:.0f} ns against {:.0f} ns\n", times["subject"], times["baseline"]);
    return times["subject"] / times["baseline"];
}

double TimeRatioOfTurns(const std::function<void()>& subject, const std::function<void()>& baseline,
                        const std::function<void()>& prepareSubject, const std::function<void()>& prepareBaseline) {
    // Enough turns that the median stands still, and enough time that a change of load meets many of them.
    constexpr int kLeastTurns = 401;
    constexpr double kLeastSeconds = 2;
    constexpr double kWarmSeconds = 0.2;
    const auto timed = [](const std::function<void()>& work, const std::function<void()>& prepare) {
        if (prepare) prepare();
        const auto start = std::chrono::steady_clock::now();
        work();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    for (const double start = WallSeconds(); WallSeconds() - start < kWarmSeconds;) {
        timed(subject, prepareSubject);
        timed(baseline, prepareBaseline);
    }
    std::vector<double> ratios, subjects, baselines;
    for (const double start = WallSeconds();
         std::ssize(ratios) < kLeastTurns || WallSeconds() - start < kLeastSeconds;) {
        // Whichever runs second in a turn finds what the first left in the caches, so that place goes to each in turn.
        if (ratios.size() % 2 == 0) {
            subjects.push_back(timed(subject, prepareSubject));
            baselines.push_back(timed(baseline, prepareBaseline));
        } else {
            baselines.push_back(timed(baseline, prepareBaseline));
            subjects.push_back(timed(subject, prepareSubject));
        }
        ratios.push_back(subjects.back() / baselines.back());
    }
    fmt::print("  {:.0f} ns against {:.0f} ns, medians of {} turns\n", Median(subjects) * std::nano::den,
               Median(baselines) * std::nano::den, ratios.size());
    return Median(ratios);
}

double Median(std::vector<double> values) {
    std::ranges::nth_element(values, values.begin() + std::ssize(values) / 2);
    return values[values.size() / 2];
}

double FastestSeconds(const std::function<void()>& work) {
    const std::function<void()> noSetUp;
    const double nanoseconds = FastestTimes({{"work", &work, &noSetUp}})["work"];
    fmt::print("  {:.0f} ns\n", nanoseconds);
    return nanoseconds / std::nano::den;
}

namespace {

double Seconds(clockid_t clock) {
    timespec now;
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / std::nano::den;
}

}  // namespace

double ThreadSeconds() { return Seconds(CLOCK_THREAD_CPUTIME_ID); }
double ProcessSeconds() { return Seconds(CLOCK_PROCESS_CPUTIME_ID); }
double WallSeconds() { return Seconds(CLOCK_MONOTONIC); }

void LeaveOutTheRasteriser() {
    // The software driver's own switch: the calls are checked and taken as usual, and nothing is drawn.
    setenv("GALLIUM_NOOP", "true", 1);
    // And it takes them on the caller's thread. Left without its rasteriser, it would put a thread of its own in front
    // of the calls, which records each call to replay it there, and keeps growing the process as it does (a brawl's
    // frame grew it by about 180 KB with that thread, against 40 KB without, each new page a fault). With its
    // rasteriser it has no such thread, so a figure with it would measure a cost that no real frame has.
    setenv("GALLIUM_THREAD", "0", 1);
}

void HoldTheRasteriserToOneThread() {
    // With a thread for each processor, the processor time of one crowded frame moved by a sixth and more with the
    // machine's load, as the rasteriser's threads spin for longer while they wait for each other where processors are
    // free. On one thread it moves by a few per cent.
    setenv("LP_NUM_THREADS", "1", 1);
}

double Allocations(const std::function<void()>& work) {
    constexpr int kRuns = 50;
    for (int run = 0; run < kRuns; ++run) work();
    const int64_t before = tAllocations;
    for (int run = 0; run < kRuns; ++run) work();
    return static_cast<double>(tAllocations - before) / kRuns;
}

void Uncounted(const std::function<void()>& piece) {
    const int64_t before = tAllocations;
    piece();
    tAllocations = before;
}

/// Measures the figures whose names match the argument; fails when none does, or when one is over its limit.
int main(int argumentCount, char** arguments) {
    Log::SetLowestPrintedLevel(LogLevel::Error);
    FillClientHooks();
    const std::regex pattern(argumentCount > 1 ? arguments[1] : "");
    int measured = 0;
    int missed = 0;
    for (const auto& [name, figure] : Figures()) {
        if (!std::regex_search(name, pattern)) continue;
        ++measured;
        missed += !MeasureInOwnProcess(name, figure);
    }
    if (measured == 0) fmt::print("No figure matches.\n");
    return measured == 0 || missed > 0;
}
