// What the menu sells for coins: rods 1 to 4 on the rod screen and the finishes 3 to
// 10 in the store (a slot's first finish, then its second).
#pragma once

#include <array>
#include <cstddef>

namespace Prices {

inline constexpr int kFirstFinish = 3;
inline constexpr int kLastFinish = 10;

// 0 for a rod that cannot be bought: rod 0 is given, and a sixth rod has no price.
inline int Rod(int rod) {
    constexpr std::array<int, 5> kRods{0, 5000, 7000, 8000, 9000};
    return rod >= 1 && rod < static_cast<int>(kRods.size()) ? kRods[static_cast<size_t>(rod)] : 0;
}

// Finish f's entry within its slot: 0 for the first, 1 for the second.
inline int FinishEntry(int finish) {
    return (finish - kFirstFinish) % 2;
}

inline int Finish(int finish) {
    return 1000 + 500 * FinishEntry(finish);
}

}  // namespace Prices
