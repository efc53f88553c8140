# How the project's libraries, programs and test programs are declared.

include(GoogleTest)

include_directories(${PROJECT_SOURCE_DIR}/src)
add_compile_definitions(GLM_FORCE_CTOR_INIT GLM_FORCE_LEFT_HANDED)

set(JESTRUM_COMMON_HEADERS
    <algorithm> <array> <chrono> <cmath> <coroutine> <filesystem> <functional> <map> <memory> <mutex> <optional>
    <random> <set> <span> <string> <string_view> <unordered_map> <variant> <vector>
    <fmt/format.h> <glm/glm.hpp> <glm/gtc/quaternion.hpp> <boost/describe.hpp> <boost/mp11.hpp>)

# A target that exists only to own a precompiled header, which many targets then share.
function(jestrum_precompiled_header name)
    file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/${name}.cpp CONTENT "")
    add_library(${name} OBJECT ${PROJECT_BINARY_DIR}/${name}.cpp)
    target_precompile_headers(${name} PRIVATE ${ARGN})
    target_link_libraries(${name} PRIVATE glm::glm fmt::fmt Boost::headers)
endfunction()

jestrum_precompiled_header(common_pch ${JESTRUM_COMMON_HEADERS})
jestrum_precompiled_header(test_pch ${JESTRUM_COMMON_HEADERS} <gtest/gtest.h> <gmock/gmock.h>)
target_link_libraries(test_pch PRIVATE GTest::gmock)

function(jestrum_sources result folder)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    set(${result} ${sources} PARENT_SCOPE)

    # Where a preset asks for it, the sources of one folder are compiled as one file, which halves a clean build.
    # Their file-local names must therefore differ.
    foreach(source ${sources})
        cmake_path(GET source PARENT_PATH source_folder)
        cmake_path(RELATIVE_PATH source_folder BASE_DIRECTORY ${PROJECT_SOURCE_DIR})
        string(MAKE_C_IDENTIFIER ${source_folder} group)
        set_source_files_properties(${source} PROPERTIES UNITY_GROUP ${group})
    endforeach()
endfunction()

# A static library of every source below `folder`; the remaining arguments are its links.
function(jestrum_library name folder)
    jestrum_sources(sources ${folder})
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} ${ARGN})
    set_target_properties(${name} PROPERTIES UNITY_BUILD_MODE GROUP)
    target_precompile_headers(${name} REUSE_FROM common_pch)
endfunction()

if(JESTRUM_SANITIZE)
    add_library(leak_suppressions OBJECT cmake/leak_suppressions.cpp)
endif()

function(jestrum_program name)
    cmake_parse_arguments(ARG "" "HEADER" "SOURCES;LINK" HEADER common_pch ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LINK} $<TARGET_NAME_IF_EXISTS:leak_suppressions>)
    set_target_properties(${name} PROPERTIES UNITY_BUILD_MODE GROUP)
    target_precompile_headers(${name} REUSE_FROM ${ARG_HEADER})
endfunction()

# `<library>_tests` from every source below `folder`. Each test runs in a process of its own and is labelled `library`.
# The remaining arguments are its links, and NO_CONTENT if it loads no assets.
function(jestrum_tests library folder)
    cmake_parse_arguments(ARG "NO_CONTENT" "" "" ${ARGN})
    jestrum_sources(sources ${folder})
    jestrum_program(${library}_tests SOURCES ${sources} HEADER test_pch
                    LINK test_support GTest::gtest_main ${ARG_UNPARSED_ARGUMENTS})
    if(NOT ARG_NO_CONTENT)
        add_dependencies(${library}_tests content)
    endif()
    gtest_discover_tests(${library}_tests NO_PRETTY_VALUES DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                         PROPERTIES LABELS ${library} TIMEOUT 600)
endfunction()
