// How the level clock and numbers read on screen and in the log.
#pragma once

#include <string>

namespace LevelClock {

// "{0:00} : {1:00} " of whole minutes and seconds, with its trailing blank:
// 83.4 reads "01 : 23 ", 600 reads "10 : 00 ". Below zero the minute goes to -01.
std::string ClockText(float seconds);

// A float in its shortest decimal spelling ("120", "39.98"), as log lines show it.
std::string Decimal(float value);

}  // namespace LevelClock
