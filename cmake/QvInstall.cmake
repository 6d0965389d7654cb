# Installing the library, included at the end of the top-level CMakeLists.txt.
#
# Components (GNUInstallDirs layout under the prefix):
#   runtime   libqvnetsdk.so.MAJOR.MINOR.PATCH and its SONAME link libqvnetsdk.so.MAJOR
#   devel     the public headers, the development link libqvnetsdk.so, the CMake
#             package (qvnetsdk::qvnetsdk), qvnetsdk.pc and the 32-bit Windows
#             export-definition file
#   standins  the stand-in protocol engine libqvdvr.so and player libqvplaysdk.so, under
#             the names the real ones have, so that either can take the other's place
#             on the loader's path; a packager may leave them out
#
# Nothing installed names the build tree: the library's only RUNPATH is $ORIGIN (the
# engine and the player beside it), the CMake files and the pkg-config file locate
# the prefix from where they are installed.

include(CMakePackageConfigHelpers)

set(QV_INSTALL_CMAKEDIR "${CMAKE_INSTALL_LIBDIR}/cmake/qvnetsdk")
set(QV_INSTALL_PKGCONFIGDIR "${CMAKE_INSTALL_LIBDIR}/pkgconfig")

install(TARGETS qvnetsdk EXPORT qvnetsdkTargets
  LIBRARY DESTINATION "${CMAKE_INSTALL_LIBDIR}" COMPONENT runtime NAMELINK_COMPONENT devel
  INCLUDES DESTINATION "${CMAKE_INSTALL_INCLUDEDIR}")
install(DIRECTORY "${PROJECT_SOURCE_DIR}/include/" DESTINATION "${CMAKE_INSTALL_INCLUDEDIR}"
  COMPONENT devel FILES_MATCHING PATTERN "*.h")
install(FILES "${PROJECT_BINARY_DIR}/src/exports/qvnetsdk.def"
  DESTINATION "${CMAKE_INSTALL_DATADIR}/qvnetsdk" COMPONENT devel)
install(TARGETS qvdvr qvplaysdk LIBRARY DESTINATION "${CMAKE_INSTALL_LIBDIR}" COMPONENT standins)

# The CMake package, installed and in the build tree. The engine and the player are
# found when the package is loaded (beside the library first), so that the same
# package serves the stand-ins and the real libraries.
install(EXPORT qvnetsdkTargets NAMESPACE qvnetsdk:: DESTINATION "${QV_INSTALL_CMAKEDIR}"
  COMPONENT devel)
write_basic_package_version_file("${PROJECT_BINARY_DIR}/lib/cmake/qvnetsdk/qvnetsdkConfigVersion.cmake"
  VERSION "${PROJECT_VERSION}" COMPATIBILITY SameMajorVersion)

set(QV_CONFIG_ENGINE_HINT "\${PACKAGE_PREFIX_DIR}/${CMAKE_INSTALL_LIBDIR}")
configure_package_config_file("${PROJECT_SOURCE_DIR}/cmake/qvnetsdkConfig.cmake.in"
  "${PROJECT_BINARY_DIR}/cmake/install/qvnetsdkConfig.cmake"
  INSTALL_DESTINATION "${QV_INSTALL_CMAKEDIR}")
install(FILES "${PROJECT_BINARY_DIR}/cmake/install/qvnetsdkConfig.cmake"
  "${PROJECT_BINARY_DIR}/lib/cmake/qvnetsdk/qvnetsdkConfigVersion.cmake"
  DESTINATION "${QV_INSTALL_CMAKEDIR}" COMPONENT devel)

# Build tree: find_package(qvnetsdk) with CMAKE_PREFIX_PATH=<build dir> (or
# qvnetsdk_DIR=<build dir>/lib/cmake/qvnetsdk) uses the library and stand-ins just built.
export(EXPORT qvnetsdkTargets NAMESPACE qvnetsdk::
  FILE "${PROJECT_BINARY_DIR}/lib/cmake/qvnetsdk/qvnetsdkTargets.cmake")
set(QV_CONFIG_ENGINE_HINT "$<TARGET_FILE_DIR:qvdvr>")
configure_package_config_file("${PROJECT_SOURCE_DIR}/cmake/qvnetsdkConfig.cmake.in"
  "${PROJECT_BINARY_DIR}/cmake/build/qvnetsdkConfig.cmake.gen"
  INSTALL_DESTINATION "${PROJECT_BINARY_DIR}/lib/cmake/qvnetsdk" INSTALL_PREFIX "${PROJECT_BINARY_DIR}")
file(GENERATE OUTPUT "${PROJECT_BINARY_DIR}/lib/cmake/qvnetsdk/qvnetsdkConfig.cmake"
  INPUT "${PROJECT_BINARY_DIR}/cmake/build/qvnetsdkConfig.cmake.gen")

# pkg-config: the prefix is where the .pc file lies, up as many levels as the library
# directory is deep.
if(IS_ABSOLUTE "${CMAKE_INSTALL_LIBDIR}" OR IS_ABSOLUTE "${CMAKE_INSTALL_INCLUDEDIR}")
  set(QV_PC_PREFIX "${CMAKE_INSTALL_PREFIX}")
  set(QV_PC_LIBDIR "${CMAKE_INSTALL_FULL_LIBDIR}")
  set(QV_PC_INCLUDEDIR "${CMAKE_INSTALL_FULL_INCLUDEDIR}")
else()
  file(RELATIVE_PATH qv_pc_up "/${QV_INSTALL_PKGCONFIGDIR}" "/")
  string(REGEX REPLACE "/$" "" qv_pc_up "${qv_pc_up}")
  set(QV_PC_PREFIX "\${pcfiledir}/${qv_pc_up}")
  set(QV_PC_LIBDIR "\${prefix}/${CMAKE_INSTALL_LIBDIR}")
  set(QV_PC_INCLUDEDIR "\${prefix}/${CMAKE_INSTALL_INCLUDEDIR}")
endif()
configure_file("${PROJECT_SOURCE_DIR}/cmake/qvnetsdk.pc.in" "${PROJECT_BINARY_DIR}/cmake/install/qvnetsdk.pc" @ONLY)
install(FILES "${PROJECT_BINARY_DIR}/cmake/install/qvnetsdk.pc" DESTINATION "${QV_INSTALL_PKGCONFIGDIR}"
  COMPONENT devel)
