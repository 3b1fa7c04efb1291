# games_folder.cmake: run by CPack on the package's files before it packs them: the programs go
# where Debian keeps games' programs (/usr/games), as the package's section says. An install with
# cmake --install keeps them in bin/.
set(staged ${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX})
file(RENAME ${staged}/bin ${staged}/games)
