// The input is the bodies of the item mall's replies: the length of each as one byte, and that many bytes.

#include "fuzz/Fuzzer.h"
#include "items/trade/IBShopManager.h"
#include "items/trade/IBShopServerDataMgr.h"

namespace {

constexpr int32_t kMostRecords = 64;

void Feed(ByteView input) {
    IBShopServerDataMgr& server = IBShopServerDataMgr::Instance();
    static const bool kListening = server.InitMgr();
    (void)kListening;
    server.OnLogout();
    for (int32_t count = 0; count < kMostRecords && !input.empty(); ++count) {
        const ByteView body = input.subspan(1, std::min<size_t>(input[0], input.size() - 1));
        try {
            IBShopManager::ProcessProtocol(body);
        } catch (const Error&) {
            // A bad record ends only itself.
        }
        input = input.subspan(1 + body.size());
    }
    // Every ware that a page lists, or that earns the tip, is one the server described.
    for (const auto& [id, ware] : server.ShowRedWareDataDict)
        if (server.GetWareDataById(id) != ware) throw std::logic_error("A tipped ware is not the server's");
}

const Fuzzer kFuzzer("MallRecords", Feed);

}  // namespace
