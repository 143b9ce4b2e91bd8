# The Debian package, made by tools/package.sh from a Release tree installed
# into /usr. Its dependencies are the shared libraries the programs load, as
# dpkg-shlibdeps finds them.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quayline)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Quayline maintainers <maintainers@users.noreply.c-seed-767582b7.example>"
  CACHE STRING "The package's maintainer, name and mail address")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${CPACK_PACKAGE_CONTACT})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# xdg-open shows the programming sheets in the web browser.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS xdg-utils)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "configure the base station of Skylark RF cordless barcode scanners")
# The long description below the summary; CPack indents it as control files
# want.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Quayline configures the BX2210-07 base station of the Skylark RF cordless
barcode scanners. It reads and writes the base's 256-cell configuration
memory over RS232 or through the PC keyboard line, edits it in dialogs,
keeps it in configuration files, and prints programming sheets of Code 128
barcodes that program a base when scanned.

The package holds the desktop program (quayline), a command-line tool for
scripts and production lines (quayline-cli) that also writes the sheets as
PDF, and a simulated base station (quayline-basesim) for trying it all
without hardware.")
set(CPACK_STRIP_FILES ON)
include(CPack)
