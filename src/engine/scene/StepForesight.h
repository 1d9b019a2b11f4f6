#pragma once

#include <cstddef>
#include <cstdint>

/// Taken on by a component whose step reads far beyond itself, through pointers that the memory cannot guess. The
/// step list calls it for the components a few turns ahead of the one whose turn it is: depth 0 for the farthest,
/// and one deeper at each turn after, up to `kDepths` - 1 on the turn before. So each depth may follow the pointers
/// that the one before asked for. Foreseeing only asks the memory for lines: it changes nothing, throws nothing, and
/// must hold up against objects that are not yet at hand or already destroyed. A component that does not take it on
/// costs the step one test a turn.
///
/// Where a step's foreseers are few, what their steps read is still in the caches from the frame before, and asking
/// for it again only costs; so a step foresees only while its foreseers together read more than the caches keep.
class StepForesight {
public:
    static constexpr int32_t kDepths = 5;

    virtual void ForeseeFrame(int32_t /*depth*/) const {}
    virtual void ForeseeLateFrame(int32_t /*depth*/) const {}
    /// About how many bytes its frame step, and its late step, read of itself and of what it points to; none where it
    /// foresees nothing.
    virtual size_t FrameFootprint() const { return 0; }
    virtual size_t LateFrameFootprint() const { return 0; }

protected:
    StepForesight() = default;
    StepForesight(const StepForesight&) = default;
    StepForesight& operator=(const StepForesight&) = default;
    ~StepForesight() = default;
};
