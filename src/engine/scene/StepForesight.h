#pragma once

#include <cstdint>

/// Taken on by a component whose step reads far beyond itself, through pointers that the memory cannot guess. The
/// step list calls it for the components a few turns ahead of the one whose turn it is: depth 0 for the farthest,
/// and one deeper at each turn after, up to `kDepths` - 1 on the turn before. So each depth may follow the pointers
/// that the one before asked for. Foreseeing only asks the memory for lines: it changes nothing, throws nothing, and
/// must hold up against objects that are not yet at hand or already destroyed. A component that does not take it on
/// costs the step one test a turn.
class StepForesight {
public:
    static constexpr int32_t kDepths = 5;

    virtual void ForeseeFrame(int32_t /*depth*/) const {}
    virtual void ForeseeLateFrame(int32_t /*depth*/) const {}

protected:
    StepForesight() = default;
    StepForesight(const StepForesight&) = default;
    StepForesight& operator=(const StepForesight&) = default;
    ~StepForesight() = default;
};
