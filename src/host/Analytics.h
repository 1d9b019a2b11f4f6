#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>

#include "base/Ref.h"

using AnalyticsValue = std::variant<bool, int64_t, double, std::string>;
using AnalyticsProperties = std::map<std::string, AnalyticsValue>;

/// Where the client reports how it is used.
class Analytics : public Object {
public:
    virtual void Login(const std::string& userId) = 0;
    virtual void Logout() = 0;

    void Track(const std::string& event) { Track(event, {}); }
    virtual void Track(const std::string& event, const AnalyticsProperties& properties) = 0;

    virtual void SetUserProperties(const AnalyticsProperties& properties) = 0;
    /// Leaves alone the properties that the user already has.
    virtual void SetUserPropertiesOnce(const AnalyticsProperties& properties) = 0;

    /// Properties that go with every later event.
    virtual void SetSuperProperties(const AnalyticsProperties& properties) = 0;
    virtual void ClearSuperProperties() = 0;
};
