# vuro_code_page_tables(<target>): adds to <target> the code page tables of text/code_page_tables.h,
# written at build time by text/generate/code_page_tables.cpp from the C library's converter of
# the build machine. The generator is compiled with the build machine's own C++ compiler
# (VURO_HOST_CXX), in a cross build as in a native one.
find_program(VURO_HOST_CXX NAMES c++ g++ clang++ NO_CMAKE_FIND_ROOT_PATH REQUIRED
  DOC "The build machine's C++ compiler, for the programs that the build runs")

function(vuro_code_page_tables target)
  set(win32 ${PROJECT_SOURCE_DIR}/win32)
  set(generator_source ${win32}/text/generate/code_page_tables.cpp)
  set(generator ${CMAKE_CURRENT_BINARY_DIR}/code_page_tables_generator)
  set(tables ${CMAKE_CURRENT_BINARY_DIR}/code_page_tables.cpp)
  set(flags -std=c++20 -O2 -Wall -Wextra -Wpedantic)
  if(VURO_WERROR)
    list(APPEND flags -Werror)
  endif()
  add_custom_command(OUTPUT ${tables}
    COMMAND ${VURO_HOST_CXX} ${flags} -I${win32} ${generator_source} -o ${generator}
    COMMAND ${generator} ${tables}
    DEPENDS ${generator_source} ${win32}/text/code_page_tables.h
    COMMENT "Making the code page tables from the build machine's converter"
    VERBATIM)
  target_sources(${target} PRIVATE ${tables})
endfunction()
