# The browser build: every program that links vuro becomes PROGRAM.js and PROGRAM.wasm, which run
# in a Web Worker, with a page PROGRAM.html (web/page.html), the page's own script vuro-page.js
# (web/page.js) and the font files in fonts/ beside it. Any static file server can serve the folder.
set(VURO_WEB_DIR ${PROJECT_SOURCE_DIR}/web)
# The faces the page offers (win32/text/page_face_choice.cpp chooses among them; web/worker.js
# lists them): those of fonts-dejavu-core and fonts-ipafont-mincho.
set(VURO_WEB_FONTS
  /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
  /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
  /usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf
  /usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf
  /usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf
  /usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf
  /usr/share/fonts/opentype/ipafont-mincho/ipam.ttf
  /usr/share/fonts/opentype/ipafont-mincho/ipamp.ttf)

# The faces in pieces (web/generate/cut_faces.cpp, compiled with the build machine's compiler and
# FreeType): build/web/fonts holds the pieces, and the index of their ranges goes into each
# program's JavaScript. page-faces/ holds links to the whole faces, for the headless runs that the
# pages are held up against.
set(VURO_WEB_PIECES_DIR ${CMAKE_BINARY_DIR}/fonts)
set(VURO_WEB_PIECES_INDEX ${CMAKE_BINARY_DIR}/web-fonts/face_pieces_index.js)
execute_process(
  COMMAND env -u PKG_CONFIG_LIBDIR -u PKG_CONFIG_PATH -u PKG_CONFIG_SYSROOT_DIR
          pkg-config --cflags --libs freetype2
  OUTPUT_VARIABLE host_freetype OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "The build machine's FreeType (libfreetype-dev) is needed to cut the faces")
endif()
separate_arguments(host_freetype UNIX_COMMAND "${host_freetype}")
set(cutter_source ${VURO_WEB_DIR}/generate/cut_faces.cpp)
set(cutter ${CMAKE_BINARY_DIR}/web-fonts/cut_faces)
set(cutter_flags -std=c++20 -O2 -Wall -Wextra -Wpedantic)
if(VURO_WERROR)
  list(APPEND cutter_flags -Werror)
endif()
add_custom_command(OUTPUT ${VURO_WEB_PIECES_INDEX}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/web-fonts
  COMMAND ${VURO_HOST_CXX} ${cutter_flags} ${cutter_source} -o ${cutter} ${host_freetype}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${VURO_WEB_PIECES_DIR}
  COMMAND ${cutter} ${VURO_WEB_PIECES_DIR} ${VURO_WEB_PIECES_INDEX} ${VURO_WEB_FONTS}
  DEPENDS ${cutter_source} ${VURO_WEB_FONTS}
  COMMENT "Cutting the page's faces into pieces"
  VERBATIM)
add_custom_target(vuro_web_fonts DEPENDS ${VURO_WEB_PIECES_INDEX})
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/page-faces)
foreach(font ${VURO_WEB_FONTS})
  get_filename_component(name ${font} NAME)
  file(CREATE_LINK ${font} ${CMAKE_BINARY_DIR}/page-faces/${name} SYMBOLIC)
endforeach()

# FreeType never calls the program's code (its callbacks are the layer's allocator and reads, which
# never wait), so no wait is ever reached through one of its functions: Asyncify leaves them as they
# are, named in a list read from its archive. A page's code is a sixth smaller for it (stars of the
# corpus: 1.38 MB against 1.14 MB, 536 KB against 478 KB packed), and its link 6 to 9 % shorter.
set(VURO_WEB_FREETYPE_FUNCTIONS ${CMAKE_BINARY_DIR}/web-asyncify/freetype_functions.json)
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${FREETYPE_LIBRARY_RELEASE})
execute_process(COMMAND ${CMAKE_NM} --defined-only ${FREETYPE_LIBRARY_RELEASE}
  OUTPUT_VARIABLE symbols RESULT_VARIABLE status ERROR_VARIABLE errors)
# nm's lines read "ADDRESS T name" for a function, "t" for one of a single file's.
string(REGEX MATCHALL " [Tt] [A-Za-z0-9_.$]+" freetype_functions "${symbols}")
if(NOT status EQUAL 0 OR NOT freetype_functions)
  message(FATAL_ERROR "No functions read from ${FREETYPE_LIBRARY_RELEASE}: ${errors}")
endif()
list(TRANSFORM freetype_functions REPLACE "^ [Tt] " "")
list(REMOVE_DUPLICATES freetype_functions)
list(SORT freetype_functions)
list(JOIN freetype_functions "\",\n\"" freetype_functions)
file(CONFIGURE OUTPUT ${VURO_WEB_FREETYPE_FUNCTIONS} CONTENT "[\"${freetype_functions}\"]\n")

# What a program needs to run in the page: waits that yield to the browser (Asyncify; reading
# standard input too, whose read the C library imports from the WASI module by that module's
# name: every caller of read() keeps its stack then, _getch's too), exit handlers that run (the
# viewer), and the page's glue. Its data starts at 64 KiB, as no pointer of a Win32 program lies
# below (a name there would be read as an atom).
set(VURO_WEB_LINK_OPTIONS
  -sGLOBAL_BASE=65536 -sASYNCIFY -sASYNCIFY_IMPORTS=wasi_snapshot_preview1.fd_read
  -sASYNCIFY_STACK_SIZE=65536 -sASYNCIFY_REMOVE=@${VURO_WEB_FREETYPE_FUNCTIONS}
  -sEXIT_RUNTIME=1 -sINVOKE_RUN=0 -sFORCE_FILESYSTEM=1 -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=worker
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free,_vuro_web_run,_vuro_web_present,_vuro_web_locate
  -sEXPORTED_RUNTIME_METHODS=ccall
  "SHELL:--pre-js ${VURO_WEB_DIR}/worker.js" "SHELL:--pre-js ${VURO_WEB_DIR}/face_pieces.js"
  "SHELL:--pre-js ${VURO_WEB_PIECES_INDEX}" --js-library ${VURO_WEB_DIR}/library.js)

# The page of an executable target, named as its file (OUTPUT_NAME), and the font pieces beside it
# (fonts/, a link). FILES names files that the program finds by their plain names, as in its
# folder on Linux: they are packed at build time (PROGRAM.data, which the worker's script fetches
# before main) and lie in the page's working folder, "/", beside the program.
function(vuro_web_page target)
  cmake_parse_arguments(PARSE_ARGV 1 page "" "" FILES)
  get_target_property(PROGRAM ${target} OUTPUT_NAME)
  if(NOT PROGRAM)
    set(PROGRAM ${target})
  endif()
  configure_file(${VURO_WEB_DIR}/page.html ${CMAKE_CURRENT_BINARY_DIR}/${PROGRAM}.html @ONLY)
  configure_file(${VURO_WEB_DIR}/page.js ${CMAKE_CURRENT_BINARY_DIR}/vuro-page.js COPYONLY)
  if(NOT IS_SYMLINK ${CMAKE_CURRENT_BINARY_DIR}/fonts)
    file(REMOVE_RECURSE ${CMAKE_CURRENT_BINARY_DIR}/fonts)
    file(CREATE_LINK ${VURO_WEB_PIECES_DIR} ${CMAKE_CURRENT_BINARY_DIR}/fonts SYMBOLIC)
  endif()
  add_dependencies(${target} vuro_web_fonts)
  # The page fetches the program's code packed (web/page.js unpacks it as it arrives).
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND gzip -9 -n -k -f $<TARGET_FILE_DIR:${target}>/${PROGRAM}.wasm
    VERBATIM)
  foreach(file ${page_FILES})
    string(REPLACE "@" "@@" from "${file}") # a plain @ ends the file's path
    get_filename_component(name "${from}" NAME)
    target_link_options(${target} PRIVATE "SHELL:--preload-file \"${from}@/${name}\"")
  endforeach()
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${page_FILES})
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS
    ${VURO_WEB_DIR}/worker.js ${VURO_WEB_DIR}/face_pieces.js ${VURO_WEB_DIR}/library.js
    ${VURO_WEB_PIECES_INDEX} ${VURO_WEB_FREETYPE_FUNCTIONS})
endfunction()
