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
class BaseDataLoader {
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

    explicit BaseDataLoader(const TabFileEx& table);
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

    static List<TabColumn> Numbered(const TabFileEx& table, std::string_view format, int32_t count);
    static Slots BasicSlots(const TabFileEx& table, int32_t first, int32_t count);
    static Slots EnhanceSlots(const TabFileEx& table, int32_t count);
    /// Up to the first slot without a name.
    static List<BPT_ATTR> ReadAttributes(const TabRow& row, const Slots& slots);

private:
    TabColumn mName, mKind, mClass, mGenre, mDetailType, mParticular, mLevel, mSeries, mObjId, mPriceType, mPrice,
        mItemValue, mBindType, mValuable, mNameColor, mEnhanceLimit, mEnhanceLevelLimit, mIcon, mIntro, mHelp,
        mReqCurrencyType, mReqCurrency;
};

class OtherItemLoader : public BaseDataLoader {
public:
    using Record = BASICPROP_OTHER;
    explicit OtherItemLoader(const TabFileEx& table);
    void LoadRow(const TabRow& row, Record& record) const;

private:
    TabColumn mStack, mReqLevel, mCdType;
};

class ScriptItemLoader : public OtherItemLoader {
public:
    explicit ScriptItemLoader(const TabFileEx& table);
    void LoadRow(const TabRow& row, Record& record) const;

private:
    List<TabColumn> mExtParams;
};

class MedicineItemLoader final : public ScriptItemLoader {
public:
    using Record = BASICPROP_MEDICINE;
    explicit MedicineItemLoader(const TabFileEx& table);
    void LoadRow(const TabRow& row, Record& record) const;

private:
    List<TabColumn> mMagicNames, mValues, mTimes;
};

class GemLoader final : public ScriptItemLoader {
public:
    using Record = BASICPROP_GEM;
    explicit GemLoader(const TabFileEx& table);
    void LoadRow(const TabRow& row, Record& record) const;

private:
    Slots mBasic;
    TabColumn mIsOccupy, mEquipDetailTypes;
};

/// For all equipment, not only weapons.
class CommonWeaponLoader : public BaseDataLoader {
public:
    using Record = BASICPROP_EQUIPMENT;
    explicit CommonWeaponLoader(const TabFileEx& table);
    void LoadRow(const TabRow& row, Record& record) const;

private:
    static constexpr int32_t kRequirements = 6;

    void ReadRequirements(const TabRow& row, Record& record) const;
    void ReadEnhancements(const TabRow& row, Record& record) const;

    Slots mBasic, mColor, mEnhance;
    List<TabColumn> mRequirementTypes, mRequirementValues, mPriceTypes, mPrices;
    TabColumn mCategory, mRaNumLimit, mRaLevelId, mRaTypeId, mMinSocketOpen, mMaxSocketOpen, mMinSocketLimit,
        mMaxSocketLimit, mSkillDec, mStuffDetail, mStuffGenre, mStuffParticular, mStuffLevel, mStuffCount;
};

class CommonSuitLoader final : public CommonWeaponLoader {
public:
    using Record = BASICPROP_EQUIP_SUITE;
    explicit CommonSuitLoader(const TabFileEx& table);
    void LoadRow(const TabRow& row, Record& record) const;

private:
    TabColumn mSuiteId;
    List<TabColumn> mMagicNames, mMagicLevels;
};
