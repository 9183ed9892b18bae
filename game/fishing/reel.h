// The reel's line state: how much line is out, how freely it pays out during a
// cast, and whether a cast is under way.
#pragma once

struct Reel {
    float featherFactor = 1;
    float lineLength = 1;
    bool casting = false;
};
