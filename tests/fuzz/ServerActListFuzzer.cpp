#include <algorithm>
#include <stdexcept>

#include "activities/ActivityMgr.h"
#include "fuzz/Fuzzer.h"

namespace {

/// The input is the server's list of running activities as the scripts hand it over: ids separated by commas.
void Feed(ByteView input) {
    const std::string_view text = AsText(input);
    ActivityMgr& activities = ActivityMgr::Instance();
    activities.OnGetServerActList(text);
    const auto pieces = std::count(text.begin(), text.end(), ',') + 1;
    if (activities.ServerActList.Count() > pieces) throw std::logic_error("More activities than pieces of the list");
}

const Fuzzer kFuzzer("ServerActList", Feed);

}  // namespace
