#include "sandbox/Roles.h"

#include <nlohmann/json.hpp>

#include "base/Files.h"
#include "base/Json.h"
#include "base/Log.h"
#include "engine/scene/Time.h"

namespace sandbox {

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Role, id, account, name, sex, faction, camp, level, armor, weapon, hair,
                                                face, createTime, mapId, x, y)

namespace {
constexpr uint32_t kFirstRoleId = 1001;
}

Roles::Roles(std::filesystem::path file) : mFile(std::move(file)) {
    if (mFile.empty() || !Files::Exists(mFile)) return;
    Guarded("Sandbox, saved roles", [&] { ReadJson(Files::ReadText(mFile)).get_to(mRoles); });
}

Role& Roles::Add(Role role) {
    role.id = mRoles.empty() ? kFirstRoleId : mRoles.back().id + 1;
    role.createTime = static_cast<uint32_t>(Time::UtcNow().UnixSeconds());
    mRoles.push_back(std::move(role));
    Save();
    return mRoles.back();
}

void Roles::Remove(const Role& role) {
    mRoles.remove_if([id = role.id](const Role& other) { return other.id == id; });
    Save();
}

void Roles::Save() const {
    if (mFile.empty()) return;
    // A name may have been cut inside a character.
    Files::WriteText(mFile, nlohmann::json(mRoles).dump(2, ' ', false, nlohmann::json::error_handler_t::replace));
}

Role* Roles::Find(uint32_t id) {
    const auto found = std::ranges::find(mRoles, id, &Role::id);
    return found == mRoles.end() ? nullptr : &*found;
}

Role* Roles::Find(std::string_view name) {
    const auto found = std::ranges::find(mRoles, name, &Role::name);
    return found == mRoles.end() ? nullptr : &*found;
}

std::vector<Role*> Roles::Of(std::string_view account) {
    std::vector<Role*> roles;
    for (Role& role : mRoles)
        if (role.account == account) roles.push_back(&role);
    return roles;
}

}  // namespace sandbox
