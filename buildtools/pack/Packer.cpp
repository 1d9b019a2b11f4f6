#include "Packer.h"

#include "ContentTree.h"
#include "PackFiles.h"
#include "ServerFolder.h"
#include "base/Digest.h"
#include "base/Files.h"
#include "base/Text.h"
#include "engine/bundle/BuiltIn.h"
#include "engine/bundle/BundleManifest.h"

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

std::string Digested(std::string_view text) { return Digest::Md5Hex(AsBytes(text)); }

std::string ReadSettings(const std::vector<fs::path>& sources) {
    std::string text = "{}";
    for (const fs::path& folder : sources) {
        if (const fs::path file = folder / ContentTree::kSettingsFile; Files::Exists(file))
            text = Files::ReadText(file);
    }
    return text;
}

/// One run. Each output has a stamp made of all that went into it, and is left alone while that stays the same.
class Packer {
public:
    explicit Packer(const PackOptions& options)
        : mOptions(options),
          mSettingsText(ReadSettings(options.sources)),
          mSettings(PackSettings::Parse(mSettingsText)),
          mNotes(ReadNotes(NotesFile())),
          mTree(options.sources, mSettings, mNotes["files"]),
          mServer(options.serverOutput, mSettings) {
        // The bytes of an empty bundle change with the format.
        mSettingsText += BundleFile::Encode("", {}, BundleEncoding::Fast);
        for (const fs::path& file : options.cookingSources) mCookingStamp += Digested(Files::ReadText(file));
    }

    std::vector<std::string> Run() {
        const std::string manifest = Manifest();
        RemoveStaleOutputs();
        for (const auto& [name, keys] : mTree.Bundles()) PackFiles(name, keys);
        PackBundle(BundleManifest::kBundleName, manifest, [&manifest] {
            return std::vector<BundleItem>{
                {std::string(BundleManifest::kAssetName) + BundleManifest::kExtension, manifest}};
        });
        CopyLooseFiles();
        WriteLists();
        WriteIfChanged(NotesFile(), mNotes.dump());
        return mWritten;
    }

private:
    fs::path NotesFile() const { return mOptions.cache / "notes.json"; }

    std::string Manifest() const {
        Json manifest = Json::object();
        for (const auto& [name, keys] : mTree.Bundles()) {
            if (name != BuiltIn::kBundleName) manifest[name] = mTree.DependenciesOf(name);
        }
        return manifest.dump();
    }

    void RemoveStaleOutputs() {
        const Json earlier = mNotes["outputs"];
        for (const auto& [name, stamp] : earlier.items()) {
            if (name == BundleManifest::kBundleName || mTree.Bundles().contains(name) ||
                mTree.LooseFiles().contains(name)) {
                continue;
            }
            RemoveBeneath(mOptions.output, name);
            mServer.Withdraw(name);
            mNotes["outputs"].erase(name);
        }
    }

    std::string StampOfAsset(const ContentFile& file) const {
        std::string stamp = file.stamp;
        if (!file.recipe || !file.recipe->cook) return stamp;
        for (const std::string& key : file.references) stamp += mTree.AllFiles().at(key).stamp;
        return stamp + mCookingStamp;
    }

    std::string Cook(const ContentFile& file) const {
        const auto read = [this, &file](std::string_view path) {
            const std::string key = Text::ToLower(path);
            if (!file.references.contains(key)) throw FileError(Format("there is no {0}", path));
            return Files::ReadText(mTree.AllFiles().at(key).source);
        };
        try {
            return file.recipe->cook(Files::ReadText(file.source), read);
        } catch (const std::exception& error) {
            throw FormatError(Format("{0}: {1}", file.source.string(), error.what()));
        }
    }

    std::string BytesOf(const ContentFile& file) {
        if (!file.recipe || !file.recipe->cook) return Files::ReadText(file.source);
        const fs::path cooked = mOptions.cache / Digested(file.path);
        const std::string stamp = Digested(StampOfAsset(file));
        if (mNotes["cooked"][file.path] != stamp || !Files::Exists(cooked)) Files::WriteText(cooked, Cook(file));
        mNotes["cooked"][file.path] = stamp;
        return Files::ReadText(cooked);
    }

    void PackFiles(const std::string& name, const std::set<std::string>& keys) {
        std::string inputs;
        for (const std::string& key : keys) inputs += StampOfAsset(mTree.AllFiles().at(key));
        PackBundle(name, inputs, [&] {
            std::vector<BundleItem> items;
            for (const std::string& key : keys) {
                const ContentFile& file = mTree.AllFiles().at(key);
                items.push_back({file.path, BytesOf(file)});
            }
            return items;
        });
    }

    void PackBundle(const std::string& name, const std::string& inputs,
                    const std::function<std::vector<BundleItem>()>& gatherItems) {
        const bool isServed = name != BuiltIn::kBundleName;
        const bool isInstalled = !isServed || mSettings.IsInstalled(name);
        const fs::path file = ConfinedPath(mOptions.output, name);
        const std::string stamp = Digested(mSettingsText + inputs);
        if (mNotes["outputs"][name] == stamp && (!isInstalled || Files::Exists(file)) &&
            (!isServed || mServer.Holds(name))) {
            return;
        }

        const std::vector<BundleItem> items = gatherItems();
        if (isInstalled) {
            WriteIfChanged(file, BundleFile::Encode(name, items, BundleEncoding::Fast));
        } else {
            RemoveBeneath(mOptions.output, name);
        }
        if (isServed) mServer.Publish(name, items);
        mNotes["outputs"][name] = stamp;
        mWritten.push_back(name);
    }

    void CopyLooseFiles() {
        for (const auto& [name, source] : mTree.LooseFiles()) {
            if (mTree.Bundles().contains(name)) throw FileError(Format("{0} is both a loose file and a bundle", name));
            const std::string stamp = source.string() + StampOf(source);
            if (mNotes["outputs"][name] == stamp && Files::Exists(mOptions.output / name)) continue;
            Files::Write(mOptions.output / name, Files::Read(source));
            mNotes["outputs"][name] = stamp;
        }
    }

    void WriteLists() {
        auto versionFile = nlohmann::ordered_json::parse(mSettings.versionFile);
        versionFile["version"] = mSettings.version;
        WriteIfChanged(mOptions.output / "version.json", versionFile.dump(2) + "\n");
        WriteIfChanged(mOptions.output / "aabinfo.txt", mServer.AssetPackList());
        mServer.WriteLists();
    }

    const PackOptions& mOptions;
    std::string mSettingsText;
    PackSettings mSettings;
    Json mNotes;
    ContentTree mTree;
    ServerFolder mServer;
    std::string mCookingStamp;
    std::vector<std::string> mWritten;
};

}  // namespace

std::vector<std::string> Pack(const PackOptions& options) { return Packer(options).Run(); }
