# Install rules and the Debian package (cpack -G DEB in the build folder).
#
# The layout is fixed at bin/ and share/ under the prefix: the installed
# binary finds its assets at <bin>/../share/zindelo (AppPaths), so the two
# folders must not move apart.

install(TARGETS zindelo RUNTIME DESTINATION bin)
# The assets as the app reads them; the expansion file stays in the build: it
# is only read when a run names it (--split-package), and its streaming assets
# are installed here already.
install(DIRECTORY assets/ DESTINATION share/zindelo)

set(zindelo_app_id app.zindelo.Zindelo)
install(FILES packaging/${zindelo_app_id}.desktop DESTINATION share/applications)
install(FILES packaging/${zindelo_app_id}.metainfo.xml DESTINATION share/metainfo)
install(FILES packaging/${zindelo_app_id}.svg DESTINATION share/icons/hicolor/scalable/apps)
install(FILES packaging/zindelo.1 DESTINATION share/man/man1)

# The 256-pixel icon for launchers that take no SVG, drawn from the SVG.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
set(zindelo_icon_png "${CMAKE_BINARY_DIR}/${zindelo_app_id}.png")
add_custom_command(OUTPUT "${zindelo_icon_png}"
  COMMAND ${RSVG_CONVERT} --width 256 --height 256
          --output "${zindelo_icon_png}" "${CMAKE_SOURCE_DIR}/packaging/${zindelo_app_id}.svg"
  DEPENDS "${CMAKE_SOURCE_DIR}/packaging/${zindelo_app_id}.svg"
  COMMENT "Drawing the 256-pixel icon from packaging/${zindelo_app_id}.svg")
add_custom_target(icon_png ALL DEPENDS "${zindelo_icon_png}")
install(FILES "${zindelo_icon_png}" DESTINATION share/icons/hicolor/256x256/apps)

set(ZINDELO_PACKAGE_MAINTAINER "Zindelo maintainers <maintainers@users.noreply.c-seed-c08c1f97.example>"
  CACHE STRING "The Maintainer line of the Debian package")
set(CPACK_PACKAGE_NAME zindelo)
set(CPACK_PACKAGE_VENDOR "Zindelo")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "photo-booth camera app with live filters and decorations")
set(CPACK_PACKAGE_DESCRIPTION
  "Zindelo shows the live camera picture through four filters at once. The\n"
  "user pages through more filters, previews one large, takes the photo and\n"
  "decorates it with a frame, stickers and lines of 3D text, then saves it\n"
  "into a gallery album or shares it. It also records filtered video clips\n"
  "and runs headless, scripted, for demos, kiosks and tests.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${ZINDELO_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
# The linked libraries come from dpkg-shlibdeps; what the app opens at run
# time without linking it is written here: GStreamer's plug-ins (appsrc,
# appsink, videoconvert, decodebin, opusenc in base; v4l2src, vp8enc, vp8dec,
# webmmux, matroskademux, imagefreeze, pulsesrc in good), the GL loaders SDL
# opens and the Mesa drivers behind them (EGL offscreen, GLX in an X11
# window), and the fonts the app and its text panel offer.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
string(JOIN ", " CPACK_DEBIAN_PACKAGE_DEPENDS
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good
  libegl1 libegl-mesa0 libgl1 libglx-mesa0 libgl1-mesa-dri
  fonts-liberation fonts-dejavu-core fonts-noto-core fonts-font-awesome
  fonts-comfortaa fonts-dancingscript fonts-lobster fonts-bebas-neue fonts-ebgaramond)
# The microphone through PipeWire, and Browse through the desktop's file
# chooser; without them the app takes PulseAudio and its own picker.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "gstreamer1.0-pipewire, xdg-desktop-portal")
include(CPack)

add_test(NAME cli.install
  COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR} -DSOURCE_DIR=${CMAKE_SOURCE_DIR}
          -DWORK_DIR=${CMAKE_BINARY_DIR}/cli-install -P ${CMAKE_SOURCE_DIR}/tests/cli/InstallTest.cmake)
