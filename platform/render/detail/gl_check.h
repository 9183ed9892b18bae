// GL error checks that cost nothing in release builds: wrap a call in TL_GL_CHECK or
// put TL_GL_CHECK_POINT("what") after a pass; debug builds log the error with the place.
#pragma once

namespace tl::detail {

/// Logs every pending GL error with `what` and the place; false when there was one.
bool CheckGlErrors(const char* what, const char* file, int line);

}  // namespace tl::detail

#ifndef NDEBUG
#define TL_GL_CHECK(call)                                       \
    do {                                                        \
        call;                                                   \
        ::tl::detail::CheckGlErrors(#call, __FILE__, __LINE__); \
    } while (0)
#define TL_GL_CHECK_POINT(what) ::tl::detail::CheckGlErrors(what, __FILE__, __LINE__)
#else
#define TL_GL_CHECK(call) call
#define TL_GL_CHECK_POINT(what) ((void)0)
#endif
