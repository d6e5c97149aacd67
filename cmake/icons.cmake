# The game's icon, rasterised from assets/icons/mozaika.svg at build time: the hicolor theme sizes for
# installation, and one size compiled into the platform layer for the window.
#   mozaika_window_icon(<target>)  adds the compiled-in icon to a target (the platform layer).
include_guard(GLOBAL)

set(MOZAIKA_ICON_SVG ${CMAKE_CURRENT_LIST_DIR}/../assets/icons/mozaika.svg)
get_filename_component(MOZAIKA_ICON_SVG ${MOZAIKA_ICON_SVG} ABSOLUTE)
# Pixel sizes of the hicolor icon theme that desktops look up.
set(MOZAIKA_ICON_SIZES 16 22 24 32 48 64 128 256)
# Pixel size of the window's icon: what window managers show in title bars and task switchers.
set(MOZAIKA_WINDOW_ICON_SIZE 64)
set(MOZAIKA_ICON_DIR ${CMAKE_BINARY_DIR}/icons)
set(MOZAIKA_EMBED_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/embed_file.cmake)

find_program(RSVG_CONVERT rsvg-convert)

# The PNG of one size; answers its path in out_var. Without rsvg-convert there is none (empty path).
function(mozaika_icon_png size out_var)
  set(png ${MOZAIKA_ICON_DIR}/hicolor/${size}x${size}/apps/mozaika.png)
  if(RSVG_CONVERT)
    if(NOT TARGET mozaika_icon_${size})
      add_custom_command(OUTPUT ${png}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${MOZAIKA_ICON_DIR}/hicolor/${size}x${size}/apps
        COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} ${MOZAIKA_ICON_SVG} -o ${png}
        DEPENDS ${MOZAIKA_ICON_SVG}
        COMMENT "Icon ${size}x${size}" VERBATIM)
      # The one target that makes this PNG; whatever else needs it depends on this target.
      add_custom_target(mozaika_icon_${size} DEPENDS ${png})
    endif()
    set(${out_var} ${png} PARENT_SCOPE)
  else()
    set(${out_var} "" PARENT_SCOPE)
  endif()
endfunction()

function(mozaika_window_icon target)
  mozaika_icon_png(${MOZAIKA_WINDOW_ICON_SIZE} png)
  set(src ${CMAKE_BINARY_DIR}/generated/WINDOW_ICON_DATA.cpp)
  if(png)
    add_custom_command(OUTPUT ${src}
      COMMAND ${CMAKE_COMMAND} -DIN=${png} -DOUT=${src} -P ${MOZAIKA_EMBED_SCRIPT}
      DEPENDS ${png} ${MOZAIKA_EMBED_SCRIPT}
      COMMENT "Window icon" VERBATIM)
  else()
    message(WARNING "rsvg-convert is missing (librsvg2-bin): the window gets no icon")
    add_custom_command(OUTPUT ${src}
      COMMAND ${CMAKE_COMMAND} -DOUT=${src} -P ${MOZAIKA_EMBED_SCRIPT}
      DEPENDS ${MOZAIKA_EMBED_SCRIPT} VERBATIM)
  endif()
  target_sources(${target} PRIVATE ${src})
  if(png)
    add_dependencies(${target} mozaika_icon_${MOZAIKA_WINDOW_ICON_SIZE})
  endif()
endfunction()
