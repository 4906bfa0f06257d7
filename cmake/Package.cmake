# A Debian package of the installed layout (cpack -G DEB, see scripts/package). Library
# dependencies come from dpkg-shlibdeps on the executable; the fonts are looked up at run time
# through fontconfig, so they are named by hand: any of the Chinese fonts will do, since the
# font finder takes whichever covers the text.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME bixpainter)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The BixPainter developers")
set(CPACK_PACKAGE_CONTACT "The BixPainter developers <maintainers@bixpainter.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "sticker scenes for young children")
# Debian shows each line as it stands: keep them within 80 columns.
set(CPACK_PACKAGE_DESCRIPTION
  "A touch-screen game for young children: pick a scene, drag stickers onto a\n"
  "painted background, move, layer, copy and remove them. Some scenes are little\n"
  "tasks that light up when done. Progress is saved with a thumbnail and pictures\n"
  "go to the pictures folder.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${BIX_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "fonts-noto-cjk | fonts-wqy-microhei | fonts-arphic-uming, fonts-noto-color-emoji")
# English texts are set in Noto Sans when it is there, else in the Chinese font's Latin.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-core")
include(CPack)
