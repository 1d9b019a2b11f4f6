#pragma once

#include "data/TabFileEx.h"
#include "items/tables/ItemTemplates.h"

// The readers of the template tables. Each fills the columns of its base and then its own. Numbered column names are
// formatted when a loader is made, and not for each row.

/// The columns that every template has.
class BaseDataLoader {
public:
    using RowLoaded = void (*)(const ItemIndex& index, const Ref<BASICPROP_BASEDATA>& record);

    /// Makes a `Loader::Record` of each row, and hands it to the receivers in their order.
    template <class Loader>
    static void Load(ByteView data, std::initializer_list<RowLoaded> dataReceivers) {
        const Loader loader;
        const TabFileEx table(data);
        for (const TabRow& row : table.Rows()) {
            const auto record = New<typename Loader::Record>();
            loader.LoadRow(row, *record);
            for (const RowLoaded receiver : dataReceivers) receiver(record->Index(), record);
        }
    }

    void LoadRow(const TabRow& row, BASICPROP_BASEDATA& record) const;

protected:
    /// The columns of one attribute: its name, one more number, and the ranges of its three values.
    struct AttributeColumns {
        std::string name;
        std::string number;
        std::array<std::string, 3> minimum, maximum;

        std::array<BPT_RANGE, 3> Ranges(const TabRow& row) const;
    };
    using Slots = List<AttributeColumns>;

    static List<std::string> Numbered(std::string_view format, int32_t count);
    static Slots BasicSlots(int32_t first, int32_t count);
    static Slots EnhanceSlots(int32_t count);
    /// Up to the first slot without a name.
    static List<BPT_ATTR> ReadAttributes(const TabRow& row, const Slots& slots);
};

class OtherItemLoader : public BaseDataLoader {
public:
    using Record = BASICPROP_OTHER;
    void LoadRow(const TabRow& row, Record& record) const;
};

class ScriptItemLoader : public OtherItemLoader {
public:
    void LoadRow(const TabRow& row, Record& record) const;

private:
    List<std::string> mExtParams = Numbered("ExtParam{0}", Record::kExtParamCount);
};

class MedicineItemLoader final : public ScriptItemLoader {
public:
    using Record = BASICPROP_MEDICINE;
    void LoadRow(const TabRow& row, Record& record) const;
};

class GemLoader final : public ScriptItemLoader {
public:
    using Record = BASICPROP_GEM;
    void LoadRow(const TabRow& row, Record& record) const;

private:
    Slots mBasic = BasicSlots(1, 2);
};

/// For all equipment, not only weapons.
class CommonWeaponLoader : public BaseDataLoader {
public:
    using Record = BASICPROP_EQUIPMENT;
    void LoadRow(const TabRow& row, Record& record) const;

private:
    static constexpr int32_t kRequirements = 6;

    void ReadRequirements(const TabRow& row, Record& record) const;
    void ReadEnhancements(const TabRow& row, Record& record) const;

    Slots mBasic = BasicSlots(1, Record::kAttributeSlots);
    Slots mColor = BasicSlots(1 + Record::kAttributeSlots, Record::kAttributeSlots);
    Slots mEnhance = EnhanceSlots(Record::kEnhanceSlots);
    List<std::string> mRequirementTypes = Numbered("ReqProp{0}Type", kRequirements);
    List<std::string> mRequirementValues = Numbered("ReqProp{0}Value", kRequirements);
    List<std::string> mPriceTypes = Numbered("Stuff{0}CurrencyType", 2);
    List<std::string> mPrices = Numbered("Stuff{0}Currency", 2);
};

class CommonSuitLoader final : public CommonWeaponLoader {
public:
    using Record = BASICPROP_EQUIP_SUITE;
    void LoadRow(const TabRow& row, Record& record) const;
};
