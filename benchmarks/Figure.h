#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <string_view>
#include <vector>

/// One number that `./bench` measures and holds against its limit. Each is measured in a process of its own.
struct Figure {
    Figure(std::string_view name, double limit, double (*measure)());
};

/// How many times longer `subject` takes than `baseline`: the two alternate, and the fastest run of each counts.
double TimeRatio(const std::function<void()>& subject, const std::function<void()>& baseline);
/// The same, where each side is first set up, untimed, once before each round of its runs: the runs of a round all
/// start from what the one before left.
double TimeRatio(const std::function<void()>& subject, const std::function<void()>& baseline,
                 const std::function<void()>& setUpSubject, const std::function<void()>& setUpBaseline);
/// The same, where each side is prepared afresh, untimed, before every single run, for work that changes what it
/// works on (a tidy that leaves the bag tidy, a sort that leaves the numbers sorted).
double TimeRatioOfFreshRuns(const std::function<void()>& subject, const std::function<void()>& baseline,
                            const std::function<void()>& prepareSubject, const std::function<void()>& prepareBaseline);
/// The same, for short work on a machine whose speed moves from moment to moment, as a core does that other work comes
/// to share: the fastest of long rounds may then find one side in a fast moment and the other in none. The two
/// alternate in many short turns, one run of each in an order that swaps every turn, each prepared untimed before its
/// run where a preparation is given, and the median of the turns' ratios counts, so that whatever slows a moment slows
/// both runs of a turn.
double TimeRatioOfTurns(const std::function<void()>& subject, const std::function<void()>& baseline,
                        const std::function<void()>& prepareSubject = {},
                        const std::function<void()>& prepareBaseline = {});
/// The seconds that one run of `work` takes, in the fastest of several.
double FastestSeconds(const std::function<void()>& work);

double Median(std::vector<double> values);

/// Processor seconds of the calling thread.
double ThreadSeconds();
/// Processor seconds of every thread: the workers' and the graphics driver's too.
double ProcessSeconds();
double WallSeconds();

/// Has the graphics driver take every call on the calling thread and draw nothing, so that a figure sees what the
/// engine spends on a frame and not what a software rasteriser does. Call it before the engine starts.
void LeaveOutTheRasteriser();

/// Has the software rasteriser draw on one thread of its own, so that a figure counts the work that the engine asks of
/// it and not how long its threads wait for each other, which moves with the machine's load. Call it before the engine
/// starts.
void HoldTheRasteriserToOneThread();

/// The heap allocations that one run of `work` makes on this thread, once it has been warmed by a few runs.
double Allocations(const std::function<void()>& work);
/// Within such work: a piece whose allocations are someone else's.
void Uncounted(const std::function<void()>& piece);
