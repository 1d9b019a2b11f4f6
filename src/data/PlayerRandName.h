#pragma once

#include <string>

#include "base/Bytes.h"
#include "base/Dictionary.h"
#include "base/Marks.h"
#include "core/Singleton.h"

/// Proposes names for new roles: a first, a middle and a last part, from the tables of a type drawn by weight.
class REFLECTED PlayerRandName final : public Singleton<PlayerRandName> {
public:
    enum class NamePart { emFirstPart, emMidPart, emLastPart, emPartNum };

    void OnLoadConfig(std::string_view file, ByteView data);
    /// A type that is named twice keeps its later weight.
    void StartLoadRandName(ByteView data);
    bool LoadPartName(ByteView data, NamePart part, std::string_view fileName);
    /// One table for all three parts.
    bool LoadTypeNameData(ByteView data, std::string_view fileName);

    /// Every faction draws from the same tables.
    std::string GetName(int32_t faction);
    int32_t GetRandNameType() const;
    std::string GetNamePart(int32_t type, NamePart part, int32_t faction) const;

private:
    struct RandNameInfo {
        int32_t percent = 0;  // the running total of the weights, in ten-thousandths
    };
    struct NamePartInfo {
        std::string name;
    };

    void BuildThresholds();

    Dictionary<int32_t, int32_t> dicRandNameData;
    Dictionary<NamePart, std::string> dicNamePart2FileName{
        {NamePart::emFirstPart, "firstname"}, {NamePart::emMidPart, "midname"}, {NamePart::emLastPart, "lastname"}};
    Dictionary<int32_t, RandNameInfo> dicRandNameInfo;
    Dictionary<std::string, Dictionary<NamePart, List<NamePartInfo>>> dicPartNameInfo;
};
