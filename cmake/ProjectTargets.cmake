# Helpers that keep the per-area CMakeLists short.

# allow_skip(TEST)
# A test that exits with code 77 because something it needs is missing is
# shown as skipped, or, with SKIPS_FAIL (a machine on which every test can
# run, such as CI's), fails.
function(allow_skip test)
  if(NOT SKIPS_FAIL)
    set_tests_properties(${test} PROPERTIES SKIP_RETURN_CODE 77)
  endif()
endfunction()

# add_unit_test(NAME SOURCES file... LIBS lib...)
# A GoogleTest executable registered with ctest as one test. It runs with the
# source tree as working directory so fixtures are found as tests/fixtures/...
# Its main (tests/skip_reporting_main.cpp) exits with 77 when tests were
# skipped and none failed.
function(add_unit_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} skip_reporting_main GTest::gmock GTest::gtest)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  add_test(NAME ${name} COMMAND ${name} WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "PROJECT_BINARY_DIR=${CMAKE_BINARY_DIR};SHARED_DIR=${SHARED_DATA_DIR}")
  allow_skip(${name})
endfunction()

# add_fuzz_target(NAME SOURCES file... LIBS lib... CORPUS dir [RUNS n])
# A libFuzzer executable, built only with FUZZ=ON. Its ctest entry replays
# the seed corpus (a folder of the source tree) and then runs n inputs
# (default 20000) from a fixed seed, so two runs do the same; what it finds
# goes to a folder of the build that each run starts empty. Heap and stack
# addresses reach the fuzzer through the comparisons it watches, so the
# run has address randomization off where the system allows it. The target
# NAME_explore (and `fuzz`, for all of them) fuzzes for FUZZ_SECONDS
# instead, keeping what it finds in fuzz/NAME.explore of the build, and
# says how to merge that into the seed corpus.
if(FUZZ)
  set(FUZZ_SECONDS 300 CACHE STRING "Seconds each fuzz target explores in the fuzz target")
  add_custom_target(fuzz)
endif()
function(add_fuzz_target name)
  cmake_parse_arguments(ARG "" "RUNS;CORPUS" "SOURCES;LIBS" ${ARGN})
  if(NOT FUZZ)
    return()
  endif()
  if("SECONDS" IN_LIST ARG_LIBS)
    message(FATAL_ERROR "fuzz target ${name}: a fuzz test runs a number of inputs (RUNS), not SECONDS")
  endif()
  if(NOT ARG_CORPUS)
    message(FATAL_ERROR "fuzz target ${name} needs a CORPUS folder")
  endif()
  if(NOT ARG_RUNS)
    set(ARG_RUNS 20000)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
  set(seeds ${PROJECT_SOURCE_DIR}/${ARG_CORPUS})
  set(found ${CMAKE_BINARY_DIR}/fuzz/${name}.found)
  set(limits -timeout=10 -rss_limit_mb=2048 -artifact_prefix=${CMAKE_BINARY_DIR}/fuzz/${name}-)
  list(JOIN limits " " limits_text)
  add_test(NAME ${name}
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=1
            sh -c "fixed='setarch '$(uname -m)' -R'; $fixed true 2>/dev/null || fixed=; rm -rf '${found}' && mkdir -p '${found}' && exec $fixed '$<TARGET_FILE:${name}>' -seed=1 -runs=${ARG_RUNS} -reload=0 ${limits_text} -print_final_stats=1 '${found}' '${seeds}'")
  set_tests_properties(${name} PROPERTIES LABELS fuzz)

  set(explored ${CMAKE_BINARY_DIR}/fuzz/${name}.explore)
  add_custom_target(${name}_explore
    COMMAND mkdir -p ${explored}
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=1
            $<TARGET_FILE:${name}> -max_total_time=${FUZZ_SECONDS} ${limits} ${explored} ${seeds}
    COMMAND sh -c "echo '${name}: '$(ls '${explored}' | wc -l)' inputs in ${explored}; keep the new ones with: $<TARGET_FILE:${name}> -merge=1 ${seeds} ${explored}'"
    DEPENDS ${name}
    VERBATIM)
  add_dependencies(fuzz ${name}_explore)
endfunction()

# add_area_benchmark(NAME SOURCES file... LIBS lib...)
function(add_area_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  if(NOT BUILD_BENCHMARKS)
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
endfunction()
