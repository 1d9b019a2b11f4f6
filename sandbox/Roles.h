#pragma once

#include <filesystem>
#include <list>

#include "net/records/GatewayRecords.h"

namespace sandbox {

/// Values that features keep for themselves, one of each type.
class Attachments {
public:
    /// Made on first use.
    template <class T>
    T& Get() {
        std::shared_ptr<void>& value = mValues[typeid(T)];
        if (!value) value = std::make_shared<T>();
        return *static_cast<T*>(value.get());
    }

private:
    std::map<std::type_index, std::shared_ptr<void>> mValues;
};

/// A character of an account.
struct Role {
    static constexpr uint32_t kFirstMap = 1;
    /// The square of the first map, in server units.
    static constexpr int32_t kStartX = 40 * 128;
    static constexpr int32_t kStartY = 36 * 128;

    uint32_t id = 0;
    std::string account;
    std::string name;
    uint8_t sex = 0;
    uint8_t faction = 1;
    int32_t camp = 1;
    int32_t level = 1;
    uint16_t armor = 1;
    uint16_t weapon = 1;
    uint16_t hair = 1;
    std::array<uint16_t, kFaceFeatureCount> face{};
    uint32_t createTime = 0;
    uint32_t mapId = kFirstMap;
    int32_t x = kStartX;
    int32_t y = kStartY;

    /// Outlasts a connection, but is not saved.
    Attachments state;

    std::string Guid() const { return Format("{0:D8}-0000-4000-8000-000000000000", id); }
};

/// Every role of every account. A role stays where it is for as long as it exists.
class Roles {
public:
    /// With no file, roles are only kept in memory.
    explicit Roles(std::filesystem::path file);

    /// Gives it an id and a creation time.
    Role& Add(Role role);
    void Remove(const Role& role);
    void Save() const;

    Role* Find(uint32_t id);
    Role* Find(std::string_view name);
    std::vector<Role*> Of(std::string_view account);

private:
    std::filesystem::path mFile;
    std::list<Role> mRoles;
};

}  // namespace sandbox
