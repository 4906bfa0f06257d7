# The message catalogues: every po/<lang>.po compiled by msgfmt into
# locale/<lang>/LC_MESSAGES/bixpainter.mo of the build folder and installed under
# share/locale/, where gettext software keeps them.
find_program(BIX_MSGFMT msgfmt REQUIRED)
file(GLOB po_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/po/*.po)
set(mo_files "")
foreach(po ${po_files})
  get_filename_component(lang ${po} NAME_WE)
  set(dir ${PROJECT_BINARY_DIR}/locale/${lang}/LC_MESSAGES)
  add_custom_command(OUTPUT ${dir}/bixpainter.mo
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND ${BIX_MSGFMT} --check-format -o ${dir}/bixpainter.mo ${po}
    DEPENDS ${po}
    COMMENT "Compiling the ${lang} message catalogue")
  list(APPEND mo_files ${dir}/bixpainter.mo)
  install(FILES ${dir}/bixpainter.mo DESTINATION ${CMAKE_INSTALL_DATADIR}/locale/${lang}/LC_MESSAGES)
endforeach()
add_custom_target(bix_translations ALL DEPENDS ${mo_files})
