/*
 * Keeps a served folder of compact bundles in step with records of each bundle's MD5, size and
 * version, which a notes file carries from one run to the next. The constructor loads the records,
 * Publish and Withdraw change them together with the files, and WriteLists turns them into
 * containers, lists and new notes, so it has to come last. Some paths contain the recorded
 * version, so a record is brought up to date before its path is asked for.
 */
#include "ServerFolder.h"

#include "PackFiles.h"
#include "base/Digest.h"
#include "base/Files.h"
#include "base/Numbers.h"

using Json = nlohmann::json;

namespace {

constexpr const char* kTitle = "quorin";
constexpr const char* kNotesFile = ".releases.json";
/// No player reaches it, so the members of a container come singly only when one is needed before the container.
constexpr int32_t kOnDemandLevel = 999;

template <class Length>
void AppendWithLength(std::string& out, std::string_view bytes) {
    // The length counts the bytes after it, in the byte order of the packing machine: a 5-byte
    // name with int16_t becomes two bytes holding 5, then the name.
    const auto length = CheckedCast<Length>(bytes.size());
    out.append(reinterpret_cast<const char*>(&length), sizeof length).append(bytes);
}

}  // namespace

ServerFolder::ServerFolder(std::filesystem::path root, PackSettings settings)
    : mRoot(std::move(root)), mSettings(std::move(settings)) {
    Json notes = ReadNotes(mRoot / kNotesFile);
    // A missing key becomes null here and has no items, so the map starts empty. The column order
    // has to match WriteLists.
    for (const auto& [name, row] : notes["bundles"].items()) mBundles[name] = {row.at(0), row.at(1), row.at(2)};
    for (const auto& [name, row] : notes["containers"].items()) mContainers[name] = {row.at(0), row.at(1), row.at(2)};
}

std::string ServerFolder::PathOf(const std::string& bundleName) const {
    // Patches all lie under the current version; the others stay under their own.
    if (mSettings.IsInstalled(bundleName)) return Format("patch/{0}/{1}", mSettings.version, bundleName);
    const char* kind = mSettings.SubPackageOf(bundleName) ? "subpackage" : "aabinfo";
    // Throws for a bundle without a record, so callers make or check the record first.
    return Format("{0}/{1}/{2}", kind, mBundles.at(bundleName).version, bundleName);
}

bool ServerFolder::Holds(const std::string& bundleName) const {
    // The record is checked first because PathOf may need it. After a version change an installed
    // bundle is sought in the new patch folder, so it has to be published again.
    return mBundles.contains(bundleName) && Files::Exists(mRoot / PathOf(bundleName));
}

const ServerFolder::Release& ServerFolder::Record(Release& release, std::string_view bytes) const {
    const std::string md5 = Digest::Md5Hex(AsBytes(bytes));
    // Equal bytes keep their version: recorded at 5 and packed again at 7, a bundle stays at 5. If
    // the settings go back to 4, it becomes 4, so no record is ahead of the current version.
    if (md5 != release.md5 || release.version > mSettings.version) release = {md5, bytes.size(), mSettings.version};
    return release;
}

void ServerFolder::Publish(const std::string& bundleName, std::span<const BundleItem> items) {
    const std::string bytes = BundleFile::Encode(bundleName, items, BundleEncoding::Compact);
    Record(mBundles[bundleName], bytes);
    WriteIfChanged(ConfinedPath(mRoot, PathOf(bundleName)), bytes);
    if (const std::optional<size_t> pack = mSettings.AssetPackOf(bundleName)) {
        WriteIfChanged(ConfinedPath(mRoot / "store" / mSettings.assetPacks[*pack].name, bundleName), bytes);
    }
}

void ServerFolder::Withdraw(const std::string& bundleName) {
    // The path is worked out before the record goes, since it may contain the recorded version.
    if (mBundles.contains(bundleName)) RemoveBeneath(mRoot, PathOf(bundleName));
    mBundles.erase(bundleName);
}

std::string ServerFolder::PatchList() const {
    std::string list =
        Json{{"Title", kTitle}, {"Version", mSettings.version}, {"Recompress", mSettings.recompress}}.dump() + "\n";
    for (const auto& [name, release] : mBundles) {
        if (mSettings.IsInstalled(name))
            list += Format("{0}\t{1}\t{2}\t{3}\n", name, release.md5, release.size, release.version);
    }
    return list;
}

std::string ServerFolder::SubPackageRows(const PackSettings::SubPackage& package) {
    const auto row = [&package](const std::string& name, const Release& release, bool isContainer) {
        // With level 10 and a container, the container gets 10 and its members 999; without a
        // container the members get 10.
        const int32_t level = isContainer || package.container.empty() ? package.level : kOnDemandLevel;
        return Format("{0}\t{1}\t{2}\t{3}\t{4}\t{5}\t{6}\n", name, release.md5, release.size, level,
                      isContainer ? 1 : 0, release.version, isContainer ? "" : package.container);
    };
    std::string rows;
    std::string container;
    for (const auto& [name, release] : mBundles) {
        // Packages are told apart by address, so `package` has to be an element of
        // mSettings.subPackages, not a copy.
        if (mSettings.SubPackageOf(name) != &package) continue;
        rows += row(name, release, false);
        if (package.container.empty()) continue;
        AppendWithLength<int16_t>(container, name);
        // Contents are read back from the folder, so the members have to be published before the
        // lists are written.
        AppendWithLength<int32_t>(container, Files::ReadText(mRoot / PathOf(name)));
    }
    if (container.empty()) return rows;
    // A container has a version of its own, which moves when the bytes of its members do. It is
    // recorded first because the path below uses that version.
    const Release& release = Record(mContainers[package.container], container);
    WriteIfChanged(ConfinedPath(mRoot, Format("subpackage/{0}/{1}", release.version, package.container)), container);
    // The client wants a container's row before those of its members.
    return row(package.container, release, true) + rows;
}

std::string ServerFolder::AssetPackList() const {
    Json packs = Json::array();
    for (const PackSettings::AssetPack& pack : mSettings.assetPacks)
        packs.push_back({pack.name, pack.level, pack.mode});
    std::string list = Json{{"Title", kTitle}, {"AssetPacks", packs}}.dump() + "\n";
    for (const auto& [name, release] : mBundles) {
        if (const std::optional<size_t> pack = mSettings.AssetPackOf(name)) {
            // The second column is the pack's position in the AssetPacks array of the first line.
            list += Format("{0}\t{1}\t{2}\t{3}\n", name, *pack, release.md5, release.version);
        }
    }
    return list;
}

void ServerFolder::WriteLists() {
    std::string subPackages = std::string(kTitle) + "\n";
    // This also updates mContainers, so it has to run before the notes are gathered below.
    for (const PackSettings::SubPackage& package : mSettings.subPackages) subPackages += SubPackageRows(package);
    WriteIfChanged(mRoot / "subpackage/subpackage.txt", subPackages);
    WriteIfChanged(mRoot / "patch/version.txt", PatchList());
    WriteIfChanged(mRoot / "aabinfo/aabinfo.txt", AssetPackList());

    Json notes = Json::object();
    for (const auto& [name, release] : mBundles) notes["bundles"][name] = {release.md5, release.size, release.version};
    for (const auto& [name, release] : mContainers)
        notes["containers"][name] = {release.md5, release.size, release.version};
    WriteIfChanged(mRoot / kNotesFile, notes.dump());
}
