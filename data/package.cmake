# The Debian package that `bash scripts/package.sh` makes with CPack from the install rules.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME dolvan)
set(CPACK_PACKAGE_VENDOR "dolvan maintainers")
set(CPACK_PACKAGE_CONTACT "${DOLVAN_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "paper-doll viewer")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Dependencies as the binary needs them, found by dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://github.com/dolvan/dolvan")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "dolvan shows a paper doll: a stack of pictures that together show a dressed
figure. Drag the clothes on and off with the mouse, flip through up to ten
stored arrangements, and meet fixed pieces that spring back home when pulled.
A scene is one text file, quondata.dk, beside its BMP pictures and MP3
tracks; scenes made on Windows open unchanged. A demo scene is included.")
include(CPack)
