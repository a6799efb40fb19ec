# Registers a GoogleTest program with ctest.
#
# Starting a sanitized program costs far more than most of its cases, so with
# BRANNOWAY_TEST_SHARDS above zero a program is registered as that many shards (GoogleTest's own
# GTEST_TOTAL_SHARDS / GTEST_SHARD_INDEX), each one process running its share of the cases. With
# zero (the dev flavour), every case is its own ctest entry, so `ctest -R Name` picks cases.
#
#   brannoway_add_gtest(TARGET LABEL label [TIMEOUT seconds] [SERIAL])
#
# SERIAL: the program's cases share an outside resource; they run as one process, never beside
# another SERIAL program.
include(GoogleTest)

set(BRANNOWAY_TEST_SHARDS 0 CACHE STRING "Shards per test program: 0 for one ctest entry per case")

function(brannoway_add_gtest target)
    cmake_parse_arguments(PARSE_ARGV 1 ARG "SERIAL" "LABEL;TIMEOUT" "")
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 120)
    endif()
    set(lock_property)
    if(ARG_SERIAL)
        set(lock_property RESOURCE_LOCK serial_${target})
    endif()

    if(BRANNOWAY_TEST_SHARDS LESS_EQUAL 0)
        gtest_discover_tests(${target}
            DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120
            PROPERTIES LABELS ${ARG_LABEL} TIMEOUT ${ARG_TIMEOUT} ${lock_property})
        return()
    endif()

    set(shards ${BRANNOWAY_TEST_SHARDS})
    if(ARG_SERIAL)
        set(shards 1)
    endif()
    # A shard runs many cases: its time limit grows with its share.
    math(EXPR shard_timeout "${ARG_TIMEOUT} * 5")
    math(EXPR last "${shards} - 1")
    foreach(index RANGE ${last})
        set(name ${target}.shard${index})
        # Brief output: only failing cases print, with their messages; a crash or a sanitizer
        # report fails the shard and ctest shows its output.
        add_test(NAME ${name} COMMAND ${target} --gtest_brief=1)
        set_tests_properties(${name} PROPERTIES
            LABELS ${ARG_LABEL} TIMEOUT ${shard_timeout} ${lock_property}
            ENVIRONMENT "GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${index}")
    endforeach()
endfunction()
