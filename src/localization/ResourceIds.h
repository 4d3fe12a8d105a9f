// The string-table identifiers that code asks for. Code names an identifier through these
// constants, and every one of them must be in each language's table (an asset test checks
// English); a label in a scene names its own in its LocalizedText.
#pragma once

#include <array>
#include <string_view>

namespace Zorvan::Utils::Localization::ResourceIds {

// Alert buttons.
inline constexpr std::string_view OK = "ok";
inline constexpr std::string_view YES = "yes";
inline constexpr std::string_view NO = "no";
inline constexpr std::string_view CANCEL = "cancel";
inline constexpr std::string_view QUIT = "quit";
inline constexpr std::string_view RATE = "rate";
inline constexpr std::string_view DONT_SHOW_AGAIN = "dontShowAgain";
inline constexpr std::string_view WATCH_AD_POPUP_BTN = "watchAdPopupBtn";

// Alert and popup messages.
inline constexpr std::string_view EXIT_APP = "exitApp";
inline constexpr std::string_view RATE_US_DESCRIPTION = "rateUsDescription";
inline constexpr std::string_view TOO_HARD_INFO = "tooHardInfo";
inline constexpr std::string_view AVAILABLE_SOON_INFO = "AvailableSoonInfo";
inline constexpr std::string_view AVAILABLE_SOON = "availableSoon";
inline constexpr std::string_view TOTAL_SCORE_INFO = "totalScoreInfo";
inline constexpr std::string_view GAME_CENTER_LOGIN = "GameCenterLogin";
inline constexpr std::string_view GOOGLE_PLAY_GAMES_BEST_PLAYER_LOGIN =
    "GooglePlayGamesBestPlayerLogin";
inline constexpr std::string_view NO_BEST_PLAYER = "noBestPlayer";
inline constexpr std::string_view ABOUT_US = "aboutUs";
// A locked level: a video on offer, or not; the first songs need one badge, later ones three.
inline constexpr std::string_view REWARD_AD_UNLOCK_LEVEL = "rewardAdUnlockLevel";
inline constexpr std::string_view REWARD_AD_UNLOCK_LEVEL_3_STARS = "rewardAdUnlockLevel3Stars";
inline constexpr std::string_view LEVEL_LOCK_INFO = "levelLockInfo";
inline constexpr std::string_view LEVEL_LOCK_INFO_3_STARS = "levelLockInfo3Stars";

// Tutorial pages: the page's name followed by "Desc".
inline constexpr std::string_view TUTORIAL_DESC_SUFFIX = "Desc";
inline constexpr std::string_view TAP_NOTE_DESC = "TapNoteDesc";
inline constexpr std::string_view HOLD_LONG_NOTE_DESC = "HoldLongNoteDesc";
inline constexpr std::string_view POWER_UP_GAIN_DESC = "PowerUpGainDesc";
inline constexpr std::string_view USE_POWER_UP_TAP_DESC = "UsePowerUpTapDesc";
inline constexpr std::string_view USE_POWER_UP_SWIPE_DESC = "UsePowerUpSwipeDesc";
inline constexpr std::string_view SLOW_TIME_DESC = "SlowTimeDesc";
inline constexpr std::string_view CLEAR_WAY_DESC = "ClearWayDesc";
inline constexpr std::string_view DOUBLE_SCORE_DESC = "DoubleScoreDesc";
inline constexpr std::string_view POWERUPS_PICKER_DESC = "PowerupsPickerDesc";

inline constexpr std::array ALL = {
    OK,
    YES,
    NO,
    CANCEL,
    QUIT,
    RATE,
    DONT_SHOW_AGAIN,
    WATCH_AD_POPUP_BTN,
    EXIT_APP,
    RATE_US_DESCRIPTION,
    TOO_HARD_INFO,
    AVAILABLE_SOON_INFO,
    AVAILABLE_SOON,
    TOTAL_SCORE_INFO,
    GAME_CENTER_LOGIN,
    GOOGLE_PLAY_GAMES_BEST_PLAYER_LOGIN,
    NO_BEST_PLAYER,
    ABOUT_US,
    REWARD_AD_UNLOCK_LEVEL,
    REWARD_AD_UNLOCK_LEVEL_3_STARS,
    LEVEL_LOCK_INFO,
    LEVEL_LOCK_INFO_3_STARS,
    TAP_NOTE_DESC,
    HOLD_LONG_NOTE_DESC,
    POWER_UP_GAIN_DESC,
    USE_POWER_UP_TAP_DESC,
    USE_POWER_UP_SWIPE_DESC,
    SLOW_TIME_DESC,
    CLEAR_WAY_DESC,
    DOUBLE_SCORE_DESC,
    POWERUPS_PICKER_DESC,
};

}  // namespace Zorvan::Utils::Localization::ResourceIds
