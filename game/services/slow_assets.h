// Assets that take long enough to make to be felt in a load: started on a worker
// thread when the game starts, so that they are made while the splash and the menu
// show rather than when the level loads.
#pragma once

namespace tl {
class Engine;
}

void PrefetchSlowAssets(tl::Engine& engine);
