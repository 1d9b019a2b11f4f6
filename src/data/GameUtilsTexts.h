#pragma once

#include <string>

#include "base/DateTime.h"
#include "core/GameUtils.h"

/// The texts of times and durations, in the string table's words.
namespace REFLECTED GameUtils {

/// A duration in its largest unit only.
std::string GetFixedTime(int32_t lastTime);
/// A duration in days, hours and minutes.
std::string GetChineseTime(int64_t seconds);
std::string ShowTimeString(DateTime time);
std::string ShowYMDTimeString(DateTime time);
std::string ShowHMSTimeString(DateTime time);

}  // namespace REFLECTED GameUtils
