# The system libraries; scripts/install-packages installs them.

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(Boost 1.81 REQUIRED CONFIG)
find_package(fmt REQUIRED)
find_package(glm REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)

pkg_check_modules(Backends REQUIRED IMPORTED_TARGET
    sdl2 SDL2_mixer alsa glesv2 x11 freetype2 bullet libcurl libcrypto stb)
pkg_check_modules(Rsvg REQUIRED IMPORTED_TARGET librsvg-2.0)
pkg_check_modules(Pugixml REQUIRED IMPORTED_TARGET pugixml)
pkg_check_modules(Httplib REQUIRED IMPORTED_TARGET cpp-httplib)

# What the engine wraps. Nothing above the engine includes these libraries' headers.
add_library(engine_backends INTERFACE)
target_link_libraries(engine_backends INTERFACE PkgConfig::Backends)

# The macros that these packages ask for are already in force, and would keep the precompiled header from matching.
foreach(package Backends Rsvg)
    set_property(TARGET PkgConfig::${package} PROPERTY INTERFACE_COMPILE_OPTIONS "")
endforeach()
