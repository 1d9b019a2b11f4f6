// The input is a recording of a player's traffic, indexed and then read to its end as playback reads it. Times may go
// back within a recording, so a time point may end before it starts.

#include <sstream>
#include <stdexcept>

#include "fuzz/Fuzzer.h"
#include "tools/replay/ReplayTool.h"

namespace {

void Feed(ByteView input) {
    if (!ReplayTool::OpenRecording(std::make_unique<std::istringstream>(std::string(AsText(input))))) return;
    int64_t previous = -1;
    for (const RecordTimePoint& point : ReplayTool::RecordTimePointLst) {
        if (point.FilePos <= previous || point.FilePos >= std::ssize(input))
            throw std::logic_error("A time point starts outside the recording, or out of order");
        previous = point.FilePos;
    }
    // Every read takes at least a head, so the reads end.
    const size_t mostRecords = input.size() / RecordData::kHeadSize + 1;
    size_t records = 0;
    while (const Ref<RecordData> record = ReplayTool::GetOneData()) {
        if (record->PacketSize < 0 || record->PacketSize > RecordData::kMaxPacketSize)
            throw std::logic_error("A record's size was taken as it stood");
        if (++records > mostRecords) throw std::logic_error("Reading the recording does not end");
    }
    if (ReplayTool::HasRecording()) throw std::logic_error("The end of the recording left it open");
}

const Fuzzer kFuzzer("ReplayFile", Feed);

}  // namespace
