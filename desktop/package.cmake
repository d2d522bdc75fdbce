# The Debian package of the program, its desktop entry, metainfo and icons; included only when
# this is the top-level project.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME dezuzo)
set(CPACK_PACKAGE_VERSION "${DEZuzo_VERSION}")
set(CPACK_PACKAGE_VENDOR "DEZuzo developers")
set(CPACK_PACKAGE_CONTACT "DEZuzo developers <dezuzo@developers.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "octopus card game: whoever touches the blue octopus loses")
# Each line goes into the package's description after one space, which must stay under 80
# columns.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "Twelve octopus cards lie on the table, eleven red ones and one blue.\n"
       "Two sides take turns turning over red cards, up to three a turn, or\n"
       "pass; whoever touches the blue octopus loses. Two people play at one\n"
       "window, or one person against the computer. The texts are Japanese.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The package and CPack's scratch folder go into the build folder, wherever cpack is run from.
set(CPACK_PACKAGE_DIRECTORY "${PROJECT_BINARY_DIR}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# dpkg-shlibdeps finds the libraries that the binary links. Qt loads its platform plugins (X11
# and Wayland) and its translations only at run time, where no tool sees them, and the windows'
# Japanese font is a data file, not a library.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "fonts-ipafont-gothic, qt6-qpa-plugins, qt6-wayland, qt6-translations-l10n")
include(CPack)
