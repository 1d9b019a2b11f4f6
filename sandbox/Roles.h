#pragma once

#include <filesystem>
#include <functional>
#include <list>
#include <nlohmann/json.hpp>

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

    /// Outlasts a connection. What of it lasts from one run of the sandbox to the next is in `kept`.
    Attachments state;
    /// What each feature keeps of `state`, by the feature's name, as the file holds it.
    nlohmann::json kept = nlohmann::json::object();

    std::string Guid() const { return Format("{0:D8}-0000-4000-8000-000000000000", id); }
};

/// How a feature keeps a part of each role's `state` from one run of the sandbox to the next.
struct Keepsake {
    /// What to keep of the role.
    std::function<nlohmann::json(Role&)> save;
    /// Takes back what `save` gave, into a role whose state is new. It throws on what it cannot take, and checks
    /// what it takes as it would a client's request: the file may be old, damaged or edited by hand.
    std::function<void(Role&, const nlohmann::json&)> load;
};

/// Every role of every account. A role stays where it is for as long as it exists.
class Roles {
public:
    /// With no file, roles are only kept in memory. A file that cannot be read is set aside, and the roles begin
    /// afresh.
    explicit Roles(std::filesystem::path file);

    /// Gives it an id and a creation time.
    Role& Add(Role role);
    void Remove(const Role& role);
    /// From now on keeps that part of each role, and takes back what an earlier run kept of it. What a role kept
    /// under a name that no feature takes is kept as it was.
    void Keep(const std::string& part, Keepsake keepsake);
    /// Writes the file, when what it would hold has changed since it was last read or written.
    void Save();

    Role* Find(uint32_t id);
    Role* Find(std::string_view name);
    std::vector<Role*> Of(std::string_view account);

private:
    std::string Text();
    void SetAside();

    std::filesystem::path mFile;
    std::list<Role> mRoles;
    std::map<std::string, Keepsake> mKeepsakes;
    /// What the file holds, as far as this run knows.
    std::string mWritten;
};

}  // namespace sandbox
