# What `cmake --install` lays out, as a Debian package does: the library in the library
# folder (multiarch under /usr), the engine beside it in torvi/, the public headers, a
# pkg-config file, a CMake package (find_package(torvi) gives torvi::torvi) and, from
# models/, the default model folder under share/torvi/models/default.
include(CMakePackageConfigHelpers)

set(TORVI_INSTALL_ENGINE_DIR ${CMAKE_INSTALL_LIBDIR}/torvi)
set(TORVI_INSTALL_MODEL_DIR ${CMAKE_INSTALL_DATADIR}/torvi/models/default)
set(package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/torvi)

install(TARGETS torvi EXPORT torviTargets LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(TARGETS torvi_stand_in_engine LIBRARY DESTINATION ${TORVI_INSTALL_ENGINE_DIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/include/torvi DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}
  FILES_MATCHING PATTERN "*.h")

install(EXPORT torviTargets NAMESPACE torvi:: DESTINATION ${package_dir})
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/torviConfig.cmake.in
  ${PROJECT_BINARY_DIR}/torviConfig.cmake INSTALL_DESTINATION ${package_dir})
# The soname carries the major version, so a package of another major is another ABI.
write_basic_package_version_file(${PROJECT_BINARY_DIR}/torviConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/torviConfig.cmake ${PROJECT_BINARY_DIR}/torviConfigVersion.cmake
  DESTINATION ${package_dir})

# torvi_install_configured(<template> <destination folder> <file name>)
#
# Installs a file that names installed folders by their full paths. It is written when
# installing, from the prefix given then (`cmake --install --prefix`), so it names the
# place the files go to; a DESTDIR stage still names the final place. The template's
# @TORVI_PREFIX@, @TORVI_LIBDIR@, @TORVI_INCLUDEDIR@ and @TORVI_ENGINE_DIR@ become those
# paths, @TORVI_VERSION@ the project's version.
function(torvi_install_configured template destination name)
  set(staged ${PROJECT_BINARY_DIR}/install-time/${name})
  string(CONFIGURE [[
    set(TORVI_VERSION "@PROJECT_VERSION@")
    set(TORVI_PREFIX "${CMAKE_INSTALL_PREFIX}")
    set(TORVI_LIBDIR "@CMAKE_INSTALL_LIBDIR@")
    set(TORVI_INCLUDEDIR "@CMAKE_INSTALL_INCLUDEDIR@")
    set(TORVI_ENGINE_DIR "@TORVI_INSTALL_ENGINE_DIR@")
    foreach(folder TORVI_LIBDIR TORVI_INCLUDEDIR TORVI_ENGINE_DIR)
      cmake_path(ABSOLUTE_PATH ${folder} BASE_DIRECTORY "${TORVI_PREFIX}" NORMALIZE)
    endforeach()
    configure_file("@template@" "@staged@" @ONLY)
  ]] code @ONLY)
  install(CODE "${code}")
  install(FILES ${staged} DESTINATION ${destination})
endfunction()

torvi_install_configured(${CMAKE_CURRENT_LIST_DIR}/torvi.pc.in ${CMAKE_INSTALL_LIBDIR}/pkgconfig torvi.pc)
