/*
 * Builds a navigation mesh from the input and asks it for a path between two fixed points.
 */
#include "engine/navigation/NavigationMesh.h"
#include "fuzz/Fuzzer.h"

static const Fuzzer kFuzzer("Navigation", [](ByteView input) {
    New<NavigationMesh>(input)->FindPath({2, 0, 2}, {20, 0, 20}, Navigation::kAllAreas);
});
