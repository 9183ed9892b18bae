// Settings files and --set arguments from arbitrary bytes: bad input is reported
// and the defaults stay usable.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/base/log.h"
#include "platform/core/settings.h"

// Each input is used twice on fresh settings, as an override file over the defaults and then as
// one argument, before a value of each type is read back.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The process id keeps fuzzers running in parallel from overwriting each other's file.
    static const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("tl_fuzz_settings_" + std::to_string(::getpid()));
    static tl::Log& log = []() -> tl::Log& {
        tl::Log::main().setStderr(false);
        return tl::Log::main();
    }();
    std::string text(reinterpret_cast<const char*>(data), size);
    {
        // The inner block closes the stream, so the text is on disk before loadOverrides reads it.
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << text;
    }
    tl::Settings s;
    s.loadDefaults(TL_ASSETS_DIR "/settings.json", log);
    s.loadOverrides(file, log);
    s.applyArg(text, log);
    (void)s.getString("network", "auto");
    (void)s.getInt("window.width", 1280);
    (void)s.getFloat("audio.volume", 1.0f);
    (void)s.getBool("window.vsync", true);
    // The log outlives each input, so its captured messages would otherwise pile up.
    log.clearCaptured();
    return 0;
}
