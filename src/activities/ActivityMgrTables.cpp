/*
 * Loads the activity tables into the manager's dictionaries and answers lookups from them.
 * LoadActivity and LoadActivityBaseInfo each fill part of the same ActivityInfo record, which
 * FindOrAdd finds by id or creates, so either may run first. The helpers above the loaders turn
 * cells packed with ';' and ',' into lists and items. Some of them skip a cell of the wrong shape
 * and others throw FormatError, which ends the load partway through its table.
 */
#include "activities/ActivityMgr.h"

#include <array>

#include "activities/UIHelperActions.h"
#include "base/Errors.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "data/TabFileEx.h"
#include "ui/UIHelper.h"

namespace {

using Text::Empty;

// Stands in for an empty ActivityType cell, so LoadActivityTitle skips that row, as it does one
// that says -1.
constexpr int32_t kNoTab = -1;
constexpr size_t kMaterialFields = 5;
constexpr size_t kItemKeyFields = 4;
constexpr size_t kCurrencyFields = 2;

// Pairs a column with the string member it fills; ReadColumns copies these for each row of
// LoadActivity.
const TabField<ActivityInfo, std::string> kActivityTexts[] = {
    {"Name", &ActivityInfo::mActName},
    {"TrackImage", &ActivityInfo::mTrackImg},
    {"Image", &ActivityInfo::mActImg},
    {"SignUpPos", &ActivityInfo::mSignInfo},
};

// Times and days stay text here and are parsed when a status or a description is worked out. Desc
// goes to strDesc, while LoadActivity puts its own table's Desc into mActDes.
const TabField<ActivityInfo, std::string> kScheduleTexts[] = {
    {"TimeCondition", &ActivityInfo::mTimeLine},
    {"TimeParam1", &ActivityInfo::mTimeParam1},
    {"TimeParam2", &ActivityInfo::mTimeParam2},
    {"DayParam1", &ActivityInfo::mDateParam1},
    {"DayParam2", &ActivityInfo::mDateParam2},
    {"MaxTimesDesc", &ActivityInfo::mMaxTimesDesc},
    {"Desc", &ActivityInfo::strDesc},
};

/// With their defaults for an empty cell.
struct DefaultedNumber {
    std::string_view column;
    // A pointer to member, so that one loop in LoadActivityBaseInfo can write all of these fields.
    int32_t ActivityInfo::*member;
    int32_t fallback;
};

// The fallback differs by field: an empty VipId reads as 0, but an empty SweepLevel as -1.
const DefaultedNumber kScheduleNumbers[] = {
    {"NoticeRank", &ActivityInfo::mNoticeRank, -1},     {"MaxTimes", &ActivityInfo::mMaxTimes, 0},
    {"TaskGroup", &ActivityInfo::mTaskGroup, -1},       {"VipId", &ActivityInfo::mVipId, 0},
    {"ActiveValue", &ActivityInfo::mActiveValue, 0},    {"SweepLevel", &ActivityInfo::mSweepLvl, -1},
    {"SweepVipLevel", &ActivityInfo::mSweepVipLvl, -1}, {"SweepType", &ActivityInfo::mSweepType, -1},
};

/// The entries of a cell, each split into its fields.
List<List<std::string>> Entries(std::string_view cell) {
    List<List<std::string>> entries;
    // Splits on ';' first and ',' second: "1,2;3,4" becomes {1,2} and {3,4}.
    for (const std::string& entry : Text::Split(cell, ';')) entries.Add(Text::Split(entry, ','));
    return entries;
}

List<CommonMaterialData> ReadRewards(std::string_view cell) {
    List<CommonMaterialData> rewards;
    for (const List<std::string>& fields : Entries(cell)) {
        // An entry without a comma is passed over, so an empty cell gives no rewards; from two
        // fields on, the count must be exactly five.
        if (fields.Count() <= 1) continue;
        if (fields.Count() != kMaterialFields)
            throw FormatError(Format("the reward \"{0}\" is not genre, detail, particular, level and count",
                                     Text::Join(fields, ",")));
        // Goes through float, so a field written "2.0" is accepted as well as "2".
        const auto at = [&](int32_t index) { return ToInt(Parse<float>(fields[index])); };
        rewards.Add({at(0), at(1), at(2), at(3), at(4)});
    }
    return rewards;
}

// Lenient, unlike ReadRewards: an entry with fewer than two fields is dropped without an error,
// and fields after the second are ignored.
List<ActivityTitleData> ReadTitles(std::string_view cell) {
    List<ActivityTitleData> titles;
    for (const List<std::string>& fields : Entries(cell))
        if (fields.Count() >= 2) titles.Add({fields[0], fields[1]});
    return titles;
}

/// The fields of the first entry, when there are exactly `count` of them.
std::optional<List<int32_t>> FirstEntry(std::string_view cell, size_t count) {
    // Whatever follows the first ';' is ignored: with a count of 2, "1,50;2,80" gives 1 and 50.
    const List<std::string> fields = Text::Split(Text::Split(cell, ';')[0], ',');
    // A wrong number of fields means "no value" to the caller, not an error. A field that is not
    // an integer still throws in the parse below.
    if (fields.Count() != static_cast<int32_t>(count)) return std::nullopt;
    List<int32_t> numbers;
    for (const std::string& field : fields) numbers.Add(Parse<int32_t>(field));
    return numbers;
}

List<int32_t> ReadNumbers(std::string_view cell) {
    List<int32_t> numbers;
    // Empty pieces are skipped before parsing, so "3;;7" gives 3 and 7.
    for (const std::string& piece : Text::Split(cell, ';', Empty::Skip)) numbers.Add(Parse<int32_t>(piece));
    return numbers;
}

/// The last entry wins; one whose first field is empty ends the cell.
ItemIndex ReadAwardItem(std::string_view cell) {
    ItemIndex item;
    for (const List<std::string>& fields : Entries(cell)) {
        // Must come before the count check, or an empty entry would throw instead of ending the
        // cell. If the first entry is empty, the default item is returned.
        if (fields[0].empty()) break;
        // Extra fields are allowed here; only the first four are used.
        if (fields.Count() < static_cast<int32_t>(kItemKeyFields))
            throw FormatError(
                Format("the award item \"{0}\" is not genre, detail, particular and level", Text::Join(fields, ",")));
        item = {Parse<int32_t>(fields[0]), Parse<int32_t>(fields[1]), Parse<int32_t>(fields[2]),
                Parse<int32_t>(fields[3])};
    }
    return item;
}

}  // namespace

// Gives the shared record for an id. When `added` comes back true, the caller has to file the
// record in mTabActivityInfos, since this method does not know the tab.
Ref<ActivityInfo> ActivityMgr::FindOrAdd(int32_t id, bool& added) {
    added = !mActivityInfos.ContainsKey(id);
    if (added) {
        const Ref<ActivityInfo> info = New<ActivityInfo>();
        info->mActId = id;
        mActivityInfos.Add(id, info);
    }
    return mActivityInfos[id];
}

void ActivityMgr::LoadActivityTitle(std::string_view, ByteView bytes) {
    mActTabs.Clear();
    const TabFileEx table(bytes);
    const TabColumn type = table.Column("ActivityType"), name = table.Column("ActivityName");
    for (const TabRow& row : table.Rows()) {
        const int32_t id = row.Int(type, kNoTab);
        if (id != kNoTab) mActTabs.Set(id, {id, row.String(name)});
    }
}

void ActivityMgr::LoadActivity(std::string_view, ByteView bytes) {
    mFunctionTypeDic.Clear();
    const TabFileEx table(bytes);
    const auto texts = FindColumns(table, kActivityTexts);
    const TabColumn id = table.Column("Id"), type = table.Column("ActivityType"), rank = table.Column("Rank"),
                    sign = table.Column("SignType"), titles = table.Column("ActivityTitles"),
                    award = table.Column("Award"), desc = table.Column("Desc"), addTimes = table.Column("CanAddTimes"),
                    function = table.Column("FunctionType");
    for (const TabRow& row : table.Rows()) {
        bool added = false;
        const Ref<ActivityInfo> info = FindOrAdd(row.Int(id), added);
        // Set before the record is filed below, because the main type is the key of its tab list.
        info->mMainType = row.Int(type);
        info->mSortRank = row.Int(rank);
        ReadColumns(row, *info, texts);
        info->mSignType = static_cast<eActBtnClickEventType>(row.Int(sign));
        info->mTitles = ReadTitles(row.Text(titles));
        info->mRewards = ReadRewards(row.Text(award));
        // The table writes a line break as a backslash followed by an n; this turns the pair into
        // a real newline.
        info->mActDes = Text::Replace(row.String(desc), "\\n", "\n");
        info->mCanAddTimes = row.Int(addTimes) > 0;
        // Only a new record is filed, so an id met again, in this table or the other, is not
        // listed twice.
        if (added) mTabActivityInfos.GetOrAdd(info->mMainType).Add(info);
        // Kept as text; GetFunctionType parses it on demand, so a bad value shows up at the lookup
        // and not here.
        mFunctionTypeDic.Add(info->mActId, row.String(function));
    }
}

void ActivityMgr::LoadActivityBaseInfo(std::string_view, ByteView bytes) {
    const TabFileEx table(bytes);
    const auto texts = FindColumns(table, kScheduleTexts);
    // Runs parallel to kScheduleNumbers: the column at an index belongs to the entry at the same
    // index. Its size follows the table, so a new entry there needs no change here.
    std::array<TabColumn, std::size(kScheduleNumbers)> numbers;
    for (size_t index = 0; index < numbers.size(); ++index)
        numbers[index] = table.Column(kScheduleNumbers[index].column);
    const TabColumn idColumn = table.Column("Id"), time = table.Column("TimeType"), day = table.Column("DayType"),
                    least = table.Column("NeedMinLevel"), most = table.Column("NeedMaxLevel"),
                    tasks = table.Column("TaskId"), sweepItem = table.Column("SweepCostItem"),
                    sweepCost = table.Column("SweepCost");
    for (const TabRow& row : table.Rows()) {
        const int32_t id = row.Int(idColumn);
        bool added = false;
        const Ref<ActivityInfo> info = FindOrAdd(id, added);
        // This table supplies no main type, so a record first met here goes under tab 0.
        if (added) mTabActivityInfos.GetOrAdd(0).Add(info);
        info->mActId = id;
        ReadColumns(row, *info, texts);
        for (size_t index = 0; index < numbers.size(); ++index) {
            const DefaultedNumber& number = kScheduleNumbers[index];
            (*info).*number.member = row.Int(numbers[index], number.fallback);
        }
        // An empty TimeType means one period a day, not the enum's zero value by default.
        info->mTimeType = static_cast<eActTimeType>(row.Int(time, Underlying(eActTimeType::timePeriod)));
        info->mDateType = static_cast<eActDateType>(row.Int(day));
        info->mLvlLimit = {row.Int(least), row.Int(most)};
        info->mTaskIdList = ReadNumbers(row.Text(tasks));
        // Records outlive a load, so the old cost is cleared first; otherwise a cell without a
        // valid item would leave the previous one standing.
        info->mSweepCostItem = {};
        if (const auto item = FirstEntry(row.Text(sweepItem), kMaterialFields))
            info->mSweepCostItem = {(*item)[0], (*item)[1], (*item)[2], (*item)[3], (*item)[4]};
        // Left without a value when the cell does not hold exactly two fields, which keeps "no
        // currency cost" apart from a cost of zero.
        info->mSweepCurrency.reset();
        if (const auto cost = FirstEntry(row.Text(sweepCost), kCurrencyFields))
            info->mSweepCurrency = CurrencyData{static_cast<eCurrencyType>((*cost)[0]), (*cost)[1]};
    }
}

void ActivityMgr::LoadActivityValue(std::string_view, ByteView bytes) {
    mActivityValueDict.Clear();
    const TabFileEx table(bytes);
    const TabColumn id = table.Column("ActivityAwardId"), value = table.Column("ActivityValue"),
                    item = table.Column("AwardItem");
    for (const TabRow& row : table.Rows()) {
        const ActivityValue step{row.Int(id), row.Int(value), ReadAwardItem(row.Text(item))};
        mActivityValueDict.Set(step.id, step);
        // Each row can only widen the bounds, so the order of the rows does not matter.
        MaxActivityValue = std::max(MaxActivityValue, step.value);
        MinActivityValue = std::min(MinActivityValue, step.value);
    }
}

void ActivityMgr::LoadWeekCalendar(std::string_view, ByteView bytes) {
    static const TabField<WeekData, std::string> kCells[] = {
        {"TIME", &WeekData::time}, {"DAY1", &WeekData::day1}, {"DAY2", &WeekData::day2}, {"DAY3", &WeekData::day3},
        {"DAY4", &WeekData::day4}, {"DAY5", &WeekData::day5}, {"DAY6", &WeekData::day6}, {"DAY0", &WeekData::day0},
    };
    mWeekCalendarInfo.Clear();
    const TabFileEx table(bytes);
    const auto cells = FindColumns(table, kCells);
    const TabColumn rankColumn = table.Column("Rank");
    for (const TabRow& row : table.Rows()) {
        const int32_t rank = row.Int(rankColumn);
        // Has to be a reference: the object created on the next line is stored through it into the
        // dictionary. Rows with the same rank share one WeekData.
        Ref<WeekData>& week = mWeekCalendarInfo.GetOrAdd(rank);
        if (!week) week = New<WeekData>();
        week->rank = rank;
        ReadColumns(row, *week, cells);
    }
}

void ActivityMgr::LoadActivityNotice(std::string_view, ByteView bytes) {
    // A grid: activities across, levels down; its last column and its last row are not read.
    const TabFileEx table(bytes);
    // Each activity with the column that its id, written plainly, names.
    List<std::pair<int32_t, TabColumn>> activities;
    // Row 1 holds the ids. With five columns, 2, 3 and 4 are read here, and a heading among them
    // that is not an integer throws.
    for (int32_t column = 2; column < table.columns(); ++column) {
        const int32_t id = Parse<int32_t>(table.GetString(1, column));
        if (id > 0) activities.Add({id, table.Column(ToText(id))});
    }
    const TabColumn level = table.Column("level");
    // Cleared only after the headings are read, so one that fails to parse leaves the earlier grid
    // in place.
    mActivityNoticeDic.Clear();
    for (int32_t row = 2; row < table.rows(); ++row) {
        Dictionary<int32_t, int32_t> values;
        // The inner key is the activity and the outer key, added below, is the level;
        // GetIncreaseLevel looks them up in that order.
        for (const auto& [id, column] : activities) values.Add(id, table.GetInteger(row, column.number));
        mActivityNoticeDic.Add(table.GetInteger(row, level.number), values);
    }
}

// An unknown tab gives an empty optional, so callers must check before using the list.
std::optional<List<Ref<ActivityInfo>>> ActivityMgr::GetInfoListByTab(int32_t tabId) const {
    return mTabActivityInfos.TryGet(tabId);
}

int32_t ActivityMgr::GetFunctionType(int32_t id) const {
    const std::string* type = mFunctionTypeDic.Find(id);
    // Gives 0 both for an unknown id and for an empty cell. Other text is parsed on every call and
    // throws if it is not an integer.
    return type && !type->empty() ? Parse<int32_t>(*type) : 0;
}

int32_t ActivityMgr::GetIncreaseLevel(int32_t level, int32_t actId) const {
    const Dictionary<int32_t, int32_t>* values = mActivityNoticeDic.Find(level);
    // A level that the grid lacks counts as no increase.
    return values ? values->GetOr(actId) : 0;
}
