# Makes the relink kit of the static stub, after its side build has linked it:
#   cmake -DBUILD=<side build> -DQT=<static Qt> -DNINJA=<ninja> -DSOURCE=<project>
#         -DOUT=<kit folder> -P relinkkit.cmake
#
# Qt and the C library are linked into link.lkx statically; under their
# licence (the GNU LGPL) whoever receives a compiled program may link the stub
# again with a modified Qt. The kit is what that takes of ours: the stub's own
# object files and static archives (without debugging information), and the
# very command the build linked it with, its Qt folder made a parameter.
cmake_minimum_required(VERSION 3.25)

foreach(variable BUILD QT NINJA SOURCE OUT)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "relinkkit: ${variable} is not set")
    endif()
endforeach()

# Made again only when the stub was linked again.
if(EXISTS ${OUT}/link.sh AND ${OUT}/link.sh IS_NEWER_THAN ${BUILD}/link)
    return()
endif()

execute_process(COMMAND ${NINJA} -C ${BUILD} -t commands link
    OUTPUT_VARIABLE commands RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "relinkkit: ninja cannot tell how the stub is linked")
endif()
# The link is the last command that makes `link`.
string(STRIP "${commands}" commands)
string(REGEX REPLACE "^.*\n" "" command "${commands}")
# Ninja runs the link and the build's steps after it (copying, stripping and
# checking the image) as one line: the link is its first command.
string(REGEX REPLACE "^: && " "" command "${command}")
string(FIND "${command}" " && " end)
if(NOT end EQUAL -1)
    string(SUBSTRING "${command}" 0 ${end} command)
endif()

file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT}/objects ${OUT}/lib)
separate_arguments(words UNIX_COMMAND "${command}")
set(kit_command)
set(output_next FALSE)
foreach(word IN LISTS words)
    if(output_next)
        set(word link.lkx)
        set(output_next FALSE)
    elseif(word STREQUAL "-o")
        set(output_next TRUE)
    elseif(word MATCHES "\\.o$" AND NOT IS_ABSOLUTE "${word}")
        # The stub's own objects (main, the resources, the plugin imports) go
        # in as objects: their static initialisers must not be left out.
        string(REPLACE "/" "_" name "${word}")
        file(COPY_FILE ${BUILD}/${word} ${OUT}/objects/${name})
        set(word objects/${name})
    elseif(word MATCHES "\\.a$" AND NOT IS_ABSOLUTE "${word}")
        get_filename_component(name "${word}" NAME)
        file(COPY_FILE ${BUILD}/${word} ${OUT}/lib/${name})
        set(word lib/${name})
    endif()
    string(REPLACE "${QT}" "\"$QT\"" word "${word}")
    list(APPEND kit_command "${word}")
endforeach()
list(JOIN kit_command " \\\n    " kit_command)

file(GLOB kit_files ${OUT}/objects/* ${OUT}/lib/*)
execute_process(COMMAND strip --strip-debug ${kit_files} RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "relinkkit: could not strip the kit's objects")
endif()

file(READ ${QT}/configure-command.txt qt_commands)
file(WRITE ${OUT}/link.sh "#!/bin/sh
# Links link.lkx, the QOR stub, again: QT=<a static Qt 6.4.2> sh link.sh
# (README says how that Qt is built). Put the new link.lkx beside QOR and
# compile the program again.
set -eu
cd \"$(dirname \"$0\")\"
: \"\${QT:?QT must name the folder of a static Qt 6.4.2 (see README)}\"
${kit_command}
strip --strip-debug --strip-unneeded link.lkx
echo \"link.lkx linked in $(pwd)\"
")
file(CHMOD ${OUT}/link.sh PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                     WORLD_READ WORLD_EXECUTE)
configure_file(${SOURCE}/stub/relinkkit.README.in ${OUT}/README @ONLY)
