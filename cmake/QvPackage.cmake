# Debian packages of the install components (cpack -G DEB in a build directory):
#   libqvnetsdk2        the shared library
#   libqvnetsdk-dev     headers, development link, CMake package, pkg-config file
#   qvnetsdk-standins   the stand-in protocol engine and player
# Dependencies on system libraries come from dpkg-shlibdeps over what the build links.
# The packages install under /usr. The first line of each description is its synopsis.

set(CPACK_PACKAGE_NAME "qvnetsdk")
set(CPACK_PACKAGE_VENDOR "qvnetsdk")
set(CPACK_PACKAGE_CONTACT "qvnetsdk maintainers <qvnetsdk@localhost>")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_GENERATOR "DEB")

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL runtime devel standins)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "libs")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The library needs libqvdvr.so and libqvplaysdk.so, which belong to no Debian
# package: dpkg-shlibdeps is shown the stand-ins just built to read them, and the
# engine a host installs is left to it (recommended: the stand-ins).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS "${PROJECT_BINARY_DIR}/sim")

set(QV_DEB_RUNTIME "libqvnetsdk${PROJECT_VERSION_MAJOR}")
set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME "${QV_DEB_RUNTIME}")
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION "libs")
set(CPACK_DEBIAN_RUNTIME_PACKAGE_RECOMMENDS "qvnetsdk-standins")
string(CONCAT CPACK_COMPONENT_RUNTIME_DESCRIPTION
  "Client library for networked video-surveillance devices\n"
  "The shared library libqvnetsdk. It reaches devices through a protocol engine\n"
  "(libqvdvr.so) and plays media through a player (libqvplaysdk.so), installed\n"
  "beside it.")

set(CPACK_DEBIAN_DEVEL_PACKAGE_NAME "libqvnetsdk-dev")
set(CPACK_DEBIAN_DEVEL_PACKAGE_SECTION "libdevel")
set(CPACK_DEBIAN_DEVEL_PACKAGE_DEPENDS
  "${QV_DEB_RUNTIME} (= ${CPACK_PACKAGE_VERSION}), libjsoncpp-dev, libpugixml-dev")
string(CONCAT CPACK_COMPONENT_DEVEL_DESCRIPTION
  "Development files of qvnetsdk\n"
  "The public C headers, the CMake package (qvnetsdk::qvnetsdk), the pkg-config\n"
  "file and the 32-bit Windows export-definition file.")

set(CPACK_DEBIAN_STANDINS_PACKAGE_NAME "qvnetsdk-standins")
set(CPACK_DEBIAN_STANDINS_PACKAGE_SECTION "libs")
string(CONCAT CPACK_COMPONENT_STANDINS_DESCRIPTION
  "Stand-in protocol engine and player for qvnetsdk\n"
  "libqvdvr.so and libqvplaysdk.so behaving like an engine talking to simulated\n"
  "devices and like a player. The real libraries of the same names replace them.")

include(CPack)
