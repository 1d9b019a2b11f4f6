/*
 * Loads the tables of cards, star levels, soldiers and sections, works out what the player has
 * active or can afford, applies the bonuses to the player's npc and keeps the tabs' red dots up to
 * date. The records hold configuration; progress is looked up through Player::me() when a question
 * is asked, so those questions need a player. The card table has to be loaded before the soldier
 * table, which adds links to the cards already there. Once the login has ended, money, card and
 * task messages lead to ProcessTips, which compares the new state with remembered flags and
 * broadcasts the differences.
 */
#include "activities/cards/CardMgr.h"

#include <cmath>

#include "activities/ActivityEvents.h"
#include "activities/cards/PlayerCard.h"
#include "base/Format.h"
#include "base/Text.h"
#include "combat/UIHelperAttributes.h"
#include "core/GameUtils.h"
#include "core/Messenger.h"
#include "core/MessengerKeyDefine.h"
#include "core/Utils.h"
#include "core/defines/ClientHooks.h"
#include "data/TabFileEx.h"
#include "items/ItemEvents.h"
#include "items/ItemManager.h"
#include "lua/LuaScriptMgr.h"
#include "lua/LuaValues.h"
#include "tasks/OpenSystemManager.h"
#include "tasks/TaskValueMessenger.h"
#include "ui/UIEvents.h"
#include "ui/UIHelper.h"
#include "world/WorldEvents.h"
#include "world/npc/Npc.h"
#include "world/player/Player.h"

namespace Card {

namespace {

namespace Key = MessengerKeyDefine;

// A TaskNeed in the tables is this much below the task that holds the progress: 3 is read from
// task 54 of SectionTaskGroup.
constexpr int32_t kSectionTaskOffset = 51;
// This limit and the section's are both compared with >, so a value of exactly 100 lights up a
// section but does not yet complete a soldier's task.
constexpr int32_t kSolderTaskDone = 100;
constexpr int32_t kSectionTaskDone = 99;
constexpr int32_t kShopRedTask = 8;
constexpr int32_t kSolderMagics = 3;
constexpr int32_t kCardMagics = 4;
constexpr int32_t kSectionMagics = 3;
constexpr int32_t kNotActivated = -1;
constexpr std::string_view kCardSystem = "UICard";
constexpr std::string_view kShopTab = "cardShop";

// These arrays tie a column's heading to the field that its cells fill, and the two names can
// differ, as Order and Rank do. Cells that need more parsing, such as Color or Job, are left out
// and read one by one in the Read methods.
constexpr TabField<CardInfoSetData, int32_t> kCardNumbers[] = {
    {"ID", &CardInfoSetData::CardId},
    {"Order", &CardInfoSetData::Rank},
    {"AudioId", &CardInfoSetData::nAudioId},
    {"Camp", &CardInfoSetData::Camp},
};
constexpr TabField<CardInfoSetData, std::string> kCardTexts[] = {
    {"Name", &CardInfoSetData::Name},
    {"SHeadImg", &CardInfoSetData::SImg},
    {"LHeadImg", &CardInfoSetData::BImg},
    {"Story", &CardInfoSetData::Introduce},
};
constexpr TabField<CardSolderData, int32_t> kSolderNumbers[] = {
    {"SolderID", &CardSolderData::SolderId},      {"PowerPoint", &CardSolderData::BattlePoint},
    {"StarNeed", &CardSolderData::NeedLevel},     {"Order", &CardSolderData::Rank},
    {"CardIdCost", &CardSolderData::nCardIdCost}, {"TaskNeed", &CardSolderData::TaskNeed},
};
constexpr TabField<CardSolderData, std::string> kSolderTexts[] = {
    {"SolderName", &CardSolderData::SolderName},
    {"TaskNeedDes", &CardSolderData::TaskNeedDes},
};
constexpr TabField<CardSolderSection, int32_t> kSectionNumbers[] = {
    {"SectionID", &CardSolderSection::nSectionId},
    {"PowerPoint", &CardSolderSection::nBattlePower},
    {"TaskNeed", &CardSolderSection::nTaskNeed},
    {"LevelNeed", &CardSolderSection::nLevelNeed},
};
constexpr TabField<CardSolderSection, std::string> kSectionTexts[] = {
    {"SectionName", &CardSolderSection::mSectionName},
    {"SectionName1", &CardSolderSection::mSectionTitle},
    {"SectionTex", &CardSolderSection::mSectionTex},
};

// Dereferences the player unchecked, as Collection does, so both of them and what is built on them
// need a player to exist.
int32_t TaskValue(int32_t group, int32_t task) { return Player::me()->GetTaskValue(group, task); }

PlayerCard& Collection() { return *Player::me()->mCard; }

bool LoginEnded() { return Hooks().hasLoginEnded(); }

void RaiseTip(std::string_view tab, bool on) {
    Messenger<std::string, bool>::Broadcast(Key::Key_SystemTabTips, std::string(tab), on);
}

/// The parts of a cell after every ";" is dropped, split at ",".
List<std::string> Parts(std::string_view cell) { return Text::Split(Text::Replace(cell, ";", ""), ','); }

/// The integer parts of a cell that must have at least `count` of them.
List<int32_t> RequiredInts(std::string_view cell, size_t count, std::string_view column) {
    const std::optional<List<int32_t>> numbers = GameUtils::ParseToInt(Parts(cell));
    if (!numbers || numbers->Count() < static_cast<int32_t>(count))
        throw FormatError(Format("The card cell {0} \"{1}\" lacks numbers", column, cell));
    return *numbers;
}

/// Adds the attributes to the sums, one entry per type in order of first appearance.
void AddUp(List<MagicAttrib>& sums, const List<MagicAttrib>& attribs) {
    // Values are added slot by slot: two attributes of one type whose first values are 5 and 3
    // become one entry with 8 there. A type not met before is added whole and becomes the entry
    // that later ones add to.
    for (const MagicAttrib& attrib : attribs) {
        bool found = false;
        for (MagicAttrib& sum : sums) {
            if (sum.attribType != attrib.attribType) continue;
            for (size_t i = 0; i < sum.value.size(); ++i) sum.value[i] += attrib.value[i];
            found = true;
            break;
        }
        if (!found) sums.Add(attrib);
    }
}

/// Whether the player holds what the soldier needs: every card, owned, with enough copies and at its star level.
bool IsReady(const CardSolderData& solder) {
    // Either a finished task or a player level of at least NeedLevel is enough here; only lacking
    // both holds the soldier back. The same NeedLevel is compared with each card's star level
    // below.
    const bool blocked = !solder.IsCompleteTask() && Player::me()->GetLevel() < solder.NeedLevel;
    for (const int32_t id : solder.CardNeedIds) {
        const Ref<PlayerCardData> owned = Collection().GetCardData(id);
        if (!owned) return false;
        const Ref<CardInfoSetData> card = CardMgr::Instance().GetCardSetData(id);
        // A card id without a table record skips only the test of copies; ownership and star level
        // still count.
        if (card && card->HasMaterialCount() < solder.nCardIdCost) return false;
        if (owned->Level < solder.NeedLevel) return false;
    }
    return !blocked;
}

}  // namespace

// ---- Records

int32_t CardInfoSetData::HasMaterialCount() const { return TaskValue(CardMgr::CardTaskGroup, TaskId()); }

int32_t CardInfoSetData::HasCurrencyNum(eCurrencyType type) const { return Player::me()->GetMyECNum(type); }

List<Ref<CardSolderData>> CardInfoSetData::GetSolderDataList() const {
    List<Ref<CardSolderData>> soldiers;
    for (const int32_t id : SolderIds)
        if (const Ref<CardSolderData> solder = CardMgr::Instance().GetCardSolderData(id)) soldiers.Add(solder);
    soldiers.Sort([](const Ref<CardSolderData>& a, const Ref<CardSolderData>& b) { return a->Rank < b->Rank; });
    return soldiers;
}

int32_t CardInfoSetData::GetResolveNum() const {
    const int32_t held = HasMaterialCount();
    if (held <= 0) return 0;
    // One copy is kept back while the player lacks the card, and one for each of its soldiers not
    // yet active. With 5 copies, a card not owned and two inactive soldiers, 3 are reserved and 2
    // can be resolved.
    int32_t reserved = Collection().GetCardData(CardId) ? 0 : 1;
    for (const int32_t id : SolderIds)
        if (const Ref<CardSolderData> solder = CardMgr::Instance().GetCardSolderData(id);
            solder && !solder->HasActive())
            ++reserved;
    return std::max(held - reserved, 0);
}

bool CardSolderData::HasActive() const {
    // Soldiers share tasks in runs of TaskIdShareNum, counted from 1, so the division rounds up:
    // with four to a task, soldiers 1 to 4 are in task 1 and 5 to 8 in task 2.
    const auto task = static_cast<int32_t>(std::ceil(static_cast<double>(SolderId) / TaskIdShareNum));
    const int32_t value = TaskValue(CardMgr::CardSolderTaskGroup, task);
    if constexpr (TaskIdShareNum < 2) {
        return value > 0;
    } else {
        // The last soldier of a run has remainder 0 and takes the highest slot. With four to a
        // task and two bits each, soldier 7 has slot 3, so the value is shifted down by 4 and
        // masked with 3; soldier 8 has slot 4 and a shift of 6.
        const int32_t slot = SolderId % TaskIdShareNum == 0 ? TaskIdShareNum : SolderId % TaskIdShareNum;
        const auto bits = static_cast<uint32_t>(value) >> (((slot - 1) * TaskIdBits) % 32);
        return (bits & ((1u << TaskIdBits) - 1)) > 0;
    }
}

bool CardSolderData::IsCompleteTask() const {
    return TaskNeed < 1 || TaskValue(CardMgr::SectionTaskGroup, TaskNeed + kSectionTaskOffset) > kSolderTaskDone;
}

// IsReady does not look at whether the soldier is already active, so that is ruled out here.
bool CardSolderData::CanActive() const { return IsReady(*this) && !HasActive(); }

bool CardSolderData::HasSectionOpen() const {
    for (const Ref<CardSolderSection>& section : CardMgr::Instance().mCardSection)
        if (section->CanHighLight() && section->mNeedSolderIds.Contains(SolderId)) return true;
    return false;
}

List<Ref<CardSolderData>> CardSolderSection::mNeedCardSolderData() const {
    List<Ref<CardSolderData>> soldiers;
    for (const int32_t id : mNeedSolderIds)
        if (const Ref<CardSolderData> solder = CardMgr::Instance().GetCardSolderData(id)) soldiers.Add(solder);
    return soldiers;
}

bool CardSolderSection::HasActive() const {
    int32_t active = 0;
    for (const Ref<CardSolderData>& solder : mNeedCardSolderData()) active += solder->HasActive() ? 1 : 0;
    // The count is compared with the ids and not with the records found, so an id without a
    // soldier record keeps the section inactive, while a section with no ids counts as active.
    return active == mNeedSolderIds.Count();
}

bool CardSolderSection::CanSolderActive() const { return CardMgr::SolderCanActive(mNeedCardSolderData()); }

bool CardSolderSection::CanHighLight() const {
    return nTaskNeed < 1 || TaskValue(CardMgr::SectionTaskGroup, nTaskNeed + kSectionTaskOffset) > kSectionTaskDone;
}

void CardSolderSection::ApplyMagic(bool add) const { CardMgr::ApplyAttribs(mMagicList, add); }

// ---- Tables

CardMgr::CardMgr() { ApplyOrRemoveCardAttribsAction = {this, &CardMgr::ApplyCardAttrib}; }

void CardMgr::OnConfigLoad(std::string_view name, ByteView bytes) {
    const TabFileEx table(bytes);
    if (name == "cards") return ReadCards(table);
    if (name == "cardsolder") return ReadSoldiers(table);
    if (name == "cardmagics") return ReadMagics(table);
    if (name == "SolderSection") return ReadSections(table);
    if (name == "card_camp") CardCampDic = ReadNames(table, "CampID");
    if (name == "card_job") CardJobDic = ReadNames(table, "JobID");
    // The shop's tables reach this handler too; the shop reads its goods from the server instead.
}

void CardMgr::ReadCards(const TabFileEx& table) {
    // The new records start without the SolderIds that ReadSoldiers fills in, so loading the cards
    // again calls for loading the soldiers after them. A cell that throws ends the reading and
    // leaves only the cards of the rows before it.
    mCardInfoSetDatas.Clear();
    const auto numbers = FindColumns(table, kCardNumbers);
    const auto texts = FindColumns(table, kCardTexts);
    const TabColumn color = table.Column("Color"), jobs = table.Column("Job"),
                    stuffColumn = table.Column("ActivateStuff"), goodsColumn = table.Column("GoodsIndex"),
                    quickColumn = table.Column("QuicklyBuy");
    for (const TabRow& row : table.Rows()) {
        const Ref<CardInfoSetData> card = New<CardInfoSetData>();
        ReadColumns(row, *card, numbers);
        ReadColumns(row, *card, texts);
        card->Qlt = ItemManager::GetPropQuality(row.Text(color));
        // A job cell that does not parse leaves the card in no job.
        card->jobs = GameUtils::ParseToInt(Parts(row.Text(jobs))).value_or(List<int32_t>());
        const List<int32_t> stuff = RequiredInts(row.Text(stuffColumn), 2, "ActivateStuff");
        card->mActiveMatieralNum = stuff[0];
        card->mActiveCurrencyNum = stuff[1];
        const std::string goods = row.String(goodsColumn);
        const std::optional<List<int32_t>> index = GameUtils::ParseToInt(Text::Split(goods, ','));
        if (!index || index->Count() < 4)
            throw FormatError(Format("The card cell GoodsIndex \"{0}\" is no item", goods));
        card->m_index = ItemIndex::CreateNew((*index)[0], (*index)[1], (*index)[2], (*index)[3]);
        const std::string quick = row.String(quickColumn);
        // A cell such as "2,300;" is split first and the ";" is then taken off the price, giving
        // currency type 2 and amount 300. With fewer than two parts the card keeps its default
        // QuickBuyMoney, whereas two parts that are not numbers stop the load.
        if (const List<std::string> parts = Text::Split(quick, ','); parts.Count() >= 2) {
            const std::optional<List<int32_t>> price =
                GameUtils::ParseToInt({parts[0], Text::Replace(parts[1], ";", "")});
            if (!price) throw FormatError(Format("The card cell QuicklyBuy \"{0}\" is no price", quick));
            card->QuickBuyMoney = CurrencyData{static_cast<eCurrencyType>((*price)[0]), (*price)[1]};
        }
        mCardInfoSetDatas.Set(card->CardId, card);
    }
}

void CardMgr::ReadSoldiers(const TabFileEx& table) {
    mCardSolderDatas.Clear();
    const auto numbers = FindColumns(table, kSolderNumbers);
    const auto texts = FindColumns(table, kSolderTexts);
    const TabColumn color = table.Column("Color"), cards = table.Column("CardIdNeed");
    const auto magics = UIHelper::FindMagicColumns(table, kSolderMagics);
    for (const TabRow& row : table.Rows()) {
        const Ref<CardSolderData> solder = New<CardSolderData>();
        ReadColumns(row, *solder, numbers);
        ReadColumns(row, *solder, texts);
        solder->SolderQlt = ItemManager::GetPropQuality(row.Text(color));
        solder->CardNeedIds = Utils::String2IntArray(row.Text(cards));
        solder->MagicAtts = UIHelper::MagicsReadFromConfig(row, magics, true);
        // Links each card back to the soldier, which GetResolveNum and GetSolderDataList rely on.
        // A card not loaded at this point gets no link, so the card table has to come first.
        for (const int32_t id : solder->CardNeedIds)
            if (const Ref<CardInfoSetData> card = GetCardSetData(id)) card->SolderIds.Add(solder->SolderId);
        mCardSolderDatas.Set(solder->SolderId, solder);
    }
}

void CardMgr::ReadMagics(const TabFileEx& table) {
    mCardMagics.Clear();
    const TabColumn cost = table.Column("Cost"), battlePoint = table.Column("BattlePoint"), id = table.Column("ID"),
                    level = table.Column("Level");
    const auto magics = UIHelper::FindMagicColumns(table, kCardMagics);
    for (const TabRow& row : table.Rows()) {
        const Ref<CardMagicData> magic = New<CardMagicData>();
        magic->MagicAtts = UIHelper::MagicsReadFromConfig(row, magics, true);
        magic->mCostCurrency = Utils::String2CurrencyData(row.Text(cost));
        magic->BattlePoint = row.Int(battlePoint);
        // Gathers each currency that a star level costs, once; OnMoneyChanged uses the list to
        // pass over other currencies.
        if (!mUpgradeCurrency.Contains(magic->mCostCurrency.currencyType))
            mUpgradeCurrency.Add(magic->mCostCurrency.currencyType);
        // Card id and level together make the key, so each star level of a card has a record of
        // its own, and look-ups give the same pair.
        mCardMagics.Set(MakeKey(row.Int(id), row.Int(level)), magic);
    }
}

void CardMgr::ReadSections(const TabFileEx& table) {
    mCardSection.Clear();
    const auto numbers = FindColumns(table, kSectionNumbers);
    const auto texts = FindColumns(table, kSectionTexts);
    const TabColumn soldiers = table.Column("SolderNeed");
    const auto magics = UIHelper::FindMagicColumns(table, kSectionMagics);
    for (const TabRow& row : table.Rows()) {
        const Ref<CardSolderSection> section = New<CardSolderSection>();
        ReadColumns(row, *section, numbers);
        ReadColumns(row, *section, texts);
        // The ids are separated by ";", so "3;5;" gives 3 and 5, and the empty part after the last
        // mark is passed over.
        for (const std::string& part : Text::Split(row.Text(soldiers), ';'))
            if (!part.empty()) section->mNeedSolderIds.Add(TabFileEx::IntegerOf(part, row.Number(), 0));
        section->mMagicList = UIHelper::MagicsReadFromConfig(row, magics, true);
        mCardSection.Add(section);
    }
}

Dictionary<int32_t, std::string> CardMgr::ReadNames(const TabFileEx& table, std::string_view idColumn) {
    Dictionary<int32_t, std::string> names;
    const TabColumn id = table.Column(idColumn), name = table.Column("Name");
    for (const TabRow& row : table.Rows()) names.Set(row.Int(id), row.String(name));
    return names;
}

// ---- Look-ups

Ref<CardSolderSection> CardMgr::GetSectionData(int32_t nId) const {
    for (const Ref<CardSolderSection>& section : mCardSection)
        if (section->nSectionId == nId) return section;
    return nullptr;
}

List<Ref<CardSolderData>> CardMgr::GetAllActiveSolderDatas() const {
    List<Ref<CardSolderData>> active;
    for (const Ref<CardSolderData>& solder : mCardSolderDatas.Values())
        if (solder->HasActive()) active.Add(solder);
    return active;
}

List<Ref<CardInfoSetData>> CardMgr::GetCardDataByCampJob(int32_t campId, int32_t job) const {
    List<Ref<CardInfoSetData>> cards;
    for (const Ref<CardInfoSetData>& card : mCardInfoSetDatas.Values())
        if (card->Camp == campId && card->isMatchJob(job)) cards.Add(card);
    return cards;
}

List<Ref<CardInfoSetData>> CardMgr::GetCardInfoByCamp(int32_t nCamp) const {
    List<Ref<CardInfoSetData>> cards;
    for (const Ref<CardInfoSetData>& card : mCardInfoSetDatas.Values())
        if (card->Camp == nCamp) cards.Add(card);
    return SortList(cards);
}

List<int32_t> CardMgr::GetCardCanActive() const {
    List<int32_t> ids;
    // Passing null makes HasEnoughMaterail weigh the activation cost, which fits because only
    // cards the player has no record of get this far.
    for (const Ref<CardInfoSetData>& card : mCardInfoSetDatas.Values())
        if (!Collection().GetCardData(card->CardId) && HasEnoughMaterail(*card, nullptr)) ids.Add(card->CardId);
    return ids;
}

std::string CardMgr::GetCardAbName(int32_t ncamp) { return Format("card/camp_{0}", ncamp); }

std::string CardMgr::GetStarName(int32_t lv) {
    // The middle pictures cover five levels each: 5 still gives icon_star1, 6 gives icon_star2,
    // and from 16 up it stays icon_star4.
    if (lv <= 0) return "icon_star0";
    if (lv <= 5) return "icon_star1";
    if (lv <= 10) return "icon_star2";
    if (lv <= 15) return "icon_star3";
    return "icon_star4";
}

int32_t CardMgr::MaxStar() const { return LuaScriptMgr::GetLuaMemberInPath<int32_t>("CardsSetting.MaxStartNum"); }

// ---- Tests

bool CardMgr::HasEnoughMaterail(const CardInfoSetData& setData, const Ref<PlayerCardData>& cardData) const {
    // The two halves answer different questions: for an activated card, whether its next star can
    // be paid for; for a card with no record or at kNotActivated, whether activation can.
    if (cardData && cardData->Level != kNotActivated) {
        // MaxStar itself is never reached: if it were 20, a card at 18 could rise to 19, and one
        // at 19 would be refused before its cost is looked up.
        if (cardData->Level + 1 >= MaxStar()) return false;
        const Ref<CardMagicData> next = GetCardMagicData(setData.CardId, cardData->Level + 1);
        if (!next) return false;
        return setData.HasCurrencyNum(next->mCostCurrency.currencyType) >= next->mCostCurrency.materialNum;
    }
    if (setData.HasMaterialCount() < setData.mActiveMatieralNum) return false;
    if (setData.mActiveCurrencyNum < 1) return true;
    return setData.HasCurrencyNum(eCurrencyType::EC_TYPE_TONGQIAN) >= setData.mActiveCurrencyNum;
}

bool CardMgr::CheckIsAllFinish(const Ref<CardSolderData>& solder) { return solder && IsReady(*solder); }

bool CardMgr::SolderCanActive(const List<Ref<CardSolderData>>& list) {
    for (const Ref<CardSolderData>& solder : list)
        if (solder->CanActive()) return true;
    return false;
}

bool CardMgr::HasCardUpgrade() const {
    // Cards the player lacks are tested too, so one that can be activated counts as well as one
    // that can gain a star. The search ends at the first hit.
    for (const Ref<CardInfoSetData>& card : mCardInfoSetDatas.Values())
        if (HasEnoughMaterail(*card, Collection().GetCardData(card->CardId))) return true;
    return false;
}

bool CardMgr::GetCardItemTipsState(int32_t cardId) const {
    const Ref<CardInfoSetData> card = GetCardSetData(cardId);
    return card && HasEnoughMaterail(*card, Collection().GetCardData(cardId));
}

bool CardMgr::SectionHasRed() const {
    // A section counts only when it is lit and one of its soldiers can be activated now, so a
    // ready soldier in an unlit section raises nothing through that section.
    for (const Ref<CardSolderSection>& section : mCardSection)
        if (section->CanSolderActive() && section->CanHighLight()) return true;
    return false;
}

// ---- Sums

int32_t CardMgr::GetCardBattlePoint() {
    const CardMgr& cards = Instance();
    int32_t total = 0;
    // A card whose level has no magic record adds nothing to the total.
    for (const Ref<PlayerCardData>& owned : Collection().CardDatas())
        if (const Ref<CardMagicData> magic = cards.GetCardMagicData(owned->CardId, owned->Level))
            total += magic->BattlePoint;
    for (const Ref<CardSolderData>& solder : cards.GetAllActiveSolderDatas()) total += solder->BattlePoint;
    // A completed section gives its points on top of those of its soldiers, which were added one
    // by one above.
    for (const Ref<CardSolderSection>& section : cards.mCardSection)
        if (section->HasActive()) total += section->nBattlePower;
    return total;
}

List<MagicAttrib> CardMgr::GetDicCardMagic() {
    const CardMgr& cards = Instance();
    List<MagicAttrib> sums;
    for (const Ref<PlayerCardData>& owned : Collection().CardDatas())
        if (const Ref<CardMagicData> magic = cards.GetCardMagicData(owned->CardId, owned->Level))
            AddUp(sums, magic->MagicAtts);
    for (const Ref<CardSolderData>& solder : cards.GetAllActiveSolderDatas()) AddUp(sums, solder->MagicAtts);
    return sums;
}

// ---- Attributes

void CardMgr::ApplyAttribs(const List<MagicAttrib>& attribs, bool isAdd) {
    const Ref<Npc> npc = Player::me()->npc;
    // Without an npc the call is dropped and not remembered, so the bonuses reach a later npc only
    // through another call.
    if (!npc) return;
    for (const MagicAttrib& attrib : attribs) {
        if (isAdd)
            npc->ApplyMagicAttrib(attrib, false);
        else
            npc->RemoveMagicAttrib(attrib, false);
    }
}

void CardMgr::ApplyCardAttrib(int32_t cardId, int32_t cardLevel, bool isAdd) const {
    // The record is found by the level passed in, so a bonus has to be removed with the level it
    // was applied with; another level would take off that level's values instead.
    if (const Ref<CardMagicData> magic = GetCardMagicData(cardId, cardLevel)) ApplyAttribs(magic->MagicAtts, isAdd);
}

void CardMgr::ApplyAllCardsAttrib(bool isAdd) const {
    // Removal walks the cards and soldiers as they are now, so it undoes an earlier call only if
    // the owned cards, their levels and the active soldiers are unchanged since. Section bonuses
    // are left to ApplySectionMagic.
    for (const Ref<PlayerCardData>& owned : Collection().CardDatas())
        ApplyCardAttrib(owned->CardId, owned->Level, isAdd);
    for (const Ref<CardSolderData>& solder : GetAllActiveSolderDatas()) ApplyAttribs(solder->MagicAtts, isAdd);
}

void CardMgr::ApplySectionMagic(bool add) const {
    for (const Ref<CardSolderSection>& section : mCardSection)
        if (section->HasActive()) section->ApplyMagic(add);
}

// ---- Orders

List<Ref<CardInfoSetData>> CardMgr::SortList(const List<Ref<CardInfoSetData>>& list) const {
    std::array<List<Ref<CardInfoSetData>>, 4> groups;
    for (const Ref<CardInfoSetData>& card : list) {
        const Ref<PlayerCardData> owned = Collection().GetCardData(card->CardId);
        const bool enough = HasEnoughMaterail(*card, owned);
        // The groups are in display order: 0 can be activated, 1 is owned and can rise, 2 is owned
        // but cannot, 3 is neither owned nor affordable.
        groups[owned ? (enough ? 1 : 2) : (enough ? 0 : 3)].Add(card);
    }
    List<Ref<CardInfoSetData>> sorted;
    for (List<Ref<CardInfoSetData>>& group : groups) {
        group.Sort([](const Ref<CardInfoSetData>& a, const Ref<CardInfoSetData>& b) {
            // A higher Rank comes first and equal ranks go by the lower id, so cards of equal rank
            // keep a fixed order between calls.
            return a->Rank != b->Rank ? a->Rank > b->Rank : a->CardId < b->CardId;
        });
        for (const Ref<CardInfoSetData>& card : group) sorted.Add(card);
    }
    return sorted;
}

List<Ref<CardSolderData>> CardMgr::SortSelectSolders(const List<Ref<CardSolderData>>& list) {
    List<Ref<CardSolderData>> ready, waiting, active;
    for (const Ref<CardSolderData>& solder : list) {
        // Active is tested first, because an active soldier can pass CheckIsAllFinish too and
        // would then land among the ready ones.
        if (solder->HasActive())
            active.Add(solder);
        else if (CheckIsAllFinish(solder))
            ready.Add(solder);
        else
            waiting.Add(solder);
    }
    // Ready soldiers run from high Rank to low, but waiting and active ones from low to high, so
    // the comparisons cannot be shared.
    ready.Sort([](const Ref<CardSolderData>& a, const Ref<CardSolderData>& b) {
        return a->Rank != b->Rank ? a->Rank > b->Rank : a->SolderId < b->SolderId;
    });
    const auto byRank = [](const Ref<CardSolderData>& a, const Ref<CardSolderData>& b) { return a->Rank < b->Rank; };
    waiting.Sort(byRank);
    active.Sort(byRank);
    List<Ref<CardSolderData>> sorted = ready;
    for (const List<Ref<CardSolderData>>* group : {&waiting, &active})
        for (const Ref<CardSolderData>& solder : *group) sorted.Add(solder);
    return sorted;
}

// ---- Red dots

void CardMgr::ProcessTips(bool imme) {
    // Until the login has ended and the card system is open, nothing is sent and the remembered
    // flags stay as they are.
    if (!LoginEnded() || !OpenSystemManager::Instance().IsOpened(std::string(kCardSystem))) return;
    const bool up = HasCardUpgrade();
    const bool sec = SectionHasRed();
    if ((up || sec) != mHasTips || imme) mHasTips = up || sec;
    if (up != canUpgrade || imme) {
        canUpgrade = up;
        // The scripts may light the tab for reasons of their own.
        const Ref<LuaFunction> extra = LuaScriptMgr::GetLuaMemberInPath<LuaFunction>("Card.CanShowTips");
        // The script is asked only when canUpgrade flips or the call is forced, so a change on its
        // side alone does not reach the tab until then. Its answer is kept out of canUpgrade, so
        // the next comparison is still with the state of the cards themselves.
        const bool scripted = extra && extra->Call<bool>();
        RaiseTip("cardView", canUpgrade || scripted);
    }
    if (sec != canSolderActive || imme) {
        canSolderActive = sec;
        RaiseTip("cardSection", sec);
    }
}

void CardMgr::ShowCardShopRed() {
    if (!OpenSystemManager::Instance().IsTabOpened(std::string(kShopTab))) return;
    // No flag is remembered for this tab, so each call that gets here broadcasts, off as well as
    // on.
    RaiseTip(kShopTab, TaskValue(CardShopRedTaskGroup, kShopRedTask) > 0);
}

// ---- Manager

bool CardMgr::InitMgr() {
    // The subscriptions last through logouts until UnInitMgr removes them, which is why the
    // handlers for card and task changes test LoginEnded first.
    Listen();
    ClearTips();
    return true;
}

void CardMgr::UnInitMgr() { mSubscriptions.RemoveAll(); }

void CardMgr::OnLogout() {
    ManagerBasic::OnLogout();
    ClearTips();
}

void CardMgr::OnLoginEnd() {
    // Forced, because ClearTips set the flags to false without telling the tabs: if nothing can be
    // upgraded, an unforced call would see no change and send no "off".
    ProcessTips(true);
    ShowCardShopRed();
}

// Only resets what is remembered; no broadcast goes out from here.
void CardMgr::ClearTips() { mHasTips = canUpgrade = canSolderActive = false; }

void CardMgr::OnMoneyChanged(eCurrencyType type) {
    // Unforced, so a change of money is broadcast only when it flips a dot.
    if (mUpgradeCurrency.Contains(type)) ProcessTips(false);
}

void CardMgr::OnLoginEndState(bool ended) {
    // The managers hear of a login's end, or of a server switch's, before the client marks the login as ended, when
    // the dots would still be held back; so they are shown again once it does.
    if (ended) OnLoginEnd();
}

void CardMgr::OnCardChanged(int32_t) {
    // Forced, so the tabs are told and the script is asked again even when both flags come out the
    // same.
    if (LoginEnded()) ProcessTips(true);
}

void CardMgr::OnTaskValueChanged(int32_t group, int32_t task, int32_t) {
    if (!LoginEnded()) return;
    // The groups of cards, soldiers and sections bear on the card dots; in the shop's group a
    // single task matters and the others are ignored.
    if (group != CardShopRedTaskGroup)
        ProcessTips(true);
    else if (task == kShopRedTask)
        ShowCardShopRed();
}

void CardMgr::Listen() {
    mSubscriptions.Add<>(Key::Key_ExchangeServerOver, {this, &CardMgr::OnLoginEnd});
    mSubscriptions.Add<bool>(Key::Key_SetPlayerLoginEndState, {this, &CardMgr::OnLoginEndState});
    mSubscriptions.Add<Ref<Item>>(Key::Key_AddItem, {this, &CardMgr::OnItemChanged});
    mSubscriptions.Add<Ref<Item>>(Key::Key_SyncItemCount, {this, &CardMgr::OnItemChanged});
    mSubscriptions.Add<ITEM_ROOM, Ref<Item>>(Key::Key_RemoveItem, {this, &CardMgr::OnItemRemoved});
    mSubscriptions.Add<eCurrencyType>(Key::Key_PlayerMoneyChange, {this, &CardMgr::OnMoneyChanged});
    for (const Symbol event : {Key::Key_CardDataUpdate, Key::Key_CardS2cApplyOpenOfficial,
                               Key::Key_CardOfficialUnloadCard, Key::Key_CardS2cApplyOfficialLoadCard})
        mSubscriptions.Add<int32_t>(event, {this, &CardMgr::OnCardChanged});
    mSubscriptions.Add<TaskValueMessenger>(
        {this, &CardMgr::OnTaskValueChanged},
        {CardSolderTaskGroup, CardTaskGroup, SectionTaskGroup, CardShopRedTaskGroup});
}

}  // namespace Card
