#include <benchmark/benchmark.h>

#include "Figure.h"
#include "activities/cards/CardMgr.h"
#include "app/GameClient.h"
#include "base/Bytes.h"
#include "base/Format.h"
#include "core/Messenger.h"
#include "engine/scene/SceneObject.h"
#include "host/desktop/DesktopHost.h"
#include "support/game/BareStartUp.h"
#include "support/game/WorldStage.h"
#include "tasks/TaskManager.h"
#include "ui/UIEvents.h"
#include "world/player/Player.h"

namespace {

constexpr int32_t kCards = 96;
constexpr int32_t kSoldiers = 30;
constexpr int32_t kSections = 10;

void Load(std::string_view name, const std::string& text) {
    Card::CardMgr::Instance().OnConfigLoad(name, AsBytes(text));
}

void SetCopies(int32_t card, int32_t copies) {
    Player::me()->SetTaskValueEx(Card::CardMgr::CardTaskGroup << 16 | (card + Card::CardInfoSetData::kTaskIdOffset),
                                 copies, false);
}

/// A collection of 96 cards, none owned, each with a few copies; 30 soldiers of three cards each and 10 sections of
/// three soldiers, so that no card and no section lights a red dot and every walk goes to its end.
void FillCollection() {
    std::string cards = "ID\tCamp\tJob\tActivateStuff\tGoodsIndex\n";
    for (int32_t id = 1; id <= kCards; ++id) cards += Format("{0}\t{1}\t1\t5,0\t17,0,0,{0}\n", id, id % 4);
    std::string soldiers = "SolderID\tCardIdNeed\tStarNeed\tCardIdCost\n";
    for (int32_t id = 1; id <= kSoldiers; ++id)
        soldiers += Format("{0}\t{1},{2},{3}\t1\t1\n", id, id, id + kSoldiers, id + 2 * kSoldiers);
    std::string sections = "SectionID\tSolderNeed\n";
    for (int32_t id = 1; id <= kSections; ++id) sections += Format("{0}\t{1};{2};{3}\n", id, id, id + 10, id + 20);
    // The card groups as the sample defines them: whole groups that the client may write.
    TaskManager::Instance().OnLoadConfig("task_def",
                                         AsBytes(std::string("TASK_GROUP\tTASK_ID_FIRST\tTASK_ID_LAST\tSYNC_FLAG\t"
                                                             "CLIENT_FLAG\n-\n2068\t0\t0\t1\t1\n4416\t0\t0\t1\t1\n"
                                                             "4670\t0\t0\t1\t1\n")));
    Load("cards", cards);
    Load("cardsolder", soldiers);
    Load("SolderSection", sections);
    for (int32_t id = 1; id <= kCards; ++id) SetCopies(id, id % 4);
}

/// The sample's village with a running client whose login has ended, so that the red dots do their whole walk; the
/// sample lists the card window. The client has the host's services and its start-up, as it always does, so that every
/// manager starts.
void EndTheLogin() {
    StandaloneWorld();
    [[clang::no_destroy]] static const DesktopHost host;
    BareStartUp();
    [[clang::no_destroy]] static const Ref<SceneObject> root = SceneObject::Create("GameClient");
    root->AddComponent<GameClient>();
    RunStandaloneFrame();
    GameClient::Instance()->SetIsLoginEnd(true);
}

/// Throws unless the dots follow the collection: one card with enough copies lights the collection's dot.
void CheckTheDotsAreLive(Card::CardMgr& cards) {
    std::vector<bool> dots;
    const Callback<std::string, bool> note = [&dots](const std::string& tab, bool on) {
        if (tab == "cardView") dots.push_back(on);
    };
    Messenger<std::string, bool>::AddListener(MessengerKeyDefine::Key_SystemTabTips, note);
    SetCopies(1, 5);
    cards.ProcessTips(false);
    SetCopies(1, 1);
    cards.ProcessTips(false);
    Messenger<std::string, bool>::RemoveListener(MessengerKeyDefine::Key_SystemTabTips, note);
    if (dots != std::vector<bool>{true, false}) throw std::runtime_error("The card dots do not follow the collection");
}

/// What the red dots recompute after one item event: whether any card can be activated or raised and whether any
/// section has a soldier to activate, none of which changes; against reading each card's count of copies once.
const Figure kTips("cards.tips", 3, [] {
    EndTheLogin();
    FillCollection();
    Card::CardMgr& cards = Card::CardMgr::Instance();
    if (cards.mCardInfoSetDatas.Count() != kCards || cards.HasCardUpgrade() || cards.SectionHasRed())
        throw std::runtime_error("The collection is not as the figure needs it");
    CheckTheDotsAreLive(cards);
    return TimeRatio([&] { cards.ProcessTips(false); },
                     [&] {
                         for (const Ref<Card::CardInfoSetData>& card : cards.mCardInfoSetDatas.Values())
                             benchmark::DoNotOptimize(card->HasMaterialCount());
                     });
});

}  // namespace
