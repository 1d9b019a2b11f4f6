/*
 * Compares by straight-line distance, not by component, with the bound included: (3, 4, 0) is
 * within 5 of the origin.
 */
#pragma once

#include <gmock/gmock.h>

#include <glm/gtx/string_cast.hpp>

#include "base/Math.h"

/// `EXPECT_THAT(position, IsNear(Vector3(1, 2, 3), 0.01))`
MATCHER_P2(IsNear, wanted, tolerance, "is near " + glm::to_string(wanted)) {
    *result_listener << "which is " << glm::to_string(arg);
    return static_cast<double>(glm::distance(arg, wanted)) <= tolerance;
}
