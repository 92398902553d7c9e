#pragma once
// The names under which the game keeps its progress between launches. Spelled
// exactly as they have always been stored ("ChoosenPlayer", "CharactorsActive"),
// since a renamed key would lose every player's progress.

namespace StoredKeys {

inline constexpr const char* GemNumber = "GemNumber";
inline constexpr const char* ChoosenPlayer = "ChoosenPlayer";
inline constexpr const char* CharactorsActive = "CharactorsActive";
inline constexpr const char* AchievementListRecorder = "AchievementListRecorder";
inline constexpr const char* PreviousLoginDate = "PreviousLoginDate";
inline constexpr const char* TodayLoginTimes = "TodayLoginTimes";

}  // namespace StoredKeys
