#include "PackFiles.h"

#include "base/Files.h"
#include "base/Format.h"

namespace fs = std::filesystem;

std::string StampOf(const fs::path& file) {
    return Format("{0}@{1}", fs::file_size(file), fs::last_write_time(file).time_since_epoch().count());
}

void WriteIfChanged(const fs::path& file, std::string_view text) {
    const std::optional<Bytes> present = Files::TryRead(file);
    if (!present || AsText(*present) != text) Files::WriteText(file, text);
}

void RemoveBeneath(const fs::path& root, const std::string& relative) {
    fs::path path = relative;
    while (!path.empty() && Files::Remove(ConfinedPath(root, path.string()))) path = path.parent_path();
}

nlohmann::json ReadNotes(const fs::path& file) {
    const auto notes = nlohmann::json::parse(Files::TryRead(file).value_or(Bytes()), nullptr, false);
    return notes.is_object() ? notes : nlohmann::json::object();
}
