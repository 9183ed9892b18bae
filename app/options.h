// Command line of the tightline executable.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct AppOptions {
    bool headless = false;
    bool help = false;
    bool version = false;
    std::string dataDir;
    std::string assetsDir;  // empty: the game's own assets
    unsigned long long seed = 1;
    bool seedGiven = false;
    float frameDt = 1.0f / 60.0f;
    bool frameDtGiven = false;  // a window then steps by it too, for repeatable pictures
    std::string scene;
    std::string script;  // file or "-"
    std::vector<std::string> settings;
    std::string screenshot;
    int frames = -1;
    bool autoplay = false;
    int mode = 0;
    int level = 0;
    int runs = 1;
    std::string exportSave;
    std::string importSave;
};

// Null and a message on a bad command line.
std::optional<AppOptions> ParseOptions(const std::vector<std::string>& args, std::string& error);
const char* UsageText();
