# Target helpers: one static library per folder, one test binary per folder.

add_library(rw_options INTERFACE)
target_compile_options(rw_options INTERFACE
  -Wall -Wextra -Werror -Wno-missing-field-initializers
  -ffp-contract=off -fno-fast-math)
target_include_directories(rw_options INTERFACE ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR})
# __FILE__ names a source by its path in the checkout (util/tests/x.cpp): a jumbo unit includes its
# sources by absolute path, and every GoogleTest assertion spells __FILE__, so without the map no
# test unit of a clone at another path would hit the compiler cache (ccache hashes the option, not
# its path). Debug information keeps the absolute paths.
option(RW_RELATIVE_FILE_MACRO "Spell __FILE__ relative to the checkout" ON)
if(RW_RELATIVE_FILE_MACRO)
  target_compile_options(rw_options INTERFACE -fmacro-prefix-map=${CMAKE_SOURCE_DIR}/=)
endif()
# clang writes the headers' modification times into a precompiled header, so each fresh build
# folder made one of other bytes and every unit reading it missed the compiler cache.
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  target_compile_options(rw_options INTERFACE -Xclang -fno-pch-timestamp)
  # clang calls a private field unused only when one unit holds every member of its class, which
  # the jumbo grouping of each preset decides: a field the class names and does not read yet
  # (TableMgr::duration) broke the fuzz preset's build and no other.
  target_compile_options(rw_options INTERFACE -Wno-unused-private-field)
endif()

# The libraries share one precompiled header of the standard library (each source still includes
# what it uses; tools/check_headers.py compiles every header without it). A second layer with the
# engine's objects, the patch hooks and DataManager for every library was measured and dropped: its
# 440 MB header took nearly as long to load as its headers take to parse in units of one file.
# The libraries that mostly include DataManager's header read it from one of their own (below).
option(RW_LIB_PCH "Build the libraries with one shared precompiled header" ON)
option(RW_DM_PCH "Read DataManager's header from a precompiled header where most sources include it" ON)
option(RW_TEST_FIXTURE_PCH "Precompile the fixture header named by rw_library's TEST_PCH for its test binary" ON)
if(RW_LIB_PCH)
  add_library(rw_lib_pch OBJECT ${CMAKE_SOURCE_DIR}/cmake/lib_pch.cpp)
  target_link_libraries(rw_lib_pch PRIVATE rw_options)
  target_precompile_headers(rw_lib_pch PRIVATE
    <algorithm> <array> <chrono> <cmath> <cstdint> <exception> <functional> <map> <memory> <mutex>
    <optional> <stdexcept> <string> <string_view> <unordered_map> <utility> <vector>)
  if(RW_DM_PCH)
    add_library(rw_lib_dm_pch OBJECT ${CMAKE_SOURCE_DIR}/cmake/lib_pch.cpp)
    # The header reaches no generated header and no library's definitions.
    target_link_libraries(rw_lib_dm_pch PRIVATE rw_options)
    target_precompile_headers(rw_lib_dm_pch PRIVATE
      <algorithm> <array> <chrono> <cmath> <cstdint> <exception> <functional> <map> <memory> <mutex>
      <optional> <stdexcept> <string> <string_view> <unordered_map> <utility> <vector>
      [["config/data_manager.h"]])
  endif()
endif()

# DataManager's header (config/data_manager.h) costs 2-3 s of every unit that includes it: its bound
# lists and indexes of some 230 record classes instantiate their templates as it is parsed, and
# about 300 of the developer build's 760 units include it. A target that includes it in at least a
# third of its sources (directly or through a header of the tree) reads it from a second
# precompiled header, of its layer's headers and DataManager's (rw_lib_dm_pch, rw_test_dm_pch): a
# unit that includes it compiles 17 % faster under g++ (24 % in the clang sanitizer build's tests),
# one that does not compiles slower under g++, which loads a precompiled header whole (250 MB with
# DataManager against 140 MB; 1.5 s slower at 370 MB), and as fast under clang.
set(rw_dm_header "config/data_manager.h")
if(RW_DM_PCH AND (RW_LIB_PCH OR RW_TEST_PCH))
  # The files of the tree that reach the header: those that include it, then those that include one
  # of them, until no new header joins.
  set(rw_dm_folders foundation util config assets net script battle replay modes worldmap city ui
                    boot guide audio simulation minigames app bench)
  set(patterns "${rw_dm_header}")
  set(reach "")
  foreach(pass RANGE 5)
    list(TRANSFORM patterns PREPEND "#include \"" OUTPUT_VARIABLE lines)
    list(TRANSFORM lines APPEND "\"")
    list(JOIN lines "\n" text)
    file(WRITE ${CMAKE_BINARY_DIR}/rw_dm_patterns.txt "${text}\n")
    execute_process(COMMAND grep -rlF --include=*.h --include=*.cpp -f ${CMAKE_BINARY_DIR}/rw_dm_patterns.txt ${rw_dm_folders}
                    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR} OUTPUT_VARIABLE found)
    string(REPLACE "\n" ";" found "${found}")
    set(patterns "")
    foreach(file IN LISTS found)
      if(file AND NOT file IN_LIST reach)
        list(APPEND reach ${file})
        if(file MATCHES "\\.h$")
          list(APPEND patterns ${file})
        endif()
      endif()
    endforeach()
    if(NOT patterns)
      break()
    endif()
  endforeach()
  set_property(GLOBAL PROPERTY rw_dm_reach "${reach}")
endif()

# rw_dm_pch_wanted(<out> <target>): whether the target's units that reach DataManager's header are
# enough to pay for the larger header: a third of them under g++, any under clang.
function(rw_dm_pch_wanted out target)
  set(${out} OFF PARENT_SCOPE)
  if(NOT RW_DM_PCH)
    return()
  endif()
  get_property(reach GLOBAL PROPERTY rw_dm_reach)
  get_target_property(sources ${target} SOURCES)
  get_target_property(dir ${target} SOURCE_DIR)
  set(units "")
  set(dm_units "")
  foreach(src IN LISTS sources)
    if(NOT src MATCHES "\\.cpp$")
      continue()
    endif()
    cmake_path(ABSOLUTE_PATH src BASE_DIRECTORY ${dir} OUTPUT_VARIABLE path)
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${path})
    get_property(skip SOURCE ${src} TARGET_DIRECTORY ${target} PROPERTY SKIP_PRECOMPILE_HEADERS)
    if(skip)
      continue()
    endif()
    get_property(unit SOURCE ${src} TARGET_DIRECTORY ${target} PROPERTY UNITY_GROUP)
    if(NOT unit OR NOT RW_JUMBO_BUILD)
      set(unit ${rel})
    endif()
    list(APPEND units ${unit})
    if(rel IN_LIST reach)
      list(APPEND dm_units ${unit})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES units)
  list(REMOVE_DUPLICATES dm_units)
  list(LENGTH units all)
  list(LENGTH dm_units hits)
  math(EXPR thrice "${hits} * 3")
  if(hits GREATER 0 AND (thrice GREATER_EQUAL all OR CMAKE_CXX_COMPILER_ID MATCHES "Clang"))
    set(${out} ON PARENT_SCOPE)
  endif()
endfunction()

# rw_reuse_pch(<target> <layer> [<fixture header>]): the target reuses its layer's precompiled
# header (rw_lib_pch, rw_test_pch), or the one with DataManager's (rw_lib_dm_pch, rw_test_dm_pch).
# A test binary all of whose units include one fixture header precompiles it with the tests' and
# DataManager's headers for itself instead (battle/flow's 29 units: 2.8 s less each under g++, for a
# header of 24 s).
function(rw_reuse_pch target layer)
  if(NOT TARGET rw_${layer}_pch)
    return()
  endif()
  rw_dm_pch_wanted(dm ${target})
  if(ARGN AND RW_TEST_FIXTURE_PCH)
    target_precompile_headers(${target} PRIVATE
      <cstdint> <functional> <map> <memory> <optional> <string> <string_view> <unordered_map> <vector>
      <gtest/gtest.h> <gmock/gmock.h> <nlohmann/json.hpp> "\"${rw_dm_header}\"" "\"${ARGN}\"")
  elseif(dm)
    target_precompile_headers(${target} REUSE_FROM rw_${layer}_dm_pch)
  else()
    target_precompile_headers(${target} REUSE_FROM rw_${layer}_pch)
  endif()
  rw_pch_warnings(${target})
endfunction()

# g++ 12 reports std::string's own inlined copies as out of bounds once the standard headers come
# from a precompiled header (false positives of its object-size warnings); the clang sanitizer
# build keeps the warnings and checks the bounds at run time.
function(rw_pch_warnings target)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-array-bounds -Wno-stringop-overflow -Wno-restrict)
  endif()
endfunction()
# Boost 1.74's Asio misses <utility> under g++ 12 in C++20 mode (a forced include before any
# precompiled header, so such a target compiles without one).
function(rw_use_asio target)
  set_target_properties(${target} PROPERTIES DISABLE_PRECOMPILE_HEADERS ON)
  target_compile_options(${target} PRIVATE -include utility)
  target_link_libraries(${target} PRIVATE Boost::system Threads::Threads)
  target_compile_definitions(${target} PRIVATE BOOST_ASIO_NO_DEPRECATED)
endfunction()

# rw_jumbo(<target>): groups the target's sources into jumbo units, neighbours in their listed
# order (the folder's, sorted). A unit closes before its estimated compile cost passes
# RW_JUMBO_COST deciseconds (RW_JUMBO_TEST_COST for a test binary's units), its estimated compiler
# memory RW_JUMBO_MIB or its count RW_JUMBO_BATCH. Files of one folder share most of their headers and template instances, so a
# unit costs its heaviest file's stand-alone cost and RW_JUMBO_SHARE percent of each other file's
# (twelve sources of battle/flow: 9.8 s for the first alone, 26.3 s all together, 156 s apart;
# RW_JUMBO_TEST_SHARE for a test binary's files, whose fixtures are most of their cost);
# its memory is its heaviest file's and RW_JUMBO_MIB_PER_FILE more for each other file (40-67 MiB
# in units of eight to fifteen files). The stand-alone costs are measured ones (cmake/jumbo_costs.tsv, written
# by tools/jumbo_costs.py from a RW_JUMBO_BUILD=OFF build); a source the table does not know is
# estimated from its size. Sources with their own compile options or definitions, and sources
# generated while building, compile alone.
if(RW_JUMBO_BUILD AND EXISTS ${CMAKE_SOURCE_DIR}/cmake/jumbo_costs.tsv)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/cmake/jumbo_costs.tsv)
  file(STRINGS ${CMAKE_SOURCE_DIR}/cmake/jumbo_costs.tsv rw_jumbo_cost_lines)
  foreach(line IN LISTS rw_jumbo_cost_lines)
    string(REPLACE "\t" ";" fields "${line}")
    list(GET fields 0 path)
    list(GET fields 1 decis)
    list(GET fields 2 mib)
    string(MAKE_C_IDENTIFIER "${path}" key)
    set_property(GLOBAL PROPERTY rw_jumbo_cost_${key} "${decis};${mib}")
  endforeach()
endif()
# The compiler memory of a source that includes only the standard and engine headers: the size
# estimate of a source the table does not know starts from it.
set(rw_jumbo_base_mib 180)

function(rw_jumbo target)
  if(NOT RW_JUMBO_BUILD)
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  get_target_property(dir ${target} SOURCE_DIR)
  set(share ${RW_JUMBO_SHARE})
  set(cost_limit ${RW_JUMBO_COST})
  if(target MATCHES "_tests$")
    set(share ${RW_JUMBO_TEST_SHARE})
    set(cost_limit ${RW_JUMBO_TEST_COST})
  endif()
  set(group 0)
  set(cost_max 0)
  set(cost_sum 0)
  set(mib_max 0)
  set(count 0)
  foreach(src IN LISTS sources)
    if(NOT src MATCHES "\\.cpp$")
      continue()
    endif()
    get_source_file_property(options ${src} COMPILE_OPTIONS)
    get_source_file_property(definitions ${src} COMPILE_DEFINITIONS)
    cmake_path(ABSOLUTE_PATH src BASE_DIRECTORY ${dir} OUTPUT_VARIABLE path)
    # A generated source compiles alone: it exists only after the first build, and a grouping
    # that depended on it would change the build between the first configure and the next.
    cmake_path(IS_PREFIX CMAKE_BINARY_DIR "${path}" NORMALIZE generated)
    if(options OR definitions OR generated OR NOT EXISTS ${path})
      continue()
    endif()
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${path})
    string(MAKE_C_IDENTIFIER "${rel}" key)
    get_property(measured GLOBAL PROPERTY rw_jumbo_cost_${key})
    if(measured)
      list(GET measured 0 file_cost)
      list(GET measured 1 file_mib)
    else()
      file(SIZE ${path} size)
      math(EXPR file_cost "7 + ${size} / 200")
      math(EXPR file_mib "${rw_jumbo_base_mib} + ${size} / 70")
    endif()
    set(joined_cost_max ${cost_max})
    if(file_cost GREATER cost_max)
      set(joined_cost_max ${file_cost})
    endif()
    math(EXPR joined_cost_sum "${cost_sum} + ${file_cost}")
    set(joined_mib_max ${mib_max})
    if(file_mib GREATER mib_max)
      set(joined_mib_max ${file_mib})
    endif()
    math(EXPR joined_cost "${joined_cost_max} + (${joined_cost_sum} - ${joined_cost_max}) * ${share} / 100")
    math(EXPR joined_mib "${joined_mib_max} + ${count} * ${RW_JUMBO_MIB_PER_FILE}")
    if(count GREATER 0 AND (joined_cost GREATER cost_limit OR joined_mib GREATER RW_JUMBO_MIB
                            OR count GREATER_EQUAL RW_JUMBO_BATCH))
      math(EXPR group "${group} + 1")
      set(joined_cost_max ${file_cost})
      set(joined_cost_sum ${file_cost})
      set(joined_mib_max ${file_mib})
      set(count 0)
    endif()
    set_property(SOURCE ${src} TARGET_DIRECTORY ${target} PROPERTY UNITY_GROUP "${target}_${group}")
    set(cost_max ${joined_cost_max})
    set(cost_sum ${joined_cost_sum})
    set(mib_max ${joined_mib_max})
    math(EXPR count "${count} + 1")
  endforeach()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
endfunction()

# rw_finish_at_end(<target> <layer> [<fixture header>]): groups the target's jumbo units and picks
# its precompiled header (rw_reuse_pch) once its folder's CMakeLists.txt has run, so the sources and
# source options it adds after rw_library (subfolders, generated sources) are grouped too.
function(rw_finish_at_end target layer)
  cmake_language(EVAL CODE "cmake_language(DEFER CALL rw_finish [[${target}]] [[${layer}]] ${ARGN})")
endfunction()
function(rw_finish target layer)
  rw_jumbo(${target})
  rw_reuse_pch(${target} ${layer} ${ARGN})
endfunction()

# rw_library(<name> [DIR <folder>] [TEST_PCH <header>] [DEPS <targets>...] [PRIVATE_DEPS <targets>...])
# Builds every .cpp of the folder (the current one, or DIR below it for a module of a split folder
# such as platform/core) into one static library; the folder's tests/ become <name>_tests
# (precompiling TEST_PCH, a fixture header all of them include, for themselves).
function(rw_library name)
  cmake_parse_arguments(ARG "" "DIR;TEST_PCH" "DEPS;PRIVATE_DEPS" ${ARGN})
  set(dir ${CMAKE_CURRENT_SOURCE_DIR})
  if(ARG_DIR)
    set(dir ${CMAKE_CURRENT_SOURCE_DIR}/${ARG_DIR})
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  file(GLOB headers CONFIGURE_DEPENDS ${dir}/*.h)
  if(sources)
    add_library(${name} STATIC ${sources} ${headers})
    target_link_libraries(${name} PUBLIC rw_options ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
    rw_finish_at_end(${name} lib)
  else()
    # Header-only so far.
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE rw_options ${ARG_DEPS} ${ARG_PRIVATE_DEPS})
  endif()
  rw_tests(${name} ${dir} ${ARG_TEST_PCH})
endfunction()

# One precompiled header that every test binary reuses: GoogleTest, GoogleMock, nlohmann JSON and
# the standard headers most tests include (each test file still includes what it uses).
option(RW_TEST_PCH "Build the tests with one shared precompiled header" ON)
# Compile options of the test binaries' own sources only, after the build type's (the sanitizer
# build takes -O0 and no fuzzing coverage there: a test unit is mostly assertions, and the libraries
# it tests stay optimised and instrumented for the fuzz harnesses).
set(RW_TEST_COMPILE_OPTIONS "" CACHE STRING "Extra compile options of the test binaries' sources")
if(RW_BUILD_TESTS AND RW_TEST_PCH)
  add_library(rw_test_pch OBJECT ${CMAKE_SOURCE_DIR}/cmake/test_pch.cpp)
  target_link_libraries(rw_test_pch PRIVATE rw_options GTest::gtest GTest::gmock nlohmann_json::nlohmann_json)
  # The units that reuse the header are compiled with the same options.
  target_compile_options(rw_test_pch PRIVATE ${RW_TEST_COMPILE_OPTIONS})
  target_precompile_headers(rw_test_pch PRIVATE
    <cstdint> <functional> <map> <memory> <optional> <string> <string_view> <unordered_map> <vector>
    <gtest/gtest.h> <gmock/gmock.h> <nlohmann/json.hpp>)
  if(RW_DM_PCH)
    add_library(rw_test_dm_pch OBJECT ${CMAKE_SOURCE_DIR}/cmake/test_pch.cpp)
    target_link_libraries(rw_test_dm_pch PRIVATE rw_options GTest::gtest GTest::gmock nlohmann_json::nlohmann_json)
    target_compile_options(rw_test_dm_pch PRIVATE ${RW_TEST_COMPILE_OPTIONS})
    target_precompile_headers(rw_test_dm_pch PRIVATE
      <cstdint> <functional> <map> <memory> <optional> <string> <string_view> <unordered_map> <vector>
      <gtest/gtest.h> <gmock/gmock.h> <nlohmann/json.hpp> [["config/data_manager.h"]])
  endif()
endif()

# rw_tests(<name> <dir> [<fixture header>]): <dir>/tests/*.cpp become <name>_tests, each test
# registered with CTest.
function(rw_tests name dir)
  if(NOT RW_BUILD_TESTS)
    return()
  endif()
  file(GLOB tests CONFIGURE_DEPENDS ${dir}/tests/*.cpp)
  if(NOT tests)
    return()
  endif()
  add_executable(${name}_tests ${tests})
  target_link_libraries(${name}_tests PRIVATE ${name} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_options(${name}_tests PRIVATE ${RW_TEST_COMPILE_OPTIONS})
  rw_finish_at_end(${name}_tests test ${ARGN})
  # The checkout's paths live in one generated source of the binary (platform/testing/test_paths.h
  # declares them), not on every unit's compile line: a clone at another path then hits the same
  # compiler cache for every test unit but this one.
  set(paths ${CMAKE_CURRENT_BINARY_DIR}/${name}_tests_paths.cpp)
  file(CONFIGURE OUTPUT ${paths} @ONLY CONTENT [==[
// Written by rw_tests (cmake/rw.cmake): where this test binary's checkout and data are.
#include "platform/testing/test_paths.h"

namespace engine::test {

const char* SourceDir() { return R"rw_path(@CMAKE_SOURCE_DIR@)rw_path"; }
const char* TestDataDir() { return R"rw_path(@dir@/tests/data)rw_path"; }
const char* BinaryDir() { return R"rw_path(@CMAKE_BINARY_DIR@)rw_path"; }

}  // namespace engine::test
]==])
  target_sources(${name}_tests PRIVATE ${paths})
  set_source_files_properties(${paths} TARGET_DIRECTORY ${name}_tests PROPERTIES
    SKIP_PRECOMPILE_HEADERS ON SKIP_UNITY_BUILD_INCLUSION ON)
  gtest_discover_tests(${name}_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                       WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
endfunction()

# rw_program_allocator(<target>): a program allocates through mimalloc when RW_MIMALLOC is on (the
# shared library replaces malloc and free for the whole process); libraries never link it.
function(rw_program_allocator target)
  if(RW_MIMALLOC)
    find_package(mimalloc REQUIRED)
    target_link_libraries(${target} PRIVATE mimalloc)
  endif()
endfunction()

# rw_bench(<name> <sources>... DEPS <targets>...)
function(rw_bench name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  add_executable(${name} ${ARG_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE rw_options ${ARG_DEPS} benchmark::benchmark)
  rw_program_allocator(${name})
  # Measured, not debugged: the symbols stay (profilers name functions), the line tables go, which
  # makes each benchmark about six times smaller.
  target_link_options(${name} PRIVATE -Wl,--strip-debug)
endfunction()

# rw_modules(<folder> <module>...): a folder split into module libraries <folder>_<module>, each
# declared in <folder>/CMakeLists.txt, plus <folder> itself, which links them all.
function(rw_modules folder)
  add_subdirectory(${folder})
  add_library(${folder} INTERFACE)
  foreach(module ${ARGN})
    target_link_libraries(${folder} INTERFACE ${folder}_${module})
  endforeach()
endfunction()
