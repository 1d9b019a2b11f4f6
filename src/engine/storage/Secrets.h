#pragma once

#include <memory>
#include <optional>
#include <string>

/// Somewhere to keep one secret text for each account.
class SecretStore {
public:
    virtual ~SecretStore() = default;
    virtual bool Store(const std::string& account, const std::string& secret) = 0;
    virtual std::optional<std::string> Read(const std::string& account) = 0;
    virtual void Remove(const std::string& account) = 0;
};

/// Passwords, kept by the desktop's key service. With no such service they are not remembered.
class Secrets {
public:
    /// False when the secret was not kept.
    static bool Store(const std::string& account, const std::string& secret);
    static std::optional<std::string> Read(const std::string& account);
    static void Remove(const std::string& account);

    /// Takes the key service's place, so that tests leave the user's key ring alone.
    static void SetStore(std::unique_ptr<SecretStore> store);
};
