#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <string_view>

/// One number that `./bench` measures and holds against its limit. Each is measured in a process of its own.
struct Figure {
    Figure(std::string_view name, double limit, double (*measure)());
};

/// How many times longer `subject` takes than `baseline`: the two alternate, and the fastest run of each counts.
double TimeRatio(const std::function<void()>& subject, const std::function<void()>& baseline);

/// The heap allocations that one run of `work` makes on this thread, once it has been warmed by a few runs.
double Allocations(const std::function<void()>& work);
/// Within such work: a piece whose allocations are someone else's.
void Uncounted(const std::function<void()>& piece);
