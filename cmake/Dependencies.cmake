# Third-party libraries, all from Debian 12's packages (see ./fw for the install list).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(fmt REQUIRED)
pkg_check_modules(LIBYAML REQUIRED IMPORTED_TARGET yaml-0.1)
find_package(nlohmann_json 3 REQUIRED)
find_package(CLI11 REQUIRED)
find_package(Bullet REQUIRED)
if(FW_TESTS)
  find_package(GTest REQUIRED)
endif()
if(FW_BENCH)
  find_package(benchmark REQUIRED)
endif()

# Bullet ships no imported target; wrap its variables in one.
add_library(fw_bullet INTERFACE)
target_include_directories(fw_bullet SYSTEM INTERFACE ${BULLET_INCLUDE_DIRS})
target_link_libraries(fw_bullet INTERFACE ${BULLET_LIBRARIES})

add_library(fw_deps INTERFACE)
target_link_libraries(fw_deps INTERFACE fmt::fmt PkgConfig::LIBYAML nlohmann_json::nlohmann_json fw_bullet Threads::Threads)
add_library(fw::deps ALIAS fw_deps)
