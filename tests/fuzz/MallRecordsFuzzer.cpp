// The input is the bodies of the item mall's replies: the length of each as one byte, and that many bytes. The
// catalogue holds wares 7 and 22, both free for the taking, so that the replies reach the free-ware tip.

#include "fuzz/Fuzzer.h"
#include "items/trade/IBShopManager.h"
#include "items/trade/IBShopServerDataMgr.h"
#include "items/trade/IBShopSettingDataMgr.h"
#include "tasks/TaskManager.h"

namespace {

constexpr int32_t kMostRecords = 64;
constexpr int32_t kZones = 4;
constexpr int32_t kPages = 4;

/// 7 leaves its count to the server's limit; 22 counts the player's purchases.
constexpr std::string_view kWares =
    "WareId\tZoneType\tWareType\tnOrgPrice\tPersonalLimitsRefreshType\tServerLimitedRefreshType\tnRecommend\t"
    "szDiscount\n"
    "7\t2\t1\t10\t1\t3\t4\t10\n"
    "22\t2\t1\t10\t2\t1\t4\t10\n";

bool Prepare() {
    // The VIP level bought for a time is a task value.
    TaskManager::Instance().OnLoadConfig("task_def", AsBytes("TASK_GROUP\n-\n2083\n"));
    IBShopSettingDataMgr::Instance().OnLoadConfig("warelist", AsBytes(kWares));
    return IBShopServerDataMgr::Instance().InitMgr();
}

void Feed(ByteView input) {
    static const bool kPrepared = Prepare();
    (void)kPrepared;
    IBShopServerDataMgr& server = IBShopServerDataMgr::Instance();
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
    // A tipped ware is one the server described and that earns the tip; a page lists only wares that it described.
    for (const auto& [id, ware] : server.ShowRedWareDataDict)
        if (server.GetWareDataById(id) != ware || !ware->ShowFreeRed())
            throw std::logic_error("A tipped ware is not the server's, or earns no tip");
    for (int32_t zone = 0; zone < kZones; ++zone)
        for (int32_t page = 0; page < kPages; ++page)
            for (const int32_t id : server.GetWareDataList(zone, page).value_or(List<int32_t>{}))
                if (!server.GetWareDataById(id)) throw std::logic_error("A page lists a ware that was not described");
}

const Fuzzer kFuzzer("MallRecords", Feed);

}  // namespace
