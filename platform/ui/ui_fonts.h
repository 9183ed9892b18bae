// The interface's faces, loaded once per engine on first use: DejaVu Sans and
// DejaVu Sans Bold from the system's font folder.
#pragma once

#include <memory>

#include "platform/core/engine_system.h"
#include "platform/ui/font.h"
#include "platform/ui/font_style.h"

namespace tl {

class Engine;

class UiFonts : public EngineSystem {
public:
    static constexpr const char* kRegularPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kBoldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    explicit UiFonts(Engine& engine) : engine_(engine) {}
    // Null (and one error line) when the font file is missing; bold falls back to
    // regular.
    const Font* get(FontStyle style);

private:
    Engine& engine_;
    std::unique_ptr<Font> fonts_[2];
    bool tried_[2] = {false, false};
};

}  // namespace tl
