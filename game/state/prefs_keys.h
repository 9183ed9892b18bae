// Every key of the saved progress, named once. Game code writes Keys::Coins, never
// the string, so a typo cannot create a second key.
#pragma once

#include <array>
#include <string>

namespace Keys {

// Mode and level choice, unlocking.
inline constexpr const char* Mode = "Mode";
inline constexpr std::array<const char*, 5> LevelOfMode = {"Level", "LevelStream", "LevelBoat",
                                                           "LevelSnow", "LevelForest"};
inline constexpr std::array<const char*, 5> UnlockOfMode = {"unlocklevels", "unlocklevelsStream",
                                                            "unlocklevelsBoat", "unlocklevelsSnow",
                                                            "unlocklevelsForest"};
inline constexpr const char* Level = "Level";
inline constexpr const char* LevelStream = "LevelStream";
inline constexpr const char* LevelBoat = "LevelBoat";
inline constexpr const char* LevelSnow = "LevelSnow";
inline constexpr const char* LevelForest = "LevelForest";
inline constexpr const char* unlocklevels = "unlocklevels";
inline constexpr const char* unlocklevelsStream = "unlocklevelsStream";
inline constexpr const char* unlocklevelsBoat = "unlocklevelsBoat";
inline constexpr const char* unlocklevelsSnow = "unlocklevelsSnow";
inline constexpr const char* unlocklevelsForest = "unlocklevelsForest";
inline constexpr const char* Next = "Next";
inline constexpr const char* LoadModSelection = "LoadModSelection";

// Economy and results.
inline constexpr const char* Coins = "Coins";
inline constexpr const char* Xp = "Xp";
inline constexpr const char* btime = "btime";
// Rank achievements "1" to "15".
inline std::string Achievement(int n) {
    return std::to_string(n);
}
inline constexpr const char* Rate = "Rate";
inline constexpr const char* TotalCoinsEarned = "TotalCoinsEarned";

// Rods and finishes.
inline constexpr const char* SelectRod = "SelectRod";
// Owned rods 1 to 5 ("Rod6" is read but never written).
inline constexpr std::array<const char*, 5> RodOwned = {"Rod2", "Rod3", "Rod4", "Rod5", "Rod6"};
inline constexpr std::array<const char*, 5> RodOwnedWord = {"two", "three", "four", "five", "six"};
// Finishes 3 to 10: index f - 3.
inline constexpr std::array<const char*, 8> FinishBought = {
    "3rd_tex_buy", "4th_tex_buy", "5th_tex_buy", "6th_tex_buy",
    "7th_tex_buy", "8th_tex_buy", "9th_tex_buy", "10th_tex_buy"};
inline constexpr std::array<const char*, 8> FinishOwned = {"3rd_text", "4th_text", "5th_text",
                                                           "6th_text", "7th_text", "8th_text",
                                                           "9th_text", "10th_text"};
// Chosen finish of slots 0 to 3.
inline constexpr std::array<const char*, 4> FinishChosen = {"3rd_tex", "5th_tex", "7th_tex",
                                                            "9th_tex"};

// Settings and the second chance.
inline constexpr const char* SOUND = "SOUND";
inline constexpr const char* Rewarded = "Rewarded";

// One-time hints.
inline constexpr const char* HelpDialogue = "HelpDialogue";
inline constexpr const char* ObjectiveDialogue = "ObjectiveDialogue";
inline constexpr const char* ThroughArrow = "ThroughArrow";
inline constexpr const char* throughHock = "throughHock";
inline constexpr const char* PullHock = "PullHock";
inline constexpr const char* PlayhandMenu = "PlayhandMenu";
inline constexpr const char* PlayhandRod = "PlayhandRod";
inline constexpr const char* ModeSelectionhand = "ModeSelectionhand";
inline constexpr const char* levelSelectionhand = "levelSelectionhand";

// Level start panels of modes 1 to 5.
inline constexpr std::array<const char*, 5> HelpOfMode = {"Help", "HelpStream", "HelpBoat",
                                                          "HelpSnow", "HelpForest"};
inline constexpr const char* Help = "Help";

// Written and read by nothing, but part of the saved data.
inline constexpr const char* Count = "Count";
inline constexpr const char* down = "down";
inline constexpr const char* Call = "Call";
inline constexpr const char* SelcetedLevels = "SelcetedLevels";
inline constexpr const char* Home = "Home";
inline constexpr const char* Gun2 = "Gun2";
inline constexpr const char* Gun3 = "Gun3";
inline constexpr const char* buyDamage = "buyDamage";
inline constexpr const char* buyHitpoints = "buyHitpoints";
inline constexpr const char* arrows = "arrows";

// String flags.
inline constexpr const char* True = "true";
inline constexpr const char* False = "false";

}  // namespace Keys
