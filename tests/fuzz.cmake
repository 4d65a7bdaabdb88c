# The fuzz targets are built with clang++ and libFuzzer (the project's compiler is g++) when clang++ can link a
# fuzzer. Each one's test is a short, seeded run from the committed seeds into a corpus folder of its own.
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
    message(STATUS "clang++ cannot link a libFuzzer target: the fuzz tests are left out")
  endif()
endif()

# quillory_fuzz_target(NAME SOURCES... HEADERS... DICT file SEEDS folder MAX_LEN n): the fuzzer
# bin/NAME, built with ASan and UBSan, and its test NAME_smoke (label fuzz).
function(quillory_fuzz_target name)
  cmake_parse_arguments(ARG "" "DICT;SEEDS;MAX_LEN" "SOURCES;HEADERS" ${ARGN})
  set(fuzzer "${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/${name}")
  add_custom_command(OUTPUT "${fuzzer}"
    COMMAND ${QUILLORY_CLANGXX} -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined
            -I "${PROJECT_SOURCE_DIR}/src" ${ARG_SOURCES} -o "${fuzzer}"
    DEPENDS ${ARG_SOURCES} ${ARG_HEADERS}
    COMMENT "Building the fuzz target ${name} with clang++"
    VERBATIM)
  add_custom_target(${name} ALL DEPENDS "${fuzzer}")
  set(fuzz_run [[corpus=$(mktemp -d) && "$0" -seed=1 -runs=50000 -max_len="$3" -dict="$1" "$corpus" "$2";
status=$?; rm -rf "$corpus"; exit $status]])
  add_test(NAME ${name}_smoke COMMAND sh -c "${fuzz_run}" "${fuzzer}" "${ARG_DICT}" "${ARG_SEEDS}" "${ARG_MAX_LEN}")
  set_tests_properties(${name}_smoke PROPERTIES LABELS fuzz)
endfunction()

if(QUILLORY_CLANGXX AND QUILLORY_CLANG_FUZZER_WORKS)
  set(src "${PROJECT_SOURCE_DIR}/src")
  quillory_fuzz_target(iff_walker_fuzz
    SOURCES "${CMAKE_CURRENT_SOURCE_DIR}/fuzz/iff_walker_fuzz.cpp" "${src}/djvu/IffWalker.cpp"
            "${src}/settings/NumberRule.cpp"
    HEADERS "${src}/djvu/IffWalker.h" "${src}/settings/NumberRule.h"
    DICT "${CMAKE_CURRENT_SOURCE_DIR}/fuzz/iff_walker.dict"
    SEEDS "${CMAKE_CURRENT_SOURCE_DIR}/fixtures/iff_walker_seeds"
    MAX_LEN 4096)
  quillory_fuzz_target(structure_dump_fuzz
    SOURCES "${CMAKE_CURRENT_SOURCE_DIR}/fuzz/structure_dump_fuzz.cpp" "${src}/djvu/StructureDump.cpp"
            "${src}/djvu/ComponentNames.cpp" "${src}/filelist/PathHelpers.cpp"
    HEADERS "${src}/djvu/StructureDump.h" "${src}/djvu/PageBlock.h" "${src}/djvu/ComponentNames.h"
    DICT "${CMAKE_CURRENT_SOURCE_DIR}/fuzz/structure_dump.dict"
    SEEDS "${CMAKE_CURRENT_SOURCE_DIR}/fuzz/structure_dump_seeds"
    MAX_LEN 4096)
  quillory_fuzz_target(book_pieces_fuzz
    SOURCES "${CMAKE_CURRENT_SOURCE_DIR}/fuzz/book_pieces_fuzz.cpp" "${src}/djvu/BookLayout.cpp"
            "${src}/djvu/DirmCodec.cpp" "${src}/djvu/PageForm.cpp"
    HEADERS "${src}/djvu/BookLayout.h" "${src}/djvu/DirmCodec.h" "${src}/djvu/PageForm.h" "${src}/djvu/BigEndian.h"
    DICT "${CMAKE_CURRENT_SOURCE_DIR}/fuzz/book_pieces.dict"
    SEEDS "${CMAKE_CURRENT_SOURCE_DIR}/fuzz/book_pieces_seeds"
    MAX_LEN 4096)
endif()
