# The installed layout under the prefix: the game in games/ (Debian's place for games), its
# assets in share/bixpainter/, and the desktop integration files (menu entry, icons, AppStream
# metainfo, man page, changelog). The game finds its assets from its own executable, so the
# same tree works under any prefix.
include(GNUInstallDirs)

set(BIX_APP_ID org.bixpainter.bixpainter)
set(BIX_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)
set(BIX_INSTALL_GAMESDIR games CACHE STRING "Folder under the prefix for the game's executable")
# The public repository: the AppStream homepage and the package's Homepage field, and the base
# of the raw file addresses through which software centres fetch the screenshots.
set(BIX_HOMEPAGE "https://github.com/bixpainter/bixpainter" CACHE STRING
    "Address of the game's public repository")
set(BIX_REPOSITORY_BRANCH main CACHE STRING "Branch whose screenshots the metainfo shows")
if(BIX_HOMEPAGE MATCHES "^https://github.com/([^/]+/[^/]+)/?$")
  set(default_shots "https://raw.githubusercontent.com/${CMAKE_MATCH_1}/${BIX_REPOSITORY_BRANCH}/packaging/screenshots")
else()
  set(default_shots "${BIX_HOMEPAGE}/raw/${BIX_REPOSITORY_BRANCH}/packaging/screenshots")
endif()
set(BIX_SCREENSHOTS_URL "${default_shots}" CACHE STRING
    "Where the raw screenshot files of packaging/screenshots are served")

set(out ${PROJECT_BINARY_DIR}/packaging)
file(MAKE_DIRECTORY ${out})
set(BIX_METAINFO ${out}/${BIX_APP_ID}.metainfo.xml)
configure_file(${BIX_PACKAGING_DIR}/${BIX_APP_ID}.metainfo.xml.in ${BIX_METAINFO} @ONLY)

# The menu icons are rendered from the game's logo by the game's own SVG renderer, so they
# cannot drift apart from it.
set(BIX_ICON_SVG ${PROJECT_SOURCE_DIR}/assets/sprites/ui/logo.svg)
set(BIX_ICON_SIZES 48 64 128 256)
add_executable(bix_render_icon ${BIX_PACKAGING_DIR}/RenderIcon.cpp)
target_link_libraries(bix_render_icon PRIVATE SDL2::SDL2 SDL2_image::SDL2_image)
bix_warnings(bix_render_icon)
set(generated "")
foreach(size ${BIX_ICON_SIZES})
  set(png ${out}/icons/${size}/${BIX_APP_ID}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${out}/icons/${size}
    COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=dummy
            $<TARGET_FILE:bix_render_icon> ${BIX_ICON_SVG} ${size} ${png}
    DEPENDS bix_render_icon ${BIX_ICON_SVG}
    COMMENT "Rendering the ${size} px icon")
  list(APPEND generated ${png})
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
# Debian keeps man pages and changelogs compressed; -n leaves the time out so that builds
# repeat exactly.
foreach(doc bixpainter.6 changelog)
  add_custom_command(OUTPUT ${out}/${doc}.gz
    COMMAND gzip -9 -n -c ${BIX_PACKAGING_DIR}/${doc} > ${out}/${doc}.gz
    DEPENDS ${BIX_PACKAGING_DIR}/${doc}
    COMMENT "Compressing ${doc}")
  list(APPEND generated ${out}/${doc}.gz)
endforeach()
add_custom_target(bix_desktop_files ALL DEPENDS ${generated})

install(TARGETS bixpainter RUNTIME DESTINATION ${BIX_INSTALL_GAMESDIR})
# The compilers' version notes are of no use to a player; Debian's own packages drop them too.
install(CODE "execute_process(COMMAND ${CMAKE_OBJCOPY} --remove-section=.comment
  \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${BIX_INSTALL_GAMESDIR}/bixpainter\"
  COMMAND_ERROR_IS_FATAL ANY)")
# The scripts that made the music and art are not needed to play.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/bixpainter/assets
  PATTERN tools EXCLUDE)
install(FILES ${BIX_PACKAGING_DIR}/${BIX_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${BIX_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${BIX_ICON_SVG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
  RENAME ${BIX_APP_ID}.svg)
install(FILES ${out}/bixpainter.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${BIX_PACKAGING_DIR}/copyright ${out}/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/bixpainter)
install(FILES ${BIX_PACKAGING_DIR}/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
  RENAME bixpainter)

include(${CMAKE_CURRENT_LIST_DIR}/Package.cmake)
