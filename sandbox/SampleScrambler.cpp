/*
 * Draws the table and then the three constants from one default-seeded generator, so changing the
 * order of the draws changes the values.
 */
#include "sandbox/SampleScrambler.h"

#include <random>

namespace sandbox {

DovEncipher::Settings SampleScrambler() {
    std::mt19937 random;
    DovEncipher::Settings settings;
    for (uint32_t& word : settings.g_uPublicKeys) word = static_cast<uint32_t>(random());
    for (uint32_t* constant : {&settings.keyMask, &settings.keyAddend, &settings.streamAddend})
        *constant = static_cast<uint32_t>(random());
    return settings;
}

}  // namespace sandbox
