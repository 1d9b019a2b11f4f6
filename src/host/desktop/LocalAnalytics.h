#pragma once

#include "base/List.h"
#include "host/Analytics.h"

/// Keeps the latest reports in memory, and sends them nowhere.
class LocalAnalytics final : public Analytics {
public:
    struct Event {
        std::string name;
        std::string userId;
        /// Its own, and the super properties that they do not replace.
        AnalyticsProperties properties;
    };

    const List<Event>& Events() const { return mEvents; }
    /// Of the user who is logged in.
    const AnalyticsProperties& UserProperties() { return mUsers[mUserId]; }

    void Login(const std::string& userId) override { mUserId = userId; }
    void Logout() override { mUserId.clear(); }
    using Analytics::Track;
    void Track(const std::string& event, const AnalyticsProperties& properties) override;
    void SetUserProperties(const AnalyticsProperties& properties) override;
    void SetUserPropertiesOnce(const AnalyticsProperties& properties) override;
    void SetSuperProperties(const AnalyticsProperties& properties) override;
    void ClearSuperProperties() override { mSuperProperties.clear(); }

private:
    std::string mUserId;
    List<Event> mEvents;
    std::map<std::string, AnalyticsProperties> mUsers;
    AnalyticsProperties mSuperProperties;
};
