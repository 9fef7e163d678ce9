# "cpack -G DEB" in a build folder turns the install rules into
# redoxlab_<version>_<arch>.deb; scripts/package.sh does the whole round.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME redoxlab)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "redoxlab developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "cyclic voltammetry with a built-in simulated instrument")
set(CPACK_PACKAGE_DESCRIPTION
    "Drives a potentiostat, a D/A-A/D converter and a timer on a parallel-port register bus, plots current against potential live, saves .rxd data files, analyses and prints. Without the boards it runs a simulated measurement system.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "redoxlab developers <redoxlab@localhost>")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
# dpkg-shlibdeps names the Qt libraries the program links, QtSvg among them,
# whose package also brings the SVG plugin that draws the tool bar icons.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# shared-mime-info, desktop-file-utils and hicolor-icon-theme rebuild their
# caches by dpkg triggers, so the menu entry and the file type need no scripts.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "shared-mime-info, desktop-file-utils, hicolor-icon-theme, fonts-dejavu-core")

include(CPack)
