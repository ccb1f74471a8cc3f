/*
 * Carries the game's own settings between a GameSettings value and a settings table. GameServices
 * calls declare before it loads the file and from after it; storeInto writes a value back. A new
 * setting needs the same section and key in all three.
 */
#include "content/startup/GameSettings.hpp"

#include "content/ui/UiScale.hpp"
#include "engine/platform/WebAddress.hpp"

namespace content {

void GameSettings::declare(eng::SettingsTable& t) {
    // A default-made value supplies the defaults, so the member initialisers in the header are
    // their only source.
    const GameSettings d;
    t.declareString("ads", "application_id", d.ads.applicationId);
    t.declareString("ads", "rewarded_unit_id", d.ads.rewardedUnitId);
    // The address goes to the system's browser: only web addresses are taken.
    t.declareString("help", "video_url", d.help.videoUrl, eng::isWebAddress);
    t.declareString("ui", "scale", d.ui.scale,
                    [](std::string_view v) { return parseUiScale(v).has_value(); });
}

GameSettings GameSettings::from(const eng::SettingsTable& t) {
    GameSettings s;
    s.ads.applicationId = t.getString("ads", "application_id");
    s.ads.rewardedUnitId = t.getString("ads", "rewarded_unit_id");
    s.help.videoUrl = t.getString("help", "video_url");
    s.ui.scale = t.getString("ui", "scale");
    return s;
}

void GameSettings::storeInto(eng::SettingsTable& t) const {
    t.setString("ads", "application_id", ads.applicationId);
    t.setString("ads", "rewarded_unit_id", ads.rewardedUnitId);
    t.setString("help", "video_url", help.videoUrl);
    t.setString("ui", "scale", ui.scale);
}

}  // namespace content
