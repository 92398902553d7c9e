# The Debian package (-DWINDLOFT_PACKAGE=ON, then `cpack -G DEB`, or packaging/build-deb.sh):
# the game in /usr/games, its assets in /usr/share/games/windloft, found from the
# executable's own path (src/engine/core/Assets.cpp), so the same build runs
# from the tree and installed.
set(WINDLOFT_INSTALL_BINDIR games)
set(WINDLOFT_INSTALL_DATADIR share/games/windloft)
file(RELATIVE_PATH WINDLOFT_ASSETS_FROM_EXE "/usr/${WINDLOFT_INSTALL_BINDIR}" "/usr/${WINDLOFT_INSTALL_DATADIR}")
target_compile_definitions(windloft_engine PRIVATE WINDLOFT_ASSETS_FROM_EXE="${WINDLOFT_ASSETS_FROM_EXE}")

option(WINDLOFT_PACKAGE "Install rules and CPack for the Debian package (needs rsvg-convert and python3)" OFF)
if(NOT WINDLOFT_PACKAGE)
  return()
endif()

set(pkg ${CMAKE_SOURCE_DIR}/packaging)
set(gen ${CMAKE_BINARY_DIR}/packaging)
set(WINDLOFT_APP_ID com.norq.windloft)
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
find_program(GZIP gzip REQUIRED)
find_package(Python3 REQUIRED COMPONENTS Interpreter)

# The changelog's newest entry is the version being packaged.
file(STRINGS ${pkg}/changelog changelogTop LIMIT_COUNT 1)
if(NOT changelogTop MATCHES "^windloft \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "packaging/changelog: the first entry is not version ${PROJECT_VERSION}: ${changelogTop}")
endif()

# The PNG icons, drawn from our own SVG; the man page, from README's option table.
set(WINDLOFT_ICON_SIZES 16 22 24 32 48 64 128 256)
set(generated)
foreach(size ${WINDLOFT_ICON_SIZES})
  set(png ${gen}/icons/${size}x${size}/windloft.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${gen}/icons/${size}x${size}
    COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${pkg}/windloft.svg
    DEPENDS ${pkg}/windloft.svg VERBATIM)
  list(APPEND generated ${png})
  install(FILES ${png} DESTINATION share/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_command(OUTPUT ${gen}/windloft.6.gz
  COMMAND ${Python3_EXECUTABLE} ${pkg}/manpage.py ${CMAKE_SOURCE_DIR}/README.md ${PROJECT_VERSION} ${gen}/windloft.6
  COMMAND ${GZIP} -n -9 -f ${gen}/windloft.6
  DEPENDS ${pkg}/manpage.py ${CMAKE_SOURCE_DIR}/README.md VERBATIM)
add_custom_command(OUTPUT ${gen}/changelog.gz
  COMMAND ${CMAKE_COMMAND} -E make_directory ${gen}
  COMMAND ${GZIP} -n -9 -c ${pkg}/changelog > ${gen}/changelog.gz
  DEPENDS ${pkg}/changelog)
list(APPEND generated ${gen}/windloft.6.gz ${gen}/changelog.gz)
add_custom_target(windloft_package_files ALL DEPENDS ${generated})

install(TARGETS windloft RUNTIME DESTINATION ${WINDLOFT_INSTALL_BINDIR})
# Stripped as Debian's own tools strip (CPACK_STRIP_FILES would leave .comment and .note).
install(CODE "execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
  \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${WINDLOFT_INSTALL_BINDIR}/windloft\" COMMAND_ERROR_IS_FATAL ANY)")
# The level generator's inputs and the art's index stay in the tree.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${WINDLOFT_INSTALL_DATADIR}
  PATTERN placements EXCLUDE PATTERN "*.md" EXCLUDE)
install(FILES ${pkg}/${WINDLOFT_APP_ID}.desktop DESTINATION share/applications)
install(FILES ${pkg}/${WINDLOFT_APP_ID}.metainfo.xml DESTINATION share/metainfo)
install(FILES ${pkg}/windloft.svg DESTINATION share/icons/hicolor/scalable/apps)
install(FILES ${gen}/windloft.6.gz DESTINATION share/man/man6)
install(FILES ${pkg}/copyright ${gen}/changelog.gz DESTINATION share/doc/windloft)
install(FILES ${pkg}/lintian-overrides DESTINATION share/lintian/overrides RENAME windloft)

set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME windloft)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_CONTACT "Seed 1235927e maintainers <maintainers@users.noreply.c-seed-1235927e.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "casual side-scroller: keep the paper plane aloft by blowing")
# CPack puts the summary first and the text below under it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Walk right through two levels while the wind blows in gusts, and deliver a
paper plane to the little girl at the end of the road: hold the blow button
to charge, release it to puff the plane back up, and never let it land.
Five characters to choose from; the game's texts are in Chinese.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Found through fontconfig at run time, so no library names it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-wqy-microhei)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
include(CPack)
