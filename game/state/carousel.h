// A row of panels that shows one at a time (rods, store slots, level pages): the next
// and the previous stop at the ends.
#pragma once

#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/object.h"

namespace Carousel {

// Moves `index` one step towards the last of `count` panels (step > 0) or towards the
// first (step < 0); false, and `index` left as it is, at that end.
inline bool Step(int& index, int count, int step) {
    const bool moves = step < 0 ? index > 0 : index < count - 1;
    if (moves) index += step < 0 ? -1 : 1;
    return moves;
}

// Panel i is active exactly when i is `index`, switched in order; missing panels are
// skipped.
inline void Show(const std::vector<tl::Ref<tl::GameObject>>& panels, int index) {
    for (size_t i = 0; i < panels.size(); ++i)
        if (panels[i]) panels[i]->SetActive(static_cast<int>(i) == index);
}

}  // namespace Carousel
