// The GL the renderer is built on, chosen at build time: OpenGL 3.3 core through
// libepoxy on the desktop, OpenGL ES 3.0 (the browser's WebGL2) in the page, where
// TL_GL_ES is set. The shaders are written once; the version line and what ES lacks
// (texture swizzles) are the only differences.
#pragma once

#if defined(TL_GL_ES)
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

#include <string>

namespace tl::detail {

#if defined(TL_GL_ES)
inline constexpr bool kGlEs = true;
inline constexpr const char* kGlslHeader = "#version 300 es\nprecision highp float;\n";
inline constexpr const char* kGlslName = "GLSL ES 3.00";
#else
inline constexpr bool kGlEs = false;
inline constexpr const char* kGlslHeader = "#version 330 core\n";
inline constexpr const char* kGlslName = "GLSL 330 core";
#endif

/// False, with the reason, when the current context is older than the renderer needs.
inline bool GlContextUsable(std::string& error) {
#if defined(TL_GL_ES)
    (void)error;  // the page asked for WebGL2 by name and has nothing older
    return true;
#else
    const int v = epoxy_gl_version();
    if (v >= 33) return true;
    error = "OpenGL 3.3 is needed; the context offers " + std::to_string(v / 10) + "." +
            std::to_string(v % 10);
    return false;
#endif
}

}  // namespace tl::detail
