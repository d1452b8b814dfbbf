# The stub linked statically, for the side build of cmake/QorStaticStub.cmake:
# a compiled program needs nothing of the machine it runs on but the kernel and
# an X server.

get_target_property(qt_core_type Qt6::Core TYPE)
if(NOT qt_core_type STREQUAL "STATIC_LIBRARY")
    message(FATAL_ERROR "The static stub needs a static Qt; ${Qt6_DIR} is a shared one")
endif()

# A static Qt has no plugin folder to look in: the platforms (xcb for a
# display, offscreen for headless runs), the image formats beyond the built-in
# PNG and BMP that the host reads, and compose-key input are linked in by name.
qt_import_plugins(link
    INCLUDE Qt6::QXcbIntegrationPlugin Qt6::QOffscreenIntegrationPlugin
            Qt6::QGifPlugin Qt6::QICOPlugin Qt6::QJpegPlugin
            Qt6::QComposePlatformInputContextPlugin)
target_link_options(link PRIVATE -static)
# fontconfig is inside the stub too: on a machine without a configuration it is
# given one (barefontconfig.cpp says why).
target_sources(link PRIVATE barefontconfig.cpp)
# libxml2 (the engine's XML documents) is inside too, without ICU
# (xmlwithouticu.cpp says why).
target_sources(link PRIVATE xmlwithouticu.cpp)
target_include_directories(link PRIVATE ${QOR_STATIC_DEPENDENCIES_INCLUDE_DIRS})

# The faces the windows are drawn in, for machines that have no fonts at all:
# Comic Neue (for the design's Comic Sans MS) and DejaVu Sans for everything
# else. platform/fonts.cpp registers whatever lies under :/qor/fonts.
set(QOR_EMBEDDED_FONTS
    /usr/share/fonts/opentype/comic-neue/ComicNeue-Regular.otf
    /usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf
    /usr/share/fonts/opentype/comic-neue/ComicNeue-Italic.otf
    /usr/share/fonts/opentype/comic-neue/ComicNeue-BoldItalic.otf
    /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
foreach(font IN LISTS QOR_EMBEDDED_FONTS)
    if(NOT EXISTS ${font})
        message(FATAL_ERROR "The static stub embeds ${font}, which is missing (fonts-comic-neue, fonts-dejavu-core)")
    endif()
    get_filename_component(name ${font} NAME)
    set_source_files_properties(${font} PROPERTIES QT_RESOURCE_ALIAS ${name})
endforeach()
qt_add_resources(link stub_fonts PREFIX /qor/fonts FILES ${QOR_EMBEDDED_FONTS})
