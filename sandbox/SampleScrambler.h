#pragma once

#include "net/socket/DovEncipher.h"

namespace sandbox {

/// A table and constants of our own, the same in every run. A real server has others.
DovEncipher::Settings SampleScrambler();

}  // namespace sandbox
