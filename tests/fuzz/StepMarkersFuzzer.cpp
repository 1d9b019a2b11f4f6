// The input is the description of a task's stage, whose "[stepdesc]" markers start the texts of its steps.

#include <cstdlib>

#include "base/Text.h"
#include "fuzz/Fuzzer.h"
#include "tasks/TaskData.h"
#include "tasks/TaskManager.h"

namespace {

constexpr std::string_view kMarker = "[stepdesc]";

int32_t MarkersIn(std::string_view text) {
    int32_t count = 0;
    for (size_t at = text.find(kMarker); at != std::string_view::npos; at = text.find(kMarker, at + kMarker.size()))
        ++count;
    return count;
}

void Feed(ByteView input) {
    const std::string_view text = AsText(input);
    const TaskDesc desc = TaskManager::ParseRefSubDesc(text);
    // Without a marker the whole text is the main one; with markers, each starts one step.
    const int32_t markers = MarkersIn(text);
    if (markers == 0 && (desc.lstStepsDesc || desc.mainDesc != text)) std::abort();
    if (markers > 0 && (!desc.lstStepsDesc || desc.lstStepsDesc->Count() != markers)) std::abort();
    // Bytes that are no text count as one character each, as the split reads them.
    if (Text::Length(desc.mainDesc) > Text::Length(text)) std::abort();
}

const Fuzzer kFuzzer("StepMarkers", Feed);

}  // namespace
