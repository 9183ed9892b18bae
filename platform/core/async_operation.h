// A background scene load as the game sees it: progress from 0 to 1 and a done
// flag, polled once a frame.
#pragma once

namespace tl {

struct AsyncOperation {
    float progress = 0;
    bool isDone = false;
    bool failed = false;
};

}  // namespace tl
