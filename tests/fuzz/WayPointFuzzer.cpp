#include <stdexcept>

#include "base/Files.h"
#include "fuzz/Fuzzer.h"
#include "tools/OfflineRecord.h"

namespace {

/// A line of "waypoint.txt", and the same bytes as a route's link text: the route's file stays in its folder, and a
/// line written for the points that were read gives those points back.
void Feed(ByteView input) {
    const std::string_view text = AsText(input);
    if (!IsConfined(OfflineRecord::RouteFileName(text)))
        throw std::logic_error("A link text named a file outside its folder");
    const OfflineRecord::MergedRoute read = OfflineRecord::ReadRouteLine(text);
    OfflineRecord::GamePath path;
    path.mapPathList.Add({0, read.points});
    const OfflineRecord::MergedRoute again = OfflineRecord::ReadRouteLine(OfflineRecord::RouteLine("link", path));
    if (again.points.Count() != read.points.Count()) throw std::logic_error("Points were lost on the way back");
    for (int32_t i = 0; i < read.points.Count(); ++i)
        if (again.points[i] != read.points[i]) throw std::logic_error("A point changed on the way back");
}

const Fuzzer kFuzzer("WayPoint", Feed);

}  // namespace
