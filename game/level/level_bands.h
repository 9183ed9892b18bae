// The level tables of the five listed modes: clock and fish target per level, the
// extra fish set a level wakes, the start or help panel and the objective text it
// shows. Plain functions of mode and level, so they can be checked without a scene.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace LevelBands {

inline constexpr int kNormal = 1;
inline constexpr int kStream = 2;
inline constexpr int kBoat = 3;
inline constexpr int kSnow = 4;
inline constexpr int kForest = 5;
inline constexpr int kTimed = 6;
inline constexpr int kFirstLevel = 1;
inline constexpr int kLastLevel = 20;

// Which of the level manager's lists an extra fish set comes from.
enum class FishList { None, Color, Boat };

struct Band {
    float clock = 0;  // seconds
    int target = 0;   // fish to catch
    FishList list = FishList::None;
    int set = -1;                   // entry of that list
    std::vector<std::string> logs;  // band log lines, in order
};

// Null for a level outside 1 to 20.
std::optional<Band> SimpleBand(int level);
std::optional<Band> StreamBand(int level);
std::optional<Band> BoatBand(int level);
std::optional<Band> SnowBand(int level);
std::optional<Band> ForestBand(int level);
// The handler's band for modes 1 to 5; null for other modes and levels.
std::optional<Band> BandFor(int mode, int level);

// lo <= v <= hi.
inline bool InRange(int v, int lo, int hi) {
    return v >= lo && v <= hi;
}

bool IsListedMode(int mode);  // 1 to 5: modes with a level list
bool IsLevelInList(int level);

enum class Panel { Start, Help };
struct StartPanel {
    Panel panel = Panel::Start;
    int objective = 0;       // entry of the eight objective texts
    bool stopsClock = true;  // false: the clock flag is left as it is
};
// The panel a level opens behind; null when the level starts at once.
std::optional<StartPanel> PanelFor(int mode, int level);

// The objective the info reward shows; null when none applies.
std::optional<int> InfoObjective(int mode, int level);

// Sky of a listed mode: 0 day (normal, forest), 1 snow, 2 evening (stream, boat).
int SkyIndex(int mode);

}  // namespace LevelBands
