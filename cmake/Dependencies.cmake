# Third-party libraries, all from Debian 12's packages (see ./fw for the install list).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(fmt REQUIRED)
pkg_check_modules(LIBYAML REQUIRED IMPORTED_TARGET yaml-0.1)
find_package(nlohmann_json 3 REQUIRED)
find_package(CLI11 REQUIRED)
find_package(Bullet REQUIRED)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
find_package(CURL REQUIRED)
# FreeType reads the fonts (and the learning section's generator, tools/letters, the colour emoji font).
find_package(Freetype REQUIRED)
find_package(PNG REQUIRED)
pkg_check_modules(TURBOJPEG REQUIRED IMPORTED_TARGET libturbojpeg)
# The window, renderer and sound output (fw_render).
find_package(SDL2 REQUIRED CONFIG)
find_package(SDL2_mixer REQUIRED CONFIG)
set(OpenGL_GL_PREFERENCE GLVND)
find_package(OpenGL REQUIRED)
if(FW_TESTS)
  find_package(GTest REQUIRED)
  # Local HTTP servers on the loopback for the web request tests. The package's compile definitions
  # (TLS, zlib, brotli support) come with the target: without them the class layouts differ from the
  # shared library's.
  pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
endif()
if(FW_BENCH)
  find_package(benchmark REQUIRED)
endif()

# Bullet ships no imported target; wrap its variables in one.
add_library(fw_bullet INTERFACE)
target_include_directories(fw_bullet SYSTEM INTERFACE ${BULLET_INCLUDE_DIRS})
target_link_libraries(fw_bullet INTERFACE ${BULLET_LIBRARIES})

# Recast/Detour ships neither a CMake config nor a .pc file.
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
foreach(lib Recast Detour DetourCrowd)
  find_library(RECAST_${lib}_LIBRARY ${lib} REQUIRED)
  list(APPEND RECAST_LIBRARIES ${RECAST_${lib}_LIBRARY})
endforeach()
add_library(fw_recast INTERFACE)
target_include_directories(fw_recast SYSTEM INTERFACE ${RECAST_INCLUDE_DIR})
target_link_libraries(fw_recast INTERFACE ${RECAST_LIBRARIES})

add_library(fw_deps INTERFACE)
target_link_libraries(fw_deps INTERFACE fmt::fmt PkgConfig::LIBYAML nlohmann_json::nlohmann_json fw_bullet
  fw_recast PkgConfig::STB CURL::libcurl Freetype::Freetype PNG::PNG PkgConfig::TURBOJPEG Threads::Threads)
add_library(fw::deps ALIAS fw_deps)

# SDL's OpenGL header declares the core functions only when asked to; Mesa's library provides them.
add_library(fw_render_deps INTERFACE)
target_link_libraries(fw_render_deps INTERFACE SDL2::SDL2 SDL2_mixer::SDL2_mixer OpenGL::GL)
target_compile_definitions(fw_render_deps INTERFACE GL_GLEXT_PROTOTYPES=1)
add_library(fw::render_deps ALIAS fw_render_deps)
