# The self-contained stub. Every compiled program is a copy of link.lkx with its
# code appended, and it is handed to people who have installed nothing: so
# link.lkx is linked statically, against a static Qt that dev/static-qt builds
# once and caches (QOR_STATIC_QT names its folder), with the C and C++ runtimes
# linked in too. The tools (QOR, QOR_DC, QOR_SE, QOR_CS) stay dynamic: they run
# where the toolchain is installed.
#
# The static stub cannot share objects with the rest of the build (they are
# compiled against another Qt), so it has a side build of its own,
# <build>/static-stub: this project again, configured with QOR_STUB_ONLY, which
# builds the stub's libraries and the stub alone. Its link.lkx becomes the
# build's link.lkx, the one the compiler copies and the tests run.
#
# Without QOR_STATIC_QT (or in a sanitizer or fuzzing build, whose runtimes
# cannot be linked statically) link.lkx is the dynamic stub, as the build says when it is
# configured; the tests that check a compiled program runs on a bare machine
# then fail.

set(QOR_STATIC_QT "" CACHE PATH "A static Qt (made by dev/static-qt) to link link.lkx against")
option(QOR_STUB_ONLY "Build only the stub, linked statically (the static stub's side build)" OFF)
mark_as_advanced(QOR_STUB_ONLY)

if(QOR_STUB_ONLY OR WIN32)
    # The Windows build has no stub yet.
    set(QOR_STATIC_STUB_BUILD OFF)
elseif(QOR_SANITIZE OR QOR_FUZZ)
    set(QOR_STATIC_STUB_BUILD OFF)
    message(STATUS "link.lkx: the dynamic stub, built with the sanitizers")
elseif(QOR_STATIC_QT)
    if(NOT EXISTS ${QOR_STATIC_QT}/lib/cmake/Qt6/Qt6Config.cmake)
        message(FATAL_ERROR "QOR_STATIC_QT is ${QOR_STATIC_QT}, which holds no Qt (dev/static-qt build makes one)")
    endif()
    if(NOT CMAKE_GENERATOR MATCHES "Ninja")
        message(FATAL_ERROR "The static stub is built with Ninja (its relink kit takes the link command from it)")
    endif()
    set(QOR_STATIC_STUB_BUILD ON)
    message(STATUS "link.lkx: the static stub, against the Qt in ${QOR_STATIC_QT}")
else()
    set(QOR_STATIC_STUB_BUILD OFF)
    message(WARNING "link.lkx is the dynamic stub: no static Qt was given (QOR_STATIC_QT), so compiled "
                    "programs run only where Qt 6 is installed, and the clean-machine tests fail. "
                    "dev/bootstrap builds the static Qt.")
endif()

# The side build's own settings, before it looks for Qt: the archives of every
# library rather than the shared objects, and the libraries that Qt's static
# archives need but do not name (xcb's, fontconfig's and FreeType's own, and libxml2's
# compressors), at the end of every link line where they resolve what comes before them.
macro(qor_prepare_static_side_build)
    set(CMAKE_FIND_LIBRARY_SUFFIXES .a)
    find_package(PkgConfig REQUIRED)
    pkg_check_modules(QOR_STATIC_DEPENDENCIES REQUIRED xcb-image xcb-util xcb fontconfig freetype2 libpcre2-16
                      liblzma zlib)
    list(JOIN QOR_STATIC_DEPENDENCIES_STATIC_LDFLAGS " " static_dependencies)
    set(CMAKE_CXX_STANDARD_LIBRARIES "${static_dependencies}")
    # Qt was built with each function and datum in a section of its own; the
    # stub keeps only those it reaches.
    add_compile_options(-ffunction-sections -fdata-sections)
    add_link_options(-Wl,--gc-sections)
endmacro()

# qor_add_static_stub(): the side build, after every target of this build is
# known (so that it can wait for the engine's training and use its profile).
function(qor_add_static_stub)
    if(NOT QOR_STATIC_STUB_BUILD)
        return()
    endif()
    include(ExternalProject)
    # A side build configured against another Qt remembers that Qt's folders
    # in its cache: with QOR_STATIC_QT changed, it starts afresh.
    set(side_cache ${CMAKE_BINARY_DIR}/static-stub/CMakeCache.txt)
    if(EXISTS ${side_cache})
        file(STRINGS ${side_cache} side_qt REGEX "^Qt6_DIR:PATH=")
        if(NOT side_qt STREQUAL "Qt6_DIR:PATH=${QOR_STATIC_QT}/lib/cmake/Qt6")
            file(REMOVE ${side_cache})
            file(REMOVE_RECURSE ${CMAKE_BINARY_DIR}/static_stub-prefix/src/static_stub-stamp)
        endif()
    endif()
    set(profile_args)
    set(depends)
    if(TARGET engine_training)
        list(APPEND profile_args -DQOR_ENGINE_PROFILE:PATH=${CMAKE_BINARY_DIR}/engine-profile)
        list(APPEND depends engine_training)
    else()
        list(APPEND profile_args -DQOR_PROFILE_GUIDED:BOOL=OFF)
    endif()
    ExternalProject_Add(static_stub
        SOURCE_DIR ${CMAKE_SOURCE_DIR}
        BINARY_DIR ${CMAKE_BINARY_DIR}/static-stub
        CMAKE_CACHE_ARGS -DCMAKE_BUILD_TYPE:STRING=${CMAKE_BUILD_TYPE}
                         -DCMAKE_CXX_COMPILER:FILEPATH=${CMAKE_CXX_COMPILER}
                         -DCMAKE_CXX_FLAGS:STRING=${CMAKE_CXX_FLAGS}
                         -DCMAKE_PREFIX_PATH:STRING=${QOR_STATIC_QT}
                         -DQOR_STUB_ONLY:BOOL=ON -DQOR_BUILD_TESTS:BOOL=OFF
                         -DQOR_WERROR:BOOL=${QOR_WERROR}
                         ${profile_args}
        DEPENDS ${depends}
        BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> --target link
              COMMAND ${CMAKE_COMMAND} -DBUILD=<BINARY_DIR> -DQT=${QOR_STATIC_QT} -DNINJA=${CMAKE_MAKE_PROGRAM}
                      -DSOURCE=${CMAKE_SOURCE_DIR} -DOUT=<BINARY_DIR>/relink-kit
                      -P ${CMAKE_SOURCE_DIR}/stub/relinkkit.cmake
        BUILD_ALWAYS TRUE
        INSTALL_COMMAND ""
        BUILD_BYPRODUCTS ${CMAKE_BINARY_DIR}/static-stub/link.lkx
        USES_TERMINAL_BUILD TRUE)
    # LGPL: whoever receives a program may relink its stub (stub/relinkkit.cmake).
    install(DIRECTORY ${CMAKE_BINARY_DIR}/static-stub/relink-kit/ DESTINATION share/qor/relink
            USE_SOURCE_PERMISSIONS)
endfunction()
