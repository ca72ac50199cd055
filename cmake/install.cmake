# Install layout: headers in include/vuro/ (never a bare windows.h in the system folder), one
# library (static, and shared with a SONAME on Linux), a CMake package and a pkg-config file.
# Components: runtime (the shared library), development (everything to build against it) and
# samples (the sample programs as vuro-drawdemo and vuro-scrsize).
include(CMakePackageConfigHelpers)

set(vuro_include_dir ${CMAKE_INSTALL_INCLUDEDIR}/vuro)
set(vuro_cmake_dir ${CMAKE_INSTALL_LIBDIR}/cmake/vuro)
set(vuro_pkgconfig_dir ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

install(FILES library/include/vuro.h DESTINATION ${vuro_include_dir} COMPONENT development)
if(NOT WIN32)
  install(FILES win32/include/windows.h win32/include/mmsystem.h win32/include/conio.h
    DESTINATION ${vuro_include_dir}
    COMPONENT development)
  install(DIRECTORY win32/include/winapi DESTINATION ${vuro_include_dir} COMPONENT development
    FILES_MATCHING PATTERN "*.h")
endif()

set(vuro_library_targets vuro)
if(VURO_SHARED)
  list(APPEND vuro_library_targets vuro_shared)
endif()
install(TARGETS ${vuro_library_targets} EXPORT vuro_targets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT development
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT runtime NAMELINK_COMPONENT development
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT runtime)
install(EXPORT vuro_targets NAMESPACE vuro:: FILE vuroTargets.cmake
  DESTINATION ${vuro_cmake_dir} COMPONENT development)

if(WIN32)
  set(VURO_PACKAGE_DEPENDENCIES "")
else()
  # SDL2 is not among them: the library loads it when a program opens a window on a display
  # server, so nothing that builds against vuro links it.
  set(VURO_PACKAGE_DEPENDENCIES [[
find_dependency(Freetype)
find_dependency(Fontconfig)
find_dependency(PNG)
find_dependency(ZLIB)]])
endif()
configure_package_config_file(cmake/vuroConfig.cmake.in
  ${PROJECT_BINARY_DIR}/vuroConfig.cmake INSTALL_DESTINATION ${vuro_cmake_dir})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/vuroConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/vuroConfig.cmake ${PROJECT_BINARY_DIR}/vuroConfigVersion.cmake
  DESTINATION ${vuro_cmake_dir} COMPONENT development)

# pkg-config: relocatable (the prefix is found from the file's own place), so the same file serves
# /usr, /usr/local, a private prefix and the unpacked Windows zip.
file(RELATIVE_PATH VURO_PC_PREFIX_FROM_PCFILEDIR
  ${CMAKE_INSTALL_FULL_LIBDIR}/pkgconfig ${CMAKE_INSTALL_PREFIX})
if(WIN32)
  set(VURO_PC_REQUIRES_PRIVATE "")
  # Only the static library exists: what it needs belongs to every link.
  set(VURO_PC_LIBS "-lvuro -lgdi32 -luser32 -lkernel32 -lwinmm -lmsimg32 -lstdc++")
  set(VURO_PC_LIBS_PRIVATE "")
else()
  set(VURO_PC_REQUIRES_PRIVATE "freetype2 fontconfig libpng zlib")
  # The C math library belongs to every link, as it does on Windows: a program that calls cos
  # builds with the one line of pkg-config.
  set(VURO_PC_LIBS "-lvuro -lm")
  set(VURO_PC_LIBS_PRIVATE "-lstdc++")
endif()
# A program linked with the shared library finds it at run time only in the loader's own folders:
# under any other prefix (a private one, or /usr/local before ldconfig has run) the file gives a
# run path to the library's folder too. Whether it does is known once the prefix is, at install
# time, so the file is written then, from a copy that keeps that one word open.
set(VURO_PC_RUN_PATH "@VURO_PC_RUN_PATH@")
if(WIN32)
  set(VURO_PC_MAY_RUN_PATH OFF)
else()
  set(VURO_PC_MAY_RUN_PATH ON)
endif()
configure_file(cmake/vuro.pc.in ${PROJECT_BINARY_DIR}/vuro.pc.in @ONLY)
configure_file(cmake/install_pc.cmake.in ${PROJECT_BINARY_DIR}/install_pc.cmake @ONLY)
install(SCRIPT ${PROJECT_BINARY_DIR}/install_pc.cmake COMPONENT development)

if(VURO_SAMPLES)
  foreach(sample drawdemo scrsize)
    set(installed vuro-${sample}${CMAKE_EXECUTABLE_SUFFIX})
    install(PROGRAMS $<TARGET_FILE:${sample}> DESTINATION ${CMAKE_INSTALL_BINDIR}
      RENAME ${installed} COMPONENT samples)
    # Renamed programs are installed as files, which an install/strip does not strip by itself.
    install(CODE "
      if(CMAKE_INSTALL_DO_STRIP)
        execute_process(COMMAND \"${CMAKE_STRIP}\"
          \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/${installed}\")
      endif()" COMPONENT samples)
  endforeach()
endif()
