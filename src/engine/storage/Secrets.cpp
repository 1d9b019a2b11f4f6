/*
 * Passes each call on to one process-wide `SecretStore`, which is the libsecret key service unless
 * `SetStore` put another in its place. Secrets are filed under the account name, and nothing is
 * cached here.
 */
#include "engine/storage/Secrets.h"

#include <libsecret/secret.h>

#include "base/Immortal.h"
#include "engine/platform/Application.h"

namespace {

constexpr const char* kAccount = "account";

/// The desktop's key service. Every failure, its absence included, reads as "nothing is stored".
class KeyService final : public SecretStore {
public:
    bool Store(const std::string& account, const std::string& secret) override {
        const std::string label = std::string(Application::kName) + ": " + account;
        // The last null ends the attribute list; the one before `kAccount` drops the error's
        // details, leaving just the result.
        return secret_password_store_sync(&mSchema, SECRET_COLLECTION_DEFAULT, label.c_str(), secret.c_str(), nullptr,
                                          nullptr, kAccount, account.c_str(), nullptr);
    }

    std::optional<std::string> Read(const std::string& account) override {
        // The text belongs to libsecret and needs its own free function, so it is copied out. An
        // empty secret is still a value; only null means none.
        const std::unique_ptr<char, decltype(&secret_password_free)> secret(
            secret_password_lookup_sync(&mSchema, nullptr, nullptr, kAccount, account.c_str(), nullptr),
            secret_password_free);
        return secret ? std::optional<std::string>(secret.get()) : std::nullopt;
    }

    void Remove(const std::string& account) override {
        secret_password_clear_sync(&mSchema, nullptr, nullptr, kAccount, account.c_str(), nullptr);
    }

private:
    SecretSchema mSchema{Application::kIdentifier, SECRET_SCHEMA_NONE, {{kAccount, SECRET_SCHEMA_ATTRIBUTE_STRING}}};
};

// Made at first use, so a `SetStore` before that keeps `KeyService` from being created. After
// `SetStore` with null, the next call makes one anew.
std::unique_ptr<SecretStore>& TheStore() {
    auto& store = Immortal<std::unique_ptr<SecretStore>>();
    if (!store) store = std::make_unique<KeyService>();
    return store;
}

}  // namespace

bool Secrets::Store(const std::string& account, const std::string& secret) {
    return TheStore()->Store(account, secret);
}
std::optional<std::string> Secrets::Read(const std::string& account) { return TheStore()->Read(account); }
void Secrets::Remove(const std::string& account) { TheStore()->Remove(account); }
void Secrets::SetStore(std::unique_ptr<SecretStore> store) { TheStore() = std::move(store); }
