# Installing like a desktop game (bin/, share/otterglade/, the menu entry and icon) and the
# Debian package CPack makes of that: cmake --install BUILD, or cpack in BUILD for a .deb.
include(GNUInstallDirs)

install(TARGETS otterglade RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The program looks for ../share/otterglade/assets beside its own folder (SDL's base path).
install(DIRECTORY assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/otterglade/assets
        PATTERN "*.py" EXCLUDE)
# The labels' font goes along, so the game needs no font package to show Japanese.
set(OG_INSTALL_FONT "/usr/share/fonts/truetype/motoya-l-maruberi/MTLmr3m.ttf"
    CACHE FILEPATH "The font installed with the game (empty: rely on the system's fonts)")
if(OG_INSTALL_FONT AND EXISTS "${OG_INSTALL_FONT}")
  install(FILES "${OG_INSTALL_FONT}" DESTINATION ${CMAKE_INSTALL_DATADIR}/otterglade/assets/fonts)
endif()
set(OG_INSTALL_LATIN_FONT "/usr/share/fonts/truetype/quicksand/Quicksand-Medium.ttf"
    CACHE FILEPATH "The rounded Latin face installed with the game (empty: the font above's)")
if(OG_INSTALL_LATIN_FONT AND EXISTS "${OG_INSTALL_LATIN_FONT}")
  install(FILES "${OG_INSTALL_LATIN_FONT}"
          DESTINATION ${CMAKE_INSTALL_DATADIR}/otterglade/assets/fonts/latin)
endif()
install(FILES cmake/otterglade.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES assets/icon/otterglade.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME otterglade)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Otter Glade developers <otterglade@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Idle game about otters in a forest clearing")
set(CPACK_PACKAGE_DESCRIPTION
    "Otters, fish, frogs, crabs and forest animals visit a clearing over real time while the \
feed bar lasts; tap them for points, raise the facilities and fill the encyclopedia.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The library packages the binary links, found by dpkg-shlibdeps, and SDL_mixer, which the game
# opens at run time and so does not link.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl2-mixer-2.0-0 (>= 2.6)")
set(CPACK_STRIP_FILES ON)
include(CPack)
