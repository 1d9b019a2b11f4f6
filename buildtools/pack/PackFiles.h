#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

/// Changes whenever the file does.
std::string StampOf(const std::filesystem::path& file);

/// Leaves a file that already holds the text untouched.
void WriteIfChanged(const std::filesystem::path& file, std::string_view text);

/// Removes a file beneath `root`, and the folders that this leaves empty.
void RemoveBeneath(const std::filesystem::path& root, const std::string& relative);

/// What an earlier run noted down; an empty object when that is missing or damaged.
nlohmann::json ReadNotes(const std::filesystem::path& file);
