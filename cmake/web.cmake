# The web build (emscripten): the libraries tools/web/build-deps.sh built from Debian's sources,
# and two programs: the page (otterglade_web.html) and the headless runner under node
# (otterglade.js, the same main() as the desktop game's).
set(OG_WEB_DIR "${CMAKE_SOURCE_DIR}/tools/web")
set(OG_WEB_FONT "" CACHE FILEPATH "The font the page bundles (cut to the game's characters)")
set(OG_WEB_LATIN_FONT "" CACHE FILEPATH "The Latin face the page bundles beside it (cut too)")
set(OG_WEB_LINK_OPT "" CACHE STRING "The page's link optimisation (-O2, -Oz): how hard wasm-opt works")
set(OG_WEB_SOUND "" CACHE PATH "Sounds the page bundles instead of assets/sound (Ogg Vorbis)")

# The runner catches a bad script line's exception.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# Clang fuses a * b + c into one rounding where it can (at compile time too); GCC in ISO mode does
# not. Same arithmetic, same game: every product and sum rounds on its own on both.
add_compile_options(-ffp-contract=off)

find_package(SDL2 REQUIRED CONFIG)
find_package(SDL2_image REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
find_package(SDL2_mixer REQUIRED CONFIG)
find_package(SQLite3 REQUIRED)
find_package(Threads REQUIRED)

# Static builds export only NAME::NAME-static; the game links the plain names.
foreach(lib SDL2 SDL2_image SDL2_ttf SDL2_mixer)
  if(NOT TARGET ${lib}::${lib} AND TARGET ${lib}::${lib}-static)
    add_library(${lib}::${lib} INTERFACE IMPORTED)
    set_target_properties(${lib}::${lib} PROPERTIES INTERFACE_LINK_LIBRARIES ${lib}::${lib}-static)
  endif()
endforeach()

# The page preloads the assets at /assets; the runner under node reads the real tree through
# OTTERGLADE_ASSETS, which tools/web/node-pre.js passes on from the environment.
set(OG_ASSET_DIR "/assets")

function(og_web_targets)
  set(common -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864)

  # The headless runner: node, the real file system, a normal exit status.
  target_link_options(otterglade PRIVATE ${common} -sENVIRONMENT=node -sNODERAWFS=1
                      -sEXIT_RUNTIME=1 -sWASM_ASYNC_COMPILATION=0
                      "SHELL:--pre-js ${OG_WEB_DIR}/node-pre.js")
  set_property(TARGET otterglade APPEND PROPERTY LINK_DEPENDS "${OG_WEB_DIR}/node-pre.js")

  add_executable(otterglade_web app/main_web.cpp)
  target_link_libraries(otterglade_web PRIVATE og_app)
  set_target_properties(otterglade_web PROPERTIES SUFFIX ".html")
  # The window icon is the desktop's (a page's comes from tools/web/shell.html); read on the page
  # it would only hold up the first frame.
  set(preload "SHELL:--exclude-file *app_icon_256.png"
              "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets")
  if(OG_WEB_SOUND)
    # The sounds as Ogg Vorbis, a tenth of the download; the game falls back from .wav to .ogg.
    list(PREPEND preload "SHELL:--exclude-file *.wav")
    list(APPEND preload "SHELL:--preload-file ${OG_WEB_SOUND}@/assets/sound")
    file(GLOB og_web_sounds CONFIGURE_DEPENDS "${OG_WEB_SOUND}/*.ogg")
  endif()
  if(OG_WEB_FONT)
    list(APPEND preload "SHELL:--preload-file ${OG_WEB_FONT}@/assets/fonts/game.ttf")
  endif()
  if(OG_WEB_LATIN_FONT)
    list(APPEND preload "SHELL:--preload-file ${OG_WEB_LATIN_FONT}@/assets/fonts/latin/latin.ttf")
  endif()
  target_link_options(otterglade_web PRIVATE ${common} -sENVIRONMENT=web -lidbfs.js ${OG_WEB_LINK_OPT}
                      -sMINIFY_HTML=0
                      # Emscripten would otherwise switch on every WebGL extension the browser has
                      # (some 30 ms of the page's start in headless chromium), and SDL's renderer
                      # draws with none of them.
                      -sGL_SUPPORT_AUTOMATIC_ENABLE_EXTENSIONS=0
                      # SDL's audio resumes on the first touch through $autoResumeAudioContext; the
                      # names start with "$", which no shell passes on: they come from a file.
                      "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${OG_WEB_DIR}/library_funcs.json"
                      -sEXPORTED_RUNTIME_METHODS=FS,ccall
                      "SHELL:--shell-file ${OG_WEB_DIR}/shell.html"
                      "SHELL:--pre-js ${OG_WEB_DIR}/pre.js" ${preload})
  # The preloaded assets are packed at link time: a changed text or picture links again.
  file(GLOB_RECURSE og_web_assets CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/*")
  set_property(TARGET otterglade_web APPEND PROPERTY LINK_DEPENDS
               "${OG_WEB_DIR}/shell.html" "${OG_WEB_DIR}/pre.js" ${OG_WEB_FONT} ${OG_WEB_LATIN_FONT}
               ${og_web_sounds} ${og_web_assets})
endfunction()
