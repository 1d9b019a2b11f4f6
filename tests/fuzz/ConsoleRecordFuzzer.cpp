#include <stdexcept>

#include "fuzz/Fuzzer.h"
#include "tools/DebugEditor.h"

namespace {

/// A console record as the game server would see it, whatever its size word says: its text is bounded by the packet,
/// and written again it reads back alike.
void Feed(ByteView input) {
    const DebugProto record = Protocol::Read<DebugProto>(input);
    if (record.Data.size() + record.GetHeadSize() > input.size())
        throw std::logic_error("A console record's text ran past the record");
    DebugProto again;
    again.Msg(record.Msg());
    if (Protocol::Read<DebugProto>(again.ToBytes()).Msg() != record.Msg())
        throw std::logic_error("A console record did not read back alike");
}

const Fuzzer kFuzzer("ConsoleRecord", Feed);

}  // namespace
