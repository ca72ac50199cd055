# CPack: on Linux three Debian packages in the Debian way (libvuro1 with the shared library,
# libvuro-dev to build against it, vuro-samples with the sample programs); on Windows a zip of the
# install tree.
set(CPACK_PACKAGE_NAME vuro)
set(CPACK_PACKAGE_VENDOR "vuro developers")
set(CPACK_PACKAGE_CONTACT "vuro developers <vuro@example.org>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)

if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME vuro-${PROJECT_VERSION}-windows-${CMAKE_SYSTEM_PROCESSOR})
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
  install(FILES LICENSE README.md DESTINATION . COMPONENT development)
else()
  include(cmake/debian.cmake)
endif()

include(CPack)
