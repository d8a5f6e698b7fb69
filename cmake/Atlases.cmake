# The glyph atlases in res/, from the one list of them (kAtlasScales in
# src/render/atlas_geometry.h, named as scaledAtlasFile names them):
# HALVESTA_ATLAS_FILES, relative to the source folder, and HALVESTA_ATLAS_CELLS,
# each one's cell in pixels, in the same order.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/render/atlas_geometry.h)
file(READ ${CMAKE_SOURCE_DIR}/src/render/atlas_geometry.h atlas_geometry)
string(REGEX MATCH "kAtlasScales\\[\\] = {[^;]*;" atlas_scales "${atlas_geometry}")
string(REGEX MATCHALL "{[0-9]+, [0-9]+}" atlas_scales "${atlas_scales}")
if(NOT atlas_scales)
    message(FATAL_ERROR "no atlas scales found in src/render/atlas_geometry.h")
endif()
set(HALVESTA_ATLAS_FILES)
set(HALVESTA_ATLAS_CELLS)
foreach(scale IN LISTS atlas_scales)
    string(REGEX MATCHALL "[0-9]+" scale "${scale}")
    list(GET scale 0 percent)
    list(GET scale 1 cell)
    if(percent EQUAL 100)
        list(APPEND HALVESTA_ATLAS_FILES res/fira-code.png)
    else()
        list(APPEND HALVESTA_ATLAS_FILES res/fira-code-${percent}.png)
    endif()
    list(APPEND HALVESTA_ATLAS_CELLS ${cell})
endforeach()
set(HALVESTA_ATLAS_FONT /usr/share/fonts/truetype/firacode/FiraCode-Regular.ttf
    CACHE FILEPATH "The font the atlases are rendered from (Debian's fonts-firacode)")
