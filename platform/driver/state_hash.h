// A fingerprint of the game state, for checking that a run plays out the same:
// every live object's name, active flag and world placement, each component's
// enabled flag and reflected value fields, the statics, the clock and the store.
// Numbers count to 1e-4, so a fingerprint does not hang on the last bits of a float
// that no player could see.
#pragma once

#include <cstdint>
#include <string>

namespace tl {

class Engine;

uint64_t StateHash(const Engine& engine);
/// The hash as the driver prints it: 16 lower-case hex digits.
std::string StateHashText(uint64_t hash);

}  // namespace tl
