#pragma once

#include <string>
#include <vector>

#include "Model.h"

/// The source file that registers `model`. `includes` are spelt as in an include line.
std::string WriteSource(const FolderModel& model, const std::vector<std::string>& includes);
