# Profile-guided optimisation of the script engine (GCC, optimised builds).
#
# The engine is an interpreter (a bytecode loop over the bound tree): its speed
# depends on how well the processor predicts its branches and how densely its
# hot code is packed, and both improve markedly when the compiler knows which
# paths are hot. So an
# optimised build first builds QOR_CS instrumented in a side build
# (<build>/engine-training), runs the training scripts of script/training under
# it, and then compiles the engine's libraries with that profile.
#
# QOR_PROFILE_GUIDED=OFF builds without (quicker edit-build cycles); sanitizer
# builds and other compilers never use it.
option(QOR_PROFILE_GUIDED "Optimise the script engine with a profile of its training scripts" ON)
# Set by the optimised build for its side build only: the folder profiles go to.
set(QOR_PROFILE_GENERATE "" CACHE PATH "Build instrumented, writing profiles to this folder (internal)")
mark_as_advanced(QOR_PROFILE_GENERATE)
# Set by the optimised build for the static stub's side build: the profile the
# main build trained, which fits the same sources compiled there.
set(QOR_ENGINE_PROFILE "" CACHE PATH "Use this training's profile instead of training here (internal)")
mark_as_advanced(QOR_ENGINE_PROFILE)

# Profiles are named after object paths relative to the build folder, so that the
# side build's profiles match the main build's objects.
if(QOR_PROFILE_GENERATE)
    add_compile_options(-fprofile-generate=${QOR_PROFILE_GENERATE}
                        -fprofile-prefix-path=${CMAKE_BINARY_DIR} -fprofile-update=single)
    add_link_options(-fprofile-generate=${QOR_PROFILE_GENERATE})
endif()

# qor_use_engine_profile(TARGET...): after the targets exist, compiles them with the
# profile of the training run, after it. A source compiled again (because it or a
# header changed) gets the profile of the latest training; the others keep what
# they were compiled with, which still fits their unchanged code.
function(qor_use_engine_profile)
    string(TOUPPER "${CMAKE_BUILD_TYPE}" build_type)
    if(NOT QOR_PROFILE_GUIDED OR QOR_PROFILE_GENERATE OR QOR_SANITIZE OR CMAKE_CROSSCOMPILING
       OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU"
       OR NOT build_type MATCHES "^(RELEASE|RELWITHDEBINFO)$")
        return()
    endif()
    if(QOR_ENGINE_PROFILE)
        foreach(target IN LISTS ARGN)
            qor_compile_with_profile(${target} ${QOR_ENGINE_PROFILE})
        endforeach()
        return()
    endif()
    include(ExternalProject)
    set(profile_dir ${CMAKE_BINARY_DIR}/engine-profile)
    ExternalProject_Add(engine_training
        SOURCE_DIR ${CMAKE_SOURCE_DIR}
        BINARY_DIR ${CMAKE_BINARY_DIR}/engine-training
        # The same compiler, flags and packages as this build, so that the
        # profile matches the code compiled here.
        CMAKE_CACHE_ARGS -DCMAKE_BUILD_TYPE:STRING=${CMAKE_BUILD_TYPE}
                         -DCMAKE_CXX_COMPILER:FILEPATH=${CMAKE_CXX_COMPILER}
                         -DCMAKE_CXX_FLAGS:STRING=${CMAKE_CXX_FLAGS}
                         -DCMAKE_PREFIX_PATH:STRING=${CMAKE_PREFIX_PATH}
                         -DQOR_BUILD_TESTS:BOOL=OFF -DQOR_PROFILE_GUIDED:BOOL=OFF
                         -DQOR_PROFILE_GENERATE:PATH=${profile_dir}
        BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> --target QOR_CS
        BUILD_ALWAYS TRUE
        INSTALL_COMMAND sh ${CMAKE_SOURCE_DIR}/script/training/train.sh <BINARY_DIR>/QOR_CS ${profile_dir}
        USES_TERMINAL_BUILD TRUE)
    foreach(target IN LISTS ARGN)
        qor_compile_with_profile(${target} ${profile_dir})
        add_dependencies(${target} engine_training)
    endforeach()
endfunction()

function(qor_compile_with_profile target profile_dir)
    target_compile_options(${target} PRIVATE
        -fprofile-use=${profile_dir} -fprofile-prefix-path=${CMAKE_BINARY_DIR}
        -fprofile-partial-training -Wno-missing-profile
        # A function whose profile does not fit is compiled without it.
        -Wno-error=coverage-mismatch)
endfunction()
