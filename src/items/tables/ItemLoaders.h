#pragma once

#include "data/TabFileEx.h"
#include "items/tables/ItemTemplates.h"

/// The four columns that name an item's template, in the tables that key their rows by it.
inline constexpr TabField<ItemIndex, int32_t> kItemIndexColumns[] = {
    {"Genre", &ItemIndex::nGenre},
    {"DetailType", &ItemIndex::nDetailType},
    {"ParticularType", &ItemIndex::nParticular},
    {"Level", &ItemIndex::nLevel},
};

// The readers of the template tables. Each fills the columns of its base and then its own. A loader is made for one
// table and finds its columns there once, numbered ones included, and not for each row.

/// The columns that every template has.
class BaseDataLoader : protected TabColumns {
public:
    using RowLoaded = void (*)(const ItemIndex& index, const Ref<BASICPROP_BASEDATA>& record);

    /// Makes a `Loader::Record` of each row, and hands it to the receivers in their order.
    template <class Loader>
    static void Load(ByteView data, std::initializer_list<RowLoaded> dataReceivers) {
        const TabFileEx table(data);
        const Loader loader(table);
        for (const TabRow& row : table.Rows()) {
            const auto record = New<typename Loader::Record>();
            loader.LoadRow(row, *record);
            for (const RowLoaded receiver : dataReceivers) receiver(record->Index(), record);
        }
    }

    using TabColumns::TabColumns;
    void LoadRow(const TabRow& row, BASICPROP_BASEDATA& record) const;

protected:
    /// The columns of one attribute: its name, one more number, and the ranges of its three values.
    struct AttributeColumns {
        TabColumn name;
        TabColumn number;
        std::array<TabColumn, 3> minimum, maximum;

        std::array<BPT_RANGE, 3> Ranges(const TabRow& row) const;
    };
    using Slots = List<AttributeColumns>;

    Slots BasicSlots(int32_t first, int32_t count) const;
    Slots EnhanceSlots(int32_t count) const;
    /// Up to the first slot without a name.
    static List<BPT_ATTR> ReadAttributes(const TabRow& row, const Slots& slots);

private:
    /// The three values of an attribute slot, which `format` names by the slot and the value's number.
    std::array<TabColumn, 3> ValueColumns(std::string_view format, int32_t slot) const;

    TabColumn mName = Find("Name"), mKind = Find("Kind"), mClass = Find("ClassName"), mGenre = Find("Genre"),
              mDetailType = Find("DetailType"), mParticular = Find("ParticularType"), mLevel = Find("Level"),
              mSeries = Find("Series"), mObjId = Find("ObjID"), mPriceType = Find("PriceType"), mPrice = Find("Price"),
              mItemValue = Find("ItemValue"), mBindType = Find("BindType"), mValuable = Find("Valuable"),
              mNameColor = Find("NameColor"), mEnhanceLimit = Find("EnhanceLimit"),
              mEnhanceLevelLimit = Find("EnhanceLevelLimit"), mIcon = Find("Icon"), mIntro = Find("Intro"),
              mHelp = Find("Help"), mReqCurrencyType = Find("ReqCurrencyType"), mReqCurrency = Find("ReqCurrency");
};

class OtherItemLoader : public BaseDataLoader {
public:
    using Record = BASICPROP_OTHER;
    using BaseDataLoader::BaseDataLoader;
    void LoadRow(const TabRow& row, Record& record) const;

private:
    TabColumn mStack = Find("Stack"), mReqLevel = Find("ReqLevel"), mCdType = Find("CDType");
};

class ScriptItemLoader : public OtherItemLoader {
public:
    using OtherItemLoader::OtherItemLoader;
    void LoadRow(const TabRow& row, Record& record) const;

private:
    std::array<TabColumn, Record::kExtParamCount> mExtParams = Numbered<Record::kExtParamCount>("ExtParam{0}");
};

class MedicineItemLoader final : public ScriptItemLoader {
public:
    using Record = BASICPROP_MEDICINE;
    using ScriptItemLoader::ScriptItemLoader;
    void LoadRow(const TabRow& row, Record& record) const;

private:
    static constexpr int32_t kAttributes = 3;

    std::array<TabColumn, kAttributes> mMagicNames = Numbered<kAttributes>("MagicName{0}"),
                                       mValues = Numbered<kAttributes>("Value{0}"),
                                       mTimes = Numbered<kAttributes>("Time{0}");
};

class GemLoader final : public ScriptItemLoader {
public:
    using Record = BASICPROP_GEM;
    using ScriptItemLoader::ScriptItemLoader;
    void LoadRow(const TabRow& row, Record& record) const;

private:
    Slots mBasic = BasicSlots(1, 2);
    TabColumn mIsOccupy = Find("IsOccupy"), mEquipDetailTypes = Find("EquipDetailTypes");
};

/// For all equipment, not only weapons.
class CommonWeaponLoader : public BaseDataLoader {
public:
    using Record = BASICPROP_EQUIPMENT;
    using BaseDataLoader::BaseDataLoader;
    void LoadRow(const TabRow& row, Record& record) const;

protected:
    static constexpr int32_t kRandomAttributes = 6;

private:
    static constexpr int32_t kRequirements = 6;

    void ReadRequirements(const TabRow& row, Record& record) const;
    void ReadEnhancements(const TabRow& row, Record& record) const;

    Slots mBasic = BasicSlots(1, Record::kAttributeSlots),
          mColor = BasicSlots(1 + Record::kAttributeSlots, Record::kAttributeSlots),
          mEnhance = EnhanceSlots(Record::kEnhanceSlots);
    std::array<TabColumn, kRequirements> mRequirementTypes = Numbered<kRequirements>("ReqProp{0}Type"),
                                         mRequirementValues = Numbered<kRequirements>("ReqProp{0}Value");
    std::array<TabColumn, 2> mPriceTypes = Numbered<2>("Stuff{0}CurrencyType"),
                             mPrices = Numbered<2>("Stuff{0}Currency");
    TabColumn mCategory = Find("Category"), mRaNumLimit = Find("RANumLimit"), mRaLevelId = Find("RALevelID"),
              mRaTypeId = Find("RATypeID"), mMinSocketOpen = Find("MinSocketOpenNum"),
              mMaxSocketOpen = Find("MaxSocketOpenNum"), mMinSocketLimit = Find("MinSocketNumLimit"),
              mMaxSocketLimit = Find("MaxSocketNumLimit"), mSkillDec = Find("SkillDec"),
              mStuffDetail = Find("Stuff1Detail"), mStuffGenre = Find("Stuff1Genre"),
              mStuffParticular = Find("Stuff1Particular"), mStuffLevel = Find("Stuff1Level"),
              mStuffCount = Find("Stuff1Count");
};

class CommonSuitLoader final : public CommonWeaponLoader {
public:
    using Record = BASICPROP_EQUIP_SUITE;
    using CommonWeaponLoader::CommonWeaponLoader;
    void LoadRow(const TabRow& row, Record& record) const;

private:
    TabColumn mSuiteId = Find("SuiteID");
    std::array<TabColumn, kRandomAttributes> mMagicNames = Numbered<kRandomAttributes>("MagicName{0}"),
                                             mMagicLevels = Numbered<kRandomAttributes>("MagicLevel{0}");
};
