# The DjVu chunk walker: unit tests on files built in code, e2e tests on DjVuLibre's documents, a fuzz run.
quillory_test(iff_walker_test SOURCES iff_walker_test.cpp LIBS quillory_djvu)
quillory_test(iff_walker_documents_test SOURCES e2e/iff_walker_documents_test.cpp LIBS quillory_djvu LABELS e2e)

# The fuzz target is built with clang++ and libFuzzer (the project's compiler is g++) when clang++ can link a
# fuzzer. Its test is a short, seeded run from the committed seeds into a corpus folder of its own.
find_program(QUILLORY_CLANGXX NAMES clang++ clang++-14)
if(QUILLORY_CLANGXX AND NOT DEFINED QUILLORY_CLANG_FUZZER_WORKS)
  set(probe "${CMAKE_BINARY_DIR}/CMakeFiles/fuzzer_probe")
  file(WRITE "${probe}.cpp" "#include <cstddef>\n#include <cstdint>\n"
       "extern \"C\" int LLVMFuzzerTestOneInput(const std::uint8_t*, std::size_t) { return 0; }\n")
  execute_process(COMMAND ${QUILLORY_CLANGXX} -fsanitize=fuzzer,address,undefined "${probe}.cpp" -o "${probe}"
                  RESULT_VARIABLE probe_status OUTPUT_QUIET ERROR_QUIET)
  if(probe_status EQUAL 0)
    set(QUILLORY_CLANG_FUZZER_WORKS ON CACHE BOOL "clang++ links libFuzzer targets")
  else()
    set(QUILLORY_CLANG_FUZZER_WORKS OFF CACHE BOOL "clang++ links libFuzzer targets")
    message(STATUS "clang++ cannot link a libFuzzer target: the walker's fuzz test is left out")
  endif()
endif()

if(QUILLORY_CLANGXX AND QUILLORY_CLANG_FUZZER_WORKS)
  set(fuzz_sources "${CMAKE_CURRENT_SOURCE_DIR}/fuzz/iff_walker_fuzz.cpp"
                   "${PROJECT_SOURCE_DIR}/src/djvu/IffWalker.cpp"
                   "${PROJECT_SOURCE_DIR}/src/settings/NumberRule.cpp")
  set(fuzzer "${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/iff_walker_fuzz")
  add_custom_command(OUTPUT "${fuzzer}"
    COMMAND ${QUILLORY_CLANGXX} -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined
            -I "${PROJECT_SOURCE_DIR}/src" ${fuzz_sources} -o "${fuzzer}"
    DEPENDS ${fuzz_sources} "${PROJECT_SOURCE_DIR}/src/djvu/IffWalker.h" "${PROJECT_SOURCE_DIR}/src/settings/NumberRule.h"
    COMMENT "Building the walker's fuzz target with clang++"
    VERBATIM)
  add_custom_target(iff_walker_fuzz ALL DEPENDS "${fuzzer}")
  set(fuzz_run [[corpus=$(mktemp -d) && "$0" -seed=1 -runs=50000 -max_len=4096 -dict="$1" "$corpus" "$2";
status=$?; rm -rf "$corpus"; exit $status]])
  add_test(NAME iff_walker_fuzz_smoke
    COMMAND sh -c "${fuzz_run}" "${fuzzer}" "${CMAKE_CURRENT_SOURCE_DIR}/fuzz/iff_walker.dict"
            "${CMAKE_CURRENT_SOURCE_DIR}/fixtures/iff_walker_seeds")
  set_tests_properties(iff_walker_fuzz_smoke PROPERTIES LABELS fuzz)
endif()

# quillory-cli pages from a copy of the program folder.
quillory_test(cli_pages_test SOURCES e2e/cli_pages_test.cpp LABELS e2e)
add_dependencies(cli_pages_test program_folder)
