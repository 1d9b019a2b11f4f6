/*
 * Pops values of mixed kinds from a stream holding the input until nothing is left.
 */
#include "assets/library/Stream.h"
#include "fuzz/Fuzzer.h"

// The first byte of each value chooses how it is read.
static const Fuzzer kFuzzer("Stream", [](ByteView input) {
    ZebPack::Stream stream;
    stream.PushArray(input, false);
    // Each pass takes at least the choosing byte, so the loop ends.
    while (stream.count() > 0) {
        switch (stream.PopUInt8() % 6) {
            case 0: stream.PopInt64(); break;
            case 1: stream.PopFloat(); break;
            case 2: stream.PopString(); break;
            // The length comes from the input too, so it may exceed what remains.
            case 3: stream.PopString(stream.PopUInt16()); break;
            case 4: stream.PopArray(stream.PopInt32()); break;
            default: stream.PopStream();
        }
    }
});
