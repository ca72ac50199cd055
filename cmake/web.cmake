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

# What a program needs to run in the page: waits that yield to the browser (Asyncify; reading
# standard input too, whose read the C library imports from the WASI module by that module's
# name: every caller of read() keeps its stack then, _getch's too), exit handlers that run (the
# viewer), and the page's glue. Its data starts at 64 KiB, as no pointer of a Win32 program lies
# below (a name there would be read as an atom).
set(VURO_WEB_LINK_OPTIONS
  -sGLOBAL_BASE=65536 -sASYNCIFY -sASYNCIFY_IMPORTS=wasi_snapshot_preview1.fd_read
  -sASYNCIFY_STACK_SIZE=65536
  -sEXIT_RUNTIME=1 -sINVOKE_RUN=0 -sFORCE_FILESYSTEM=1 -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=worker
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free,_vuro_web_run,_vuro_web_present,_vuro_web_locate
  -sEXPORTED_RUNTIME_METHODS=ccall
  --pre-js ${VURO_WEB_DIR}/worker.js --js-library ${VURO_WEB_DIR}/library.js)

# The page of an executable target, and the fonts beside it.
function(vuro_web_page target)
  set(PROGRAM ${target})
  configure_file(${VURO_WEB_DIR}/page.html ${CMAKE_CURRENT_BINARY_DIR}/${target}.html @ONLY)
  configure_file(${VURO_WEB_DIR}/page.js ${CMAKE_CURRENT_BINARY_DIR}/vuro-page.js COPYONLY)
  foreach(font ${VURO_WEB_FONTS})
    get_filename_component(name ${font} NAME)
    file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/fonts)
    file(CREATE_LINK ${font} ${CMAKE_CURRENT_BINARY_DIR}/fonts/${name} SYMBOLIC)
  endforeach()
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS
    ${VURO_WEB_DIR}/worker.js ${VURO_WEB_DIR}/library.js)
endfunction()
