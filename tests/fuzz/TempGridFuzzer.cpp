// The input is a temporary grid file, read both as a plain one and as one with door names.

#include <stdexcept>

#include "base/Errors.h"
#include "fuzz/Fuzzer.h"
#include "tools/grid/GridGraph.h"

namespace {

void Feed(ByteView input) {
    for (const bool withNames : {false, true}) {
        GridGraph graph;
        try {
            if (withNames)
                graph.ImportTempDoorFile(input, false);
            else
                graph.ImportTempFile(input, false);
        } catch (const FormatError&) {
            continue;
        }
        // What was accepted describes the grid whole, so every export can walk it.
        graph.ObstacleBytes();
        graph.DoorText();
        graph.ErodeWalkableArea();
        if (graph.TempFileBytes(withNames).size() > input.size())
            throw std::logic_error("The grid grew in a round trip");
    }
}

const Fuzzer kFuzzer("TempGrid", Feed);

}  // namespace
