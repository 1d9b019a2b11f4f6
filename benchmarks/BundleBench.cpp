#include <lz4.h>
#include <malloc.h>

#include <random>

#include "Figure.h"
#include "base/Files.h"
#include "base/Format.h"
#include "engine/bundle/Bundle.h"
#include "engine/bundle/BundleFile.h"
#include "support/base/TemporaryFolder.h"

namespace {

constexpr int32_t kTableCount = 250;
constexpr int32_t kRowCount = 1000;
constexpr int kKeptHeap = 32 << 20;

/// Something like the bundle of tables, which is the largest that start-up waits for.
std::vector<BundleItem> MakeTables() {
    std::minstd_rand random(1);
    std::vector<BundleItem> tables;
    for (int32_t table = 0; table < kTableCount; ++table) {
        std::string text;
        for (int32_t row = 0; row < kRowCount; ++row) {
            text += Format("{0}\t長劍{1}\ticon1/item_{2}\t{3}\t0\t1\n", row, random() % 50, random() % 300,
                           random() % 9999);
        }
        tables.push_back({Format("settings/Table{0}.txt", table), text});
    }
    return tables;
}

double MeasureLoad() {
    // Otherwise chance decides which side's memory goes back to the system after each run, and faulting it in again
    // can cost ten times the work itself.
    mallopt(M_TRIM_THRESHOLD, kKeptHeap);
    mallopt(M_MMAP_THRESHOLD, kKeptHeap);

    const TemporaryFolder folder;
    const std::string path = folder.Path() / "settings";
    Files::WriteText(path, BundleFile::Encode("settings", MakeTables(), BundleEncoding::Fast));
    const BundleFile inMemory(BundleFile::ReadBytes(path));

    const auto openAndRead = [&] {
        const Ref<Bundle> bundle = Bundle::Open(path);
        benchmark::DoNotOptimize(bundle->LoadAll());
        bundle->Unload(false);
    };
    const auto decompressAlone = [&] {
        std::vector<std::unique_ptr<char[]>> tables;
        for (const BundleFile::Entry& entry : inMemory.Entries()) {
            char* out = tables.emplace_back(std::make_unique_for_overwrite<char[]>(entry.size)).get();
            benchmark::DoNotOptimize(LZ4_decompress_safe(
                entry.stored.data(), out, static_cast<int>(entry.stored.size()), static_cast<int>(entry.size)));
        }
    };
    return TimeRatio(openAndRead, decompressAlone);
}

const Figure kLoad("bundle.load", 1.5, MeasureLoad);

}  // namespace
