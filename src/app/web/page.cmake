# The game's page, made by the web build in dist/ of the build tree: the
# page (index.html), the program (game.js, game.wasm), the data the first
# menu frame needs in one package (game.data: the shader programs, the
# fonts and the pictures' thumbnails, which the menu and its backgrounds are
# made of), and as plain files the data the page fetches after start (the
# full-size pictures, the sounds, the music), which index.html lists for
# browser.js. What makes it an app a phone installs and plays offline goes
# beside them: the web app manifest with the icons the icon run made, and
# the service worker (sw.js), whose cache is named by the page's version, a
# digest of all of it (page_version.cmake, after every build). Nothing the
# page uses lies outside dist/.

set(vq_dist ${PROJECT_BINARY_DIR}/dist)
set(vq_src ${PROJECT_SOURCE_DIR})

file(GLOB vq_fonts RELATIVE ${vq_src} CONFIGURE_DEPENDS ${vq_src}/assets/fonts/*.ttf)
file(GLOB vq_first_data CONFIGURE_DEPENDS ${vq_src}/shaders/* ${vq_src}/assets/photos/thumbs/*.jpg)
set(vq_preload "")
foreach(path shaders assets/photos/thumbs ${vq_fonts})
  list(APPEND vq_preload "SHELL:--preload-file ${vq_src}/${path}@/${path}")
endforeach()

# After start, in this order: the sounds, wanted at the first input; the
# music; the pictures, of which the game asks first for those it shows.
file(GLOB vq_later RELATIVE ${vq_src} CONFIGURE_DEPENDS
  ${vq_src}/assets/audio/*.ogg ${vq_src}/assets/music/*.ogg ${vq_src}/assets/photos/*.jpg)
set(vq_later_outputs "")
set(vq_later_list "")
foreach(path ${vq_later})
  add_custom_command(OUTPUT ${vq_dist}/${path}
    COMMAND ${CMAKE_COMMAND} -E copy ${vq_src}/${path} ${vq_dist}/${path}
    DEPENDS ${vq_src}/${path} VERBATIM)
  list(APPEND vq_later_outputs ${vq_dist}/${path})
  string(APPEND vq_later_list "\n      '/${path}',")
endforeach()
# Last, the hints' tables, which the build makes (src/solve/): the game
# waits for them rather than build them in the page.
foreach(side 3 4)
  set(name solver-${side}x${side}.tables)
  add_custom_command(OUTPUT ${vq_dist}/tables/${name}
    COMMAND ${CMAKE_COMMAND} -E copy ${VQ_TABLES_DIR}/${name} ${vq_dist}/tables/${name}
    DEPENDS ${VQ_TABLES_DIR}/${name} VERBATIM)
  list(APPEND vq_later_outputs ${vq_dist}/tables/${name})
  string(APPEND vq_later_list "\n      '/tables/${name}',")
endforeach()
add_custom_target(vq_later_files ALL DEPENDS ${vq_later_outputs})
add_dependencies(vq_later_files vq_solver_tables)

set(VQ_LATER_FILES "[${vq_later_list}\n    ]")

# The game's palette (Ui::INK) behind the page and in the phone's bars.
set(VQ_INK "#0b0a11")
set(VQ_SHORT_NAME "Quendra 15")
configure_file(${CMAKE_CURRENT_LIST_DIR}/manifest.webmanifest.in ${vq_dist}/manifest.webmanifest @ONLY)
# The icon run's pictures (tools/make-icon), at the sizes a phone asks for.
set(vq_icons "")
foreach(side 192 512)
  add_custom_command(OUTPUT ${vq_dist}/icons/icon-${side}.png
    COMMAND ${CMAKE_COMMAND} -E copy ${vq_src}/dist/icons/${side}/org.brenvik.VarloQuendra15.png
            ${vq_dist}/icons/icon-${side}.png
    DEPENDS ${vq_src}/dist/icons/${side}/org.brenvik.VarloQuendra15.png VERBATIM)
  list(APPEND vq_icons icons/icon-${side}.png)
endforeach()

# index.html takes the version's name at build time; until then its
# template keeps the place.
set(VQ_BUILD "@VQ_BUILD@")
configure_file(${CMAKE_CURRENT_LIST_DIR}/index.html.in ${PROJECT_BINARY_DIR}/page/index.html.in @ONLY)
# What the service worker stores at install: the page and its program.
set(vq_shell index.html game.js game.wasm game.data manifest.webmanifest ${vq_icons})
# Everything the version's digest is made of, index.html and sw.js aside.
set(vq_page_files game.js game.wasm game.data manifest.webmanifest ${vq_icons} ${vq_later}
    tables/solver-3x3.tables tables/solver-4x4.tables)
list(JOIN vq_page_files "\n" vq_page_lines)
file(WRITE ${PROJECT_BINARY_DIR}/page/files.txt "${vq_page_lines}\n")
list(TRANSFORM vq_icons PREPEND ${vq_dist}/ OUTPUT_VARIABLE vq_icon_outputs)
add_custom_target(vq_page ALL
  COMMAND ${CMAKE_COMMAND} -DDIST=${vq_dist} -DFILES=${PROJECT_BINARY_DIR}/page/files.txt
          -DINDEX=${PROJECT_BINARY_DIR}/page/index.html.in -DWORKER=${CMAKE_CURRENT_LIST_DIR}/sw.js.in
          "-DSHELL=${vq_shell}" -P ${CMAKE_CURRENT_LIST_DIR}/page_version.cmake
  DEPENDS ${vq_icon_outputs} ${CMAKE_CURRENT_LIST_DIR}/page_version.cmake
  BYPRODUCTS ${vq_dist}/index.html ${vq_dist}/sw.js
  COMMENT "The page's version" VERBATIM)
add_dependencies(vq_page varlo-quendra-15 vq_later_files)

set_target_properties(varlo-quendra-15 PROPERTIES
  OUTPUT_NAME game SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${vq_dist}
  LINK_DEPENDS "${vq_first_data}")
target_link_options(varlo-quendra-15 PRIVATE ${vq_preload} -sENVIRONMENT=web)
