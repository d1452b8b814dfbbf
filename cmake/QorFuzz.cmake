# QOR_FUZZ=ON builds the fuzz targets of fuzz/ (clang only, in a build folder of
# their own): every library is compiled with libFuzzer's coverage feedback and
# with AddressSanitizer and UndefinedBehaviorSanitizer, so that a crash, a leak or
# undefined behaviour on any input the fuzzer makes up is reported with the input.
# The test suites are not built there; `cmake --build DIR --target fuzzers` builds
# the targets and only the libraries they need.
option(QOR_FUZZ "Build the fuzz targets (clang with libFuzzer and the sanitizers)" OFF)
if(QOR_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "QOR_FUZZ needs clang (CXX=clang++), not ${CMAKE_CXX_COMPILER_ID}")
    endif()
    if(QOR_SANITIZE)
        message(FATAL_ERROR "QOR_FUZZ brings its own sanitizers: leave QOR_SANITIZE off")
    endif()
    set(QOR_BUILD_TESTS OFF)
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                        -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
    # The customary marker of a fuzzing build: code that must not touch the
    # machine (a fuzzed script deleting files) leaves that out under it.
    add_compile_definitions(FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION)
endif()

# qor_add_fuzzer(NAME SOURCE LIBRARY...): a libFuzzer program built from SOURCE
# (and fuzz/allocation.cpp, so that a failed allocation throws as it should).
function(qor_add_fuzzer name source)
    add_executable(${name} ${source} ${CMAKE_SOURCE_DIR}/fuzz/allocation.cpp)
    target_link_libraries(${name} PRIVATE ${ARGN})
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    qor_set_warnings(${name})
    add_dependencies(fuzzers ${name})
endfunction()
