// The numbers and small rules a fish lives by, kept apart from the component so a
// test can ask them without a scene: how near a lure must come to be chased, when
// a chase is given up, which catches earn clock time, what the counter reads, and
// which levels judge fish by their colour.
#pragma once

#include <string>
#include <string_view>

namespace FishRules {

inline constexpr float kChaseRange = 6;      // a lure nearer than this is chased...
inline constexpr float kLureMaxHeight = 1;   // ...while it stays below this height
inline constexpr float kGiveUpRange = 8;     // a chase further than this turns back
inline constexpr float kBiteRange = 0.4f;    // nearer than this the fish bites
inline constexpr float kHomeRange = 1;       // a returning fish is home within this
inline constexpr float kChaseSpeed = 6;      // units per second
inline constexpr float kReturnSpeed = 8;     // units per second
inline constexpr float kCircleRate = 2;      // radians per second round the home spot
inline constexpr float kBonusSeconds = 40;   // clock time a rewarding catch adds
inline constexpr float kRemoveDelay = 1.5f;  // a caught fish stays this long
inline constexpr float kWrongFishWait = 4;   // seconds before a wrong fish fails the level

inline constexpr const char* kBonusTag = "Bonus";
inline constexpr const char* kWrongTag = "other";
inline constexpr const char* kRightTag = "Blue";

// A catch adds kBonusSeconds: outside the boat and snow modes (or for a bonus fish
// in them), in levels 6 to 10 and 16 to 20, or every catch of mode 6.
bool CatchAddsTime(int mode, int level, std::string_view tag);

// The counter after a catch: the count alone in mode 6, else "count / total".
std::string CountText(int mode, int count, int total);

// Levels where touching a fish is judged by its colour tag.
bool IsColourLevel(int mode, int level);

}  // namespace FishRules
