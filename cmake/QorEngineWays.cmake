# The engine runs code two ways: compiled where it can, or by its tree alone
# (QOR_ENGINE=tree in the environment). Both must give the same answers, and
# nothing but running everything both ways keeps them so: each test of the
# engine's behaviour is registered once per way, the compiled way under its
# own name with the label `compiled`, the tree way with `.tree` added to the
# name and the label `tree` (ctest -L tree runs one way alone).

# qor_add_test_both_ways(NAME COMMAND... [ENVIRONMENT VAR=VALUE...]
#                        [PROPERTIES PROPERTY VALUE...])
function(qor_add_test_both_ways name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "COMMAND;ENVIRONMENT;PROPERTIES")
    foreach(way compiled tree)
        set(test_name ${name})
        set(environment ${arg_ENVIRONMENT})
        if(way STREQUAL "tree")
            string(APPEND test_name ".tree")
            list(APPEND environment QOR_ENGINE=tree)
        endif()
        add_test(NAME ${test_name} COMMAND ${arg_COMMAND})
        set_tests_properties(${test_name} PROPERTIES LABELS ${way} ${arg_PROPERTIES})
        if(environment)
            set_tests_properties(${test_name} PROPERTIES ENVIRONMENT "${environment}")
        endif()
    endforeach()
endfunction()

# qor_discover_tests_both_ways(TARGET PREFIX): a GoogleTest program's tests,
# once per way.
function(qor_discover_tests_both_ways target prefix)
    gtest_discover_tests(${target} TEST_PREFIX "${prefix}" TEST_LIST ${target}_compiled
                         PROPERTIES LABELS compiled)
    gtest_discover_tests(${target} TEST_PREFIX "${prefix}" TEST_SUFFIX ".tree" TEST_LIST ${target}_tree
                         PROPERTIES LABELS tree ENVIRONMENT QOR_ENGINE=tree)
endfunction()

# qor_add_golden_script(NAME SCRIPT): SCRIPT (NAME.vbs) runs through QOR_CS both
# ways and must print the .out beside it; exit status 77 reports it skipped
# (a facility it needs is missing).
function(qor_add_golden_script name script)
    get_filename_component(base "${script}" NAME_WE)
    get_filename_component(folder "${script}" DIRECTORY)
    qor_add_test_both_ways(${name}
        COMMAND ${CMAKE_COMMAND} -DENGINE=${CMAKE_BINARY_DIR}/QOR_CS -DSCRIPT=${script}
                -DEXPECTED=${folder}/${base}.out -P ${CMAKE_SOURCE_DIR}/script/files/tests/golden/run.cmake
        PROPERTIES SKIP_REGULAR_EXPRESSION "SKIPPED:")
endfunction()
