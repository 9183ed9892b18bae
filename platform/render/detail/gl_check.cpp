/*
 * Drains pending GL errors into the main log, at most eight a call, and reports whether there were
 * none.
 */
#include "platform/render/detail/gl_check.h"

#include "platform/render/detail/gl_api.h"

#include <string>

#include "platform/base/log.h"

namespace tl::detail {

bool CheckGlErrors(const char* what, const char* file, int line) {
    bool clean = true;
    // A lost context reports errors forever; stop after a few.
    for (int i = 0; i < 8; ++i) {
        // Each call returns one recorded error and clears it, so several pending ones need a loop.
        const GLenum e = glGetError();
        if (e == GL_NO_ERROR) break;
        clean = false;
        char code[16];
        std::snprintf(code, sizeof code, "0x%04x", e);
        Log::main().error(std::string("GL error ") + code + " after " + what + " (" + file + ":" +
                          std::to_string(line) + ")");
    }
    return clean;
}

}  // namespace tl::detail
