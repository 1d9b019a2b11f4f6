#include "ContentTree.h"

#include "PackFiles.h"
#include "base/Files.h"
#include "base/Log.h"
#include "base/Text.h"
#include "engine/bundle/BuiltIn.h"

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

/// Marks a text that is certainly meant as a reference.
constexpr char kCertain = '@';

/// Never searched for references, whatever they begin with.
constexpr std::string_view kPlainExtensions[] = {".bytes", ".txt", ".tab", ".xml", ".glsl"};

void CollectPaths(const Json& value, std::string_view key, std::set<std::string>& paths) {
    if (value.is_structured()) {
        for (const auto& member : value.items()) CollectPaths(member.value(), member.key(), paths);
    } else if (value.is_string() && Text::Contains(value.get_ref<const std::string&>(), "/")) {
        const std::string text = value;
        paths.insert((key == "template" ? std::string(1, kCertain) : "") + text.substr(0, text.find('#')));
    }
}

/// The texts in a JSON file that could be paths; none for any other file.
std::set<std::string> PathsIn(const ContentFile& file) {
    if (std::ranges::count(kPlainExtensions, Text::ToLower(fs::path(file.path).extension().string())) > 0) return {};
    const std::string content = Files::ReadText(file.source);
    const std::string_view text = Text::TrimStart(content);
    if (!text.starts_with('{') && !text.starts_with("//")) return {};
    std::set<std::string> paths;
    try {
        CollectPaths(Json::parse(content, nullptr, true, true), "", paths);
    } catch (const Json::exception& error) {
        throw FormatError(Format("{0}: {1}", file.source.string(), error.what()));
    }
    return paths;
}

}  // namespace

ContentTree::ContentTree(const std::vector<fs::path>& folders, const PackSettings& settings, Json& notes) {
    for (const fs::path& folder : folders) Scan(folder, settings);
    for (const auto& [key, file] : mFiles) mBundles[file.bundleName].insert(key);
    // The client asks for these by name, whether or not they hold anything.
    for (const PackSettings::Folder& folder : settings.folders)
        if (!folder.bundleName.empty()) mBundles.try_emplace(folder.bundleName);
    CheckBundleNames();
    FindReferences(notes);
    GatherBuiltIn();
}

void ContentTree::Scan(const fs::path& folder, const PackSettings& settings) {
    std::set<std::string> seen;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        std::string path = entry.path().lexically_relative(folder);
        const bool isHidden = path.starts_with('.') || Text::Contains(path, "/.") || path.ends_with('~');
        if (!entry.is_regular_file() || isHidden || path == kSettingsFile || settings.IsIgnored(path)) continue;
        if (path.starts_with(kLooseFolder)) {
            mLooseFiles[path.substr(kLooseFolder.size())] = entry.path();
            continue;
        }
        const Recipe* recipe = RecipeFor(entry.path().extension().string());
        if (recipe) path = WithoutExtension(path) + recipe->resultExtension;
        const std::string key = Text::ToLower(path);
        if (!seen.insert(key).second)
            throw FileError(Format("Two files in {0} would both be {1}", folder.string(), key));
        mFiles[key] = {entry.path(), entry.path().string() + StampOf(entry.path()), path, settings.BundleOf(key),
                       recipe};
    }
}

void ContentTree::CheckBundleNames() const {
    for (const auto& [name, keys] : mBundles) {
        const auto next = mBundles.lower_bound(name + "/");
        if (next != mBundles.end() && next->first.starts_with(name + "/")) {
            throw FileError(Format("The bundle {0} is also the folder of the bundle {1}", name, next->first));
        }
    }
}

void ContentTree::FindReferences(Json& notes) {
    Json kept = Json::object();
    for (auto& [key, file] : mFiles) {
        const bool isKnown = notes.contains(key) && notes[key].value("stamp", "") == file.stamp;
        kept[key] = isKnown ? std::move(notes[key]) : Json{{"stamp", file.stamp}, {"paths", PathsIn(file)}};
        for (const std::string text : kept[key]["paths"]) {
            const std::vector<std::string> meant = FilesMeantBy(text);
            file.references.insert(meant.begin(), meant.end());
            if (meant.empty() && text.starts_with(kCertain))
                Log::Warning("{0}: there is no {1}", file.path, text.substr(1));
        }
    }
    notes = std::move(kept);
}

std::vector<std::string> ContentTree::FilesMeantBy(const std::string& text) const {
    // Components name bundles that they load themselves, when they see fit.
    if (mBundles.contains(text)) return {};
    const std::string path = Text::ToLower(Text::TrimStart(text, {&kCertain, 1}));
    if (mFiles.contains(path)) return {path};
    std::vector<std::string> keys;
    for (auto file = mFiles.lower_bound(path + "."); file != mFiles.end() && file->first.starts_with(path + ".");
         ++file) {
        if (WithoutExtension(file->first) == path) keys.push_back(file->first);
    }
    return keys;
}

/// The built-in resources are used before any other bundle is open, so they take copies of all that they refer to.
void ContentTree::GatherBuiltIn() {
    const auto builtIn = mBundles.find(BuiltIn::kBundleName);
    if (builtIn == mBundles.end()) return;
    std::vector<std::string> waiting(builtIn->second.begin(), builtIn->second.end());
    for (size_t index = 0; index < waiting.size(); ++index) {
        for (const std::string& key : mFiles.at(waiting[index]).references) {
            if (builtIn->second.insert(key).second) waiting.push_back(key);
        }
    }
}

std::vector<std::string> ContentTree::DependenciesOf(const std::string& bundleName) const {
    std::vector<std::string> trail;
    std::vector<std::string> found;
    Visit(bundleName, trail, found);
    found.pop_back();
    return found;
}

void ContentTree::Visit(const std::string& bundleName, std::vector<std::string>& trail,
                        std::vector<std::string>& found) const {
    if (std::ranges::count(found, bundleName) > 0) return;
    const bool isCycle = std::ranges::count(trail, bundleName) > 0;
    trail.push_back(bundleName);
    if (isCycle) throw FormatError("Bundles need each other: " + Text::Join(trail, " > "));
    for (const std::string& key : mBundles.at(bundleName)) {
        for (const std::string& reference : mFiles.at(key).references) {
            const std::string& needed = mFiles.at(reference).bundleName;
            if (needed != bundleName && needed != BuiltIn::kBundleName) Visit(needed, trail, found);
        }
    }
    trail.pop_back();
    found.push_back(bundleName);
}
