// The real executable, run through the shell as a player or a script would run it,
// for the tests of this folder.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace tl::testing {

struct GameOutcome {
    int status = -1;  // exit status; -1 when it did not exit
    std::string out;  // stdout and stderr together
};

// `args` pass through the shell as written; a non-empty `script` is handed over
// with --script; `env` ("NAME=value ...") is set for the game alone.
inline GameOutcome RunGame(const std::string& args, const std::string& script = "",
                           const std::string& env = "") {
    std::string cmd = (env.empty() ? "" : "env " + env + " ") + std::string(TL_BINARY) + " " + args;
    std::filesystem::path file = std::filesystem::temp_directory_path() /
                                 ("tl_game_" + std::to_string(std::random_device{}()) + ".script");
    if (!script.empty()) {
        std::ofstream(file) << script;
        cmd += " --script " + file.string();
    }
    cmd += " 2>&1";
    GameOutcome r;
    FILE* p = ::popen(cmd.c_str(), "r");
    if (p == nullptr) return r;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    int st = ::pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    std::error_code ec;
    std::filesystem::remove(file, ec);
    return r;
}

inline std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace tl::testing
