// Process-wide state of a run that is never saved: what is being played, the
// fish count against its target, the freeze flag and how the last level ended.
// Every scene reads and writes these directly.
#pragma once

#include <array>
#include <string>

struct GameConstants {
    static int currentLevelNumber;
    static int currentModeNumber;
    static int currentPlayerNumber;
    static int currentTextureNumber;
    static int EnemyCount;
    static int TotalEnemy;
    static int DeathCount;
    static bool IsControl;
    static bool Iswin;
    static bool Isfail;
    static bool Iswater;
    static bool IsHome;
    static bool IsPause;
    static bool IsRodNext;
    static bool IsSetting;
    static bool IsRodBack;
    static bool IsMode;
    static bool IsDefault;
    static int adid;
    static std::array<float, 15> timeLevelVise;
    static std::array<std::string, 15> ObjectiveStrings;

    // Back to the values a fresh process starts with (tests only; the game never
    // resets the class as a whole).
    static void ResetForTests();
};
