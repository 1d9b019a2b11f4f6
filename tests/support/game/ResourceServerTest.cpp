/*
 * Packs text files that a test writes into bundles, in folders beneath one temporary folder, and
 * runs a client that updates itself from them. The sources are written first, then installed, and
 * may be changed and published as a newer version, which reaches the server's folder but not the
 * installed one. The client is then started, and its loaded texts and the requests that the web
 * service received show what it fetched.
 */
#include "support/game/ResourceServerTest.h"

#include "app/GameInit.h"
#include "app/download/GooglePlayAssetPackDownload.h"
#include "app/download/SubPackageDownloadProxy.h"
#include "assets/AssetLoadTool.h"
#include "base/Files.h"
#include "core/defines/ClientConfig.h"
#include "engine/bundle/BuiltIn.h"
#include "engine/bundle/TextAsset.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Scene.h"
#include "pack/Packer.h"
#include "support/engine/BuildFolders.h"
#include "support/game/AssetLayers.h"
#include "widgets/WidgetRoot.h"

namespace {

const std::string kResources = "/resources/";

}  // namespace

// Served needs the temporary folder, so mFolder has to stay declared before servers, as members
// are made in that order.
ResourceServerTest::ResourceServerTest() : servers({.serverContent = Served("")}) {
    options.contentPath = mFolder.Path() / "installed";
}

void ResourceServerTest::WriteSource(const std::string& path, std::string_view text) const {
    Files::WriteText(mFolder.Path() / "sources" / (path + ".txt"), text);
}

void ResourceServerTest::PackInto(const std::string& output, int32_t version) {
    const std::filesystem::path& root = mFolder.Path();
    // Replaces only the version; what else a test has put into the settings stays for each later
    // pack.
    packSettings["version"] = version;
    Files::WriteText(root / "sources/pack.json", packSettings.dump());
    Pack({{root / "sources"}, root / output, root / "server", root / "cache"});
}

void ResourceServerTest::Install() {
    PackInto("installed", 1);
    // The client takes its update screen from the built-in bundle, which the packed sources do not
    // supply.
    copy_file(BuildFolders::Content() / BuiltIn::kBundleName, mFolder.Path() / "installed" / BuiltIn::kBundleName);
}

void ResourceServerTest::Publish(int32_t version) { PackInto("newer", version); }

void ResourceServerTest::StartClient() {
    if (engine) StopEngine();
    ClientConfig::Set(servers.clientConfig);
    StartEngine();

    // Disabled, it holds the edition's settings but enters no state.
    const Ref<SceneObject> startUp = SceneObject::CreatePrototype("GameInit");
    const Ref<GameInit> init = startUp->AddComponent<GameInit>();
    init->SetEnabled(false);
    init->mUIRoot = CreateRoot()->GetTransform();
    startUp->MoveToScene(Scene::Active());
    updater = Instantiate(BuiltIn::Load<SceneObject>(ZebUpdater::kTemplate), init->mUIRoot)->GetComponent<ZebUpdater>();
    // Only begins the check; StartUpdatedClient runs frames until it is over.
    updater->CheckUpdate();
}

void ResourceServerTest::StartUpdatedClient() {
    StartClient();
    if (!RunUntil([this] { return updater->CheckUpdateOver(); })) throw StateError("The update did not end");
    StartLoading();
}

void ResourceServerTest::StartLoading() {
    SubPackageDownloadProxy::Instance().LoadSubPackageTable();
    GooglePlayAssetPackDownload::Instance().LoadAabInfoTable();
    StartAssetLayers([this] { RunFrames(); });
}

std::string ResourceServerTest::LoadText(const std::string& abName, double seconds) {
    // The asset is named by the last part of the path: "a/b" asks for "b". Without a slash, rfind
    // gives npos, and adding 1 wraps it to 0, so the whole name is used.
    Ref<AssetHolder> holder =
        AssetLoadTool::Instance().LoadAsset(abName, abName.substr(abName.rfind('/') + 1), nullptr);
    if (!RunUntil([&] { return static_cast<bool>(holder->Asset); }, seconds))
        throw StateError(abName + " did not load");
    const std::string text = holder->Asset.Cast<TextAsset>()->Text();
    AssetHolder::Release(holder);
    return text;
}

std::vector<std::string> ResourceServerTest::TakeRequests(const std::string& prefix) {
    const std::vector<sandbox::WebService::Request> received = servers.web.Received();
    std::vector<std::string> paths;
    // The count moves past requests with other prefixes too, so a later call for one of those does
    // not find them again.
    for (; mRequestsSeen < received.size(); ++mRequestsSeen) {
        const std::string& path = received[mRequestsSeen].path;
        if (path.starts_with(kResources + prefix)) paths.push_back(path.substr(kResources.size()));
    }
    return paths;
}

void ResourceServerTest::Garble(const std::string& path, std::string bytes, int32_t times) {
    // The handler keeps its own count: with 2, the first two requests get the other bytes and the
    // third the file. The file is read at each such request, so a version published later is
    // served too.
    servers.web.On(kResources + path, [file = Served(path), bytes, times](const auto&) mutable {
        return sandbox::WebService::Reply{times-- > 0 ? bytes : Files::ReadText(file)};
    });
}
