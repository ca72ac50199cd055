# The Debian packages. Package names, sections and the split follow Debian's library policy:
# the shared library in a package named after its SONAME, the development files beside it, and
# programs in a package of their own so that building against vuro brings no programs along.
set(CPACK_GENERATOR DEB)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL runtime development)
if(VURO_SAMPLES)
  list(APPEND CPACK_COMPONENTS_ALL samples)
endif()
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
# Each package's description starts with its own synopsis; CPack puts the project-wide summary
# before it unless that summary is CPack's own default.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${CPACK_PACKAGE_NAME} built using CMake")

set(library_package libvuro${PROJECT_VERSION_MAJOR})
set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME ${library_package})
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION libs)
# SDL2 is loaded when a window opens on a display server, so the tools that read the library's
# links do not see it: it is named here, at the version that has every call the display makes.
set(vuro_sdl_package "libsdl2-2.0-0 (>= 2.0.18)")
set(CPACK_DEBIAN_RUNTIME_PACKAGE_DEPENDS "fonts-ipafont-mincho, ${vuro_sdl_package}")
set(CPACK_DEBIAN_RUNTIME_PACKAGE_CONTROL_EXTRA ${PROJECT_SOURCE_DIR}/packaging/debian/triggers)
set(CPACK_DEBIAN_RUNTIME_DESCRIPTION [[drawing window for console programs (shared library)
vuro opens a 640 x 400 drawing window for an ordinary console program: outline
circles and ellipses, flood fills up to a border colour and scaled Japanese
(Shift-JIS) text in a fixed 16-colour palette. When main returns, the picture
stays on view in a window that repaints, scrolls and maximizes until the user
closes it.

This package holds the shared library.]])

set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME libvuro-dev)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS
  "${library_package} (= ${PROJECT_VERSION}), libfreetype-dev, libfontconfig-dev, libpng-dev, zlib1g-dev, pkgconf | pkg-config")
set(CPACK_DEBIAN_DEVELOPMENT_DESCRIPTION [[drawing window for console programs (development files)
vuro opens a 640 x 400 drawing window for an ordinary console program: outline
circles and ellipses, flood fills up to a border colour and scaled Japanese
(Shift-JIS) text in a fixed 16-colour palette.

This package holds the headers (vuro.h and the Win32 subset that it is written
against, in /usr/include/vuro), the static library, the CMake package
(find_package(vuro)) and the pkg-config file (pkg-config vuro).]])

set(CPACK_DEBIAN_SAMPLES_PACKAGE_NAME vuro-samples)
set(CPACK_DEBIAN_SAMPLES_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_SAMPLES_PACKAGE_DEPENDS "fonts-ipafont-mincho, ${vuro_sdl_package}")
set(CPACK_DEBIAN_SAMPLES_DESCRIPTION [[sample programs of the vuro drawing library
vuro-drawdemo draws a fan of 254 coloured ellipses, a line of Japanese text
and a filled circle, and keeps the picture on view until its window is closed.
vuro-scrsize prints the screen size as one Shift-JIS line.]])

# Each package carries its copyright file and changelog where Debian expects them.
set(debian_doc_dir ${PROJECT_BINARY_DIR}/debian-doc)
file(MAKE_DIRECTORY ${debian_doc_dir})
configure_file(packaging/debian/changelog.in ${debian_doc_dir}/changelog @ONLY)
execute_process(COMMAND gzip -9nf ${debian_doc_dir}/changelog COMMAND_ERROR_IS_FATAL ANY)
foreach(component runtime development samples)
  string(TOUPPER ${component} upper)
  set(package ${CPACK_DEBIAN_${upper}_PACKAGE_NAME})
  install(FILES packaging/debian/copyright ${debian_doc_dir}/changelog.gz
    DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${package} COMPONENT ${component}
    EXCLUDE_FROM_ALL)
endforeach()
if(VURO_SAMPLES)
  foreach(page vuro-drawdemo.1 vuro-scrsize.1)
    configure_file(packaging/debian/${page} ${debian_doc_dir}/${page} COPYONLY)
    execute_process(COMMAND gzip -9nf ${debian_doc_dir}/${page} COMMAND_ERROR_IS_FATAL ANY)
    install(FILES ${debian_doc_dir}/${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1
      COMPONENT samples)
  endforeach()
endif()
