# The web builds, configured by scripts/web with Emscripten's toolchain:
#   TL_WEB_BACKEND=node  headless only, for Node (NODERAWFS: the machine's own files)
#   TL_WEB_BACKEND=page  the page: HTML5 window and input, WebGL2, Web Audio, IDBFS
# TL_WEB_DEPS is the folder scripts/web built Bullet and SQLite into, from Debian's
# sources of the versions the desktop build links.
set(TL_WEB_BACKEND node CACHE STRING "node or page")
set_property(CACHE TL_WEB_BACKEND PROPERTY STRINGS node page)
set(TL_WEB_DEPS "" CACHE PATH "Bullet, SQLite and the header-only libraries for emcc")
if(NOT EXISTS "${TL_WEB_DEPS}/lib/libsqlite3.a")
  message(FATAL_ERROR "TL_WEB_DEPS (${TL_WEB_DEPS}) has no libsqlite3.a: run scripts/web")
endif()

# CMake knows no whole-archive linking for Emscripten; its linker takes the GNU flags.
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE
    "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)

# The whole program uses exceptions (load errors, the driver's script errors).
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# The libraries under the names the rooms link (platform/CMakeLists.txt): Bullet and
# SQLite as built here, the header-only ones from the machine's Debian packages (linked
# into TL_WEB_DEPS/include so that emcc sees no more of /usr/include), and none of
# SDL, libepoxy or a thread library, which the web backends do without.
include_directories(SYSTEM "${CMAKE_SOURCE_DIR}/web/compat" "${TL_WEB_DEPS}/include")
# web/compat: <coroutine> over Emscripten's experimental one.
add_compile_options(-Wno-deprecated-experimental-coroutine)
foreach(name PkgConfig::SDL2 PkgConfig::SDL2_MIXER PkgConfig::EPOXY Threads::Threads
             nlohmann_json::nlohmann_json)
  add_library(${name} INTERFACE IMPORTED)
endforeach()
add_library(PkgConfig::BULLET INTERFACE IMPORTED)
target_include_directories(PkgConfig::BULLET SYSTEM INTERFACE "${TL_WEB_DEPS}/include/bullet")
target_link_libraries(PkgConfig::BULLET INTERFACE "${TL_WEB_DEPS}/lib/libbullet.a")
add_library(SQLite::SQLite3 INTERFACE IMPORTED)
target_link_libraries(SQLite::SQLite3 INTERFACE "${TL_WEB_DEPS}/lib/libsqlite3.a")

# Both web builds have the browser's GL (the Node build links the renderer but never
# makes a context).
add_compile_definitions(TL_GL_ES)
# The desktop's window and its input (SDL2, X11).
set(TL_SDL_WINDOW "/platform/window/(window|detail/key_names|detail/drawable_readback)\\.cpp$")
# The screenshot of the windows that draw; the Node build has none.
set(TL_GL_WINDOW "/platform/window/window_screenshot\\.cpp$")

set(TL_WEB_LINK_OPTIONS -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864)
# What the link reads besides the objects (the pre-js, the packed files): a change
# to them links again.
set(TL_WEB_LINK_DEPENDS)
if(TL_WEB_BACKEND STREQUAL "node")
  set(TL_OTHER_BACKENDS "/(sdl|desktop|web)_[^/]*\\.cpp$|${TL_SDL_WINDOW}|${TL_GL_WINDOW}")
  list(APPEND TL_WEB_LINK_DEPENDS "${CMAKE_SOURCE_DIR}/web/node_pre.js")
  list(APPEND TL_WEB_LINK_OPTIONS -sNODERAWFS=1 -sENVIRONMENT=node
       "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/node_pre.js")
elseif(TL_WEB_BACKEND STREQUAL "page")
  set(TL_OTHER_BACKENDS "/(sdl|desktop|node|no)_[^/]*\\.cpp$|${TL_SDL_WINDOW}")
  # The page reads its data from the packed files: the scenes and the two fonts, at
  # the paths the desktop finds them.
  set(TL_ASSETS_DIR "/assets")
  set(TL_FONTS "/usr/share/fonts/truetype/dejavu")
  add_compile_definitions(TL_NO_THREADS)
  list(APPEND TL_WEB_LINK_OPTIONS -sENVIRONMENT=web -sMAX_WEBGL_VERSION=2 -sMIN_WEBGL_VERSION=2
       -sASYNCIFY=1 -sASYNCIFY_STACK_SIZE=65536 -sEXIT_RUNTIME=1 -lidbfs.js -lopenal
       "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/page_pre.js"
       "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
       "SHELL:--preload-file ${TL_FONTS}/DejaVuSans.ttf@${TL_FONTS}/DejaVuSans.ttf"
       "SHELL:--preload-file ${TL_FONTS}/DejaVuSans-Bold.ttf@${TL_FONTS}/DejaVuSans-Bold.ttf")
  file(GLOB_RECURSE TL_PACKED CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/*")
  list(APPEND TL_WEB_LINK_DEPENDS "${CMAKE_SOURCE_DIR}/web/page_pre.js" ${TL_PACKED})
else()
  message(FATAL_ERROR "TL_WEB_BACKEND is node or page, not ${TL_WEB_BACKEND}")
endif()
