# The installed layout under the prefix: the game in bin/, its assets in share/bixpainter/,
# and the desktop integration files (menu entry, icons, AppStream metainfo, man page).
# The game finds its assets from its own executable, so the same tree works under any prefix.
include(GNUInstallDirs)

set(BIX_APP_ID org.bixpainter.BixPainter)
set(BIX_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)

# The menu icon is the game's logo; the fixed-size one is rendered from it by the game's own
# SVG renderer, so the two cannot drift apart.
set(BIX_ICON_SVG ${PROJECT_SOURCE_DIR}/assets/sprites/ui/logo.svg)
add_executable(bix_render_icon ${BIX_PACKAGING_DIR}/RenderIcon.cpp)
target_link_libraries(bix_render_icon PRIVATE SDL2::SDL2 SDL2_image::SDL2_image)
bix_warnings(bix_render_icon)
set(BIX_ICON_PNG ${PROJECT_BINARY_DIR}/packaging/${BIX_APP_ID}.png)
set(BIX_MAN_PAGE ${PROJECT_BINARY_DIR}/packaging/bixpainter.6.gz)
add_custom_command(OUTPUT ${BIX_ICON_PNG}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/packaging
  COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=dummy
          $<TARGET_FILE:bix_render_icon> ${BIX_ICON_SVG} 256 ${BIX_ICON_PNG}
  DEPENDS bix_render_icon ${BIX_ICON_SVG}
  COMMENT "Rendering the 256 px icon")
# Debian keeps man pages compressed; -n leaves the time out so that builds repeat exactly.
add_custom_command(OUTPUT ${BIX_MAN_PAGE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/packaging
  COMMAND gzip -9 -n -c ${BIX_PACKAGING_DIR}/bixpainter.6 > ${BIX_MAN_PAGE}
  DEPENDS ${BIX_PACKAGING_DIR}/bixpainter.6
  COMMENT "Compressing the man page")
add_custom_target(bix_desktop_files ALL DEPENDS ${BIX_ICON_PNG} ${BIX_MAN_PAGE})

install(TARGETS bixpainter RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The scripts that made the music and art are not needed to play.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/bixpainter/assets
  PATTERN tools EXCLUDE)
install(FILES ${BIX_PACKAGING_DIR}/${BIX_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${BIX_PACKAGING_DIR}/${BIX_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${BIX_ICON_SVG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
  RENAME ${BIX_APP_ID}.svg)
install(FILES ${BIX_ICON_PNG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)
install(FILES ${BIX_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${BIX_PACKAGING_DIR}/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/bixpainter)

include(${CMAKE_CURRENT_LIST_DIR}/Package.cmake)
