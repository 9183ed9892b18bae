/*
 * Gives the shared GameConstants statics their storage and start values, and registers each of
 * them under a "GameConstants." name. The registering object stands last, so the fields above it
 * are already initialized when its constructor runs. It hands over addresses, not values.
 * ResetForTests writes the scalar start values a second time, so a changed default has to be
 * changed in both places.
 */
#include "game/state/game_constants.h"

#include "platform/core/registry.h"

int GameConstants::currentLevelNumber = 1;
int GameConstants::currentModeNumber = 0;
int GameConstants::currentPlayerNumber = 1;
int GameConstants::currentTextureNumber = 1;
int GameConstants::EnemyCount = 0;
int GameConstants::TotalEnemy = 0;
int GameConstants::DeathCount = 0;
bool GameConstants::IsControl = false;
bool GameConstants::Iswin = false;
bool GameConstants::Isfail = false;
bool GameConstants::Iswater = false;
bool GameConstants::IsHome = false;
bool GameConstants::IsPause = false;
bool GameConstants::IsRodNext = false;
bool GameConstants::IsSetting = false;
bool GameConstants::IsRodBack = false;
bool GameConstants::IsMode = false;
bool GameConstants::IsDefault = false;
int GameConstants::adid = 0;

// Index 0 holds 180 and index 9 holds the largest value, 600. A list of fewer than fifteen numbers
// would still compile and leave 0 in the entries at the end, while a longer one would not compile.
std::array<float, 15> GameConstants::timeLevelVise = {180, 200, 400, 400, 400, 400, 500, 500,
                                                      500, 600, 500, 400, 450, 550, 500};

// The texts are not uniform: entries 0 and 6 differ only by a trailing space, so comparing entries
// for equality would treat them as different objectives.
std::array<std::string, 15> GameConstants::ObjectiveStrings = {
    "Pick Passengers and drop them on time..",  "Park the Coach Bus with Safety.. ",
    "Pick Passengers and drop them on time..",  "Pick Passengers and drop them on time..",
    "Park the Coach Bus with Safety.. ",        "Pick Passengers and drop them on time..",
    "Pick Passengers and drop them on time.. ", "Park the Coach Bus with Safety.. ",
    "Pick Passengers and drop them on time.. ", "Pick Passengers and drop them on time.. ",
    "Pick Passengers and drop them on time..",  "Pick Passengers and drop them on time..",
    "Park the Coach Bus with Safety.. ",        "Pick Passengers and drop them on time..",
    "Pick Passengers and drop them on time..",
};

// Covers the ints and bools only: timeLevelVise and ObjectiveStrings keep whatever was last
// written to them, so a test that changes either must put it back itself.
void GameConstants::ResetForTests() {
    currentLevelNumber = 1;
    currentModeNumber = 0;
    currentPlayerNumber = 1;
    currentTextureNumber = 1;
    EnemyCount = TotalEnemy = DeathCount = 0;
    IsControl = Iswin = Isfail = Iswater = IsHome = IsPause = false;
    IsRodNext = IsSetting = IsRodBack = IsMode = IsDefault = false;
    adid = 0;
}

namespace {
// The driver and tests name these as "GameConstants.<field>".
struct RegisterGameConstants {
    // Runs during static initialization through the single object defined below. The names are
    // plain strings, so renaming a field does not rename its key, and a new field needs its own
    // line here to be reachable by name.
    RegisterGameConstants() {
        using tl::RegisterStatic;
        RegisterStatic("GameConstants.currentLevelNumber", &GameConstants::currentLevelNumber);
        RegisterStatic("GameConstants.currentModeNumber", &GameConstants::currentModeNumber);
        RegisterStatic("GameConstants.currentPlayerNumber", &GameConstants::currentPlayerNumber);
        RegisterStatic("GameConstants.currentTextureNumber", &GameConstants::currentTextureNumber);
        RegisterStatic("GameConstants.EnemyCount", &GameConstants::EnemyCount);
        RegisterStatic("GameConstants.TotalEnemy", &GameConstants::TotalEnemy);
        RegisterStatic("GameConstants.DeathCount", &GameConstants::DeathCount);
        RegisterStatic("GameConstants.IsControl", &GameConstants::IsControl);
        RegisterStatic("GameConstants.Iswin", &GameConstants::Iswin);
        RegisterStatic("GameConstants.Isfail", &GameConstants::Isfail);
        RegisterStatic("GameConstants.Iswater", &GameConstants::Iswater);
        RegisterStatic("GameConstants.IsHome", &GameConstants::IsHome);
        RegisterStatic("GameConstants.IsPause", &GameConstants::IsPause);
        RegisterStatic("GameConstants.IsRodNext", &GameConstants::IsRodNext);
        RegisterStatic("GameConstants.IsSetting", &GameConstants::IsSetting);
        RegisterStatic("GameConstants.IsRodBack", &GameConstants::IsRodBack);
        RegisterStatic("GameConstants.IsMode", &GameConstants::IsMode);
        RegisterStatic("GameConstants.IsDefault", &GameConstants::IsDefault);
        RegisterStatic("GameConstants.adid", &GameConstants::adid);
        RegisterStatic("GameConstants.timeLevelVise", &GameConstants::timeLevelVise);
        RegisterStatic("GameConstants.ObjectiveStrings", &GameConstants::ObjectiveStrings);
    }
} registerGameConstants;
}  // namespace
