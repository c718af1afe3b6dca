# The kinds of target that the project has. Each takes its sources from the folder that calls it.

# Sets `out` to the C++ sources in and below the current folder, less the files named after it.
function(orv_folder_sources out)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} *.cc)
  list(REMOVE_ITEM sources ${ARGN})
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

# orv_add_layer(<name> [DEPENDS <target>...] [EXCLUDE <source>...])
# One folder of src/, as the static library orv_<name>.
function(orv_add_layer name)
  cmake_parse_arguments(ARG "" "" "DEPENDS;EXCLUDE" ${ARGN})
  orv_folder_sources(sources ${ARG_EXCLUDE})
  add_library(orv_${name} STATIC ${sources})
  target_include_directories(orv_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_compile_options(orv_${name} PRIVATE -fno-exceptions)
  target_link_libraries(orv_${name} PUBLIC ${ARG_DEPENDS})
endfunction()

# orv_add_tests(<name> [DEPENDS <target>...] [EXCLUDE <source>...])
# One folder of tests/, as the program <name>_tests. CTest runs each case in a process of its own.
function(orv_add_tests name)
  cmake_parse_arguments(ARG "" "" "DEPENDS;EXCLUDE" ${ARGN})
  orv_folder_sources(sources ${ARG_EXCLUDE})
  add_executable(${name}_tests ${sources})
  target_link_libraries(${name}_tests PRIVATE orv_test_main ${ARG_DEPENDS})
  # Optimising the assertions costs more time than it saves.
  target_compile_options(${name}_tests PRIVATE -O0)
  set_target_properties(${name}_tests PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)
  gtest_discover_tests(${name}_tests TEST_PREFIX ${name}. DISCOVERY_MODE PRE_TEST
                       DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES PROPERTIES TIMEOUT 180)
endfunction()

# orv_add_benchmark(<name> [DEPENDS <target>...])
# <name>_bench.cc, as the program <name>_bench.
function(orv_add_benchmark name)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  add_executable(${name}_bench ${name}_bench.cc)
  target_link_libraries(${name}_bench PRIVATE orv_bench_main ${ARG_DEPENDS})
  set_target_properties(${name}_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bench)
endfunction()

# orv_add_fuzzer(<name> [SOURCES <source>...] [DEPENDS <target>...])
# <name>_fuzzer.cc, as the libFuzzer program <name>_fuzzer.
function(orv_add_fuzzer name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  add_executable(${name}_fuzzer ${name}_fuzzer.cc ${ARG_SOURCES})
  target_link_libraries(${name}_fuzzer PRIVATE orv_fuzz_support ${ARG_DEPENDS})
  target_link_options(${name}_fuzzer PRIVATE -fsanitize=fuzzer)
  set_target_properties(${name}_fuzzer PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/fuzz)
endfunction()
