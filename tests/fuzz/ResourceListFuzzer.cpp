/*
 * Sends the input to one of seven readers of version, patch and package data. The first byte picks
 * an entry from a table of plain functions, and that entry gets the remaining bytes as a string.
 */
#include "app/download/GooglePlayAssetPackDownload.h"
#include "app/download/SubPackageDownloadProxy.h"
#include "assets/VersionMgr.h"
#include "assets/update/ResUpdateMgr.h"
#include "assets/update/VersionFiles.h"
#include "assets/update/ZebUpdater.h"
#include "fuzz/Fuzzer.h"

// Feeds the URL that the document yields back in as a platform version, then parses the resulting
// version.
static void ReadVersionDocument(const std::string& text) {
    ZebPack::VersionMgr versions;
    versions.SetDocument(text);
    versions.SetPlatformVersion("android", versions.GeResUrl("", false), true);
    ZebPack::VersionMgr::str2IntVersion(versions.GetVersion());
}

/// The first byte chooses which of the resource server's files the rest is.
static const Fuzzer kFuzzer("ResourceList", [](ByteView input) {
    static constexpr void (*kReaders[])(const std::string&) = {
        [](const std::string& text) { PatchList::Parse(text); },
        [](const std::string& text) { SubPackageDownloadProxy().Serialize(text); },
        [](const std::string& text) { GooglePlayAssetPackDownload().ReadLocalTable(text); },
        [](const std::string& text) { GooglePlayAssetPackDownload().ReadRemoteTable(text); },
        [](const std::string& text) { ZebPack::ResUpdateMgr().AcceptAppVersion(text); },
        [](const std::string& text) { PackageOffer::Parse(text, "shop"); },
        ReadVersionDocument,
    };
    // With '0' subtracted, a seed file can start with a readable digit: '0' picks PatchList and
    // '6' ReadVersionDocument. Other bytes wrap round, so '7' gives 7 % 7 = 0.
    if (!input.empty())
        kReaders[static_cast<uint8_t>(input[0] - '0') % std::size(kReaders)](std::string(AsText(input.subspan(1))));
});
