// The value that the package gives to whatever links it; the two must agree.
#define GTEST_HAS_PTHREAD 1

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Common.h"
