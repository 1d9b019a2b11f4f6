/*
 * Keeps host messages as lines in order of arrival. A logout drops its argument, and answers and
 * voice events carry no prefix, so the two cannot be told apart in `heard`.
 */
#pragma once

#include "engine/scene/Component.h"

/// Notes the host's messages.
class HostListener final : public Component {
public:
    List<std::string> heard;

    void onAppStartup(const std::string& result) { heard.Add("startup " + result); }
    void onSDKLoginSucess(const std::string& result) { heard.Add("login " + result); }
    void onLogout(const std::string&) { heard.Add("logout"); }
    void onPhotoSelected(const std::string& path) { heard.Add("photo " + path); }
    void OnAnswer(const std::string& answer) { heard.Add(answer); }
    /// Of the voice service.
    void OnEvent(const std::string& text) { heard.Add(text); }
};
