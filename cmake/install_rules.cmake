# What `cmake --install` puts where, relative to the prefix (the layout is in
# docs/ARCHITECTURE.md, "Installed layout"). Nothing here is compiled into a
# program: each finds its files from its own executable, so the prefix can
# be moved or packaged as it is.
include(GNUInstallDirs)

# The programs go in as the build made them, byte for byte: install(PROGRAMS)
# copies the file and never strips it or rewrites its RPATH, either of which
# would break the stamp that bramble and setwise check at start. The
# package strips and stamps again on its own copies (scripts/package.sh).
install(PROGRAMS $<TARGET_FILE:bramble> $<TARGET_FILE:bramble-tools> $<TARGET_FILE:hallmarker>
                 $<TARGET_FILE:setwise>
        DESTINATION ${CMAKE_INSTALL_BINDIR})
# Only the editor starts the viewer's launcher, so it stays off PATH, where
# it would hide the appletviewer command some JDKs bring.
install(PROGRAMS ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/appletviewer
        DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/bramble)
get_target_property(bramble_viewer_jar appletviewer_jar JAR_FILE)
install(FILES ${CMAKE_SOURCE_DIR}/data/bramble.ref ${CMAKE_SOURCE_DIR}/data/bramble.lst
              ${CMAKE_SOURCE_DIR}/data/bramble.de.lng ${bramble_viewer_jar}
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bramble)

# The desktop's view of the editor: its menu entry, its icon and its
# software-centre description.
install(FILES ${CMAKE_SOURCE_DIR}/data/desktop/bramble.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
set(bramble_generated ${CMAKE_BINARY_DIR}/install_files)
configure_file(${CMAKE_SOURCE_DIR}/data/desktop/org.example.bramble.metainfo.xml.in
               ${bramble_generated}/org.example.bramble.metainfo.xml @ONLY)
install(FILES ${bramble_generated}/org.example.bramble.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The icon is drawn once, as SVG; each size a panel or menu asks for is
# rendered from it at build time rather than kept in the tree.
set(bramble_icon ${CMAKE_SOURCE_DIR}/data/icons/bramble.svg)
install(FILES ${bramble_icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
find_program(RSVG_CONVERT rsvg-convert REQUIRED)  # package librsvg2-bin
set(bramble_icon_pngs)
foreach(size 16 22 24 32 48 64 128 256)
  set(png ${bramble_generated}/icons/${size}x${size}/bramble.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${bramble_generated}/icons/${size}x${size}
    COMMAND ${RSVG_CONVERT} --width ${size} --height ${size} --output ${png} ${bramble_icon}
    DEPENDS ${bramble_icon}
    COMMENT "Rendering the ${size}x${size} icon"
    VERBATIM)
  list(APPEND bramble_icon_pngs ${png})
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(bramble_icons ALL DEPENDS ${bramble_icon_pngs})

# The manual pages, with this build's version in their footers. They go in
# plain; the package compresses them as Debian wants.
foreach(page bramble bramble-tools hallmarker setwise)
  configure_file(${CMAKE_SOURCE_DIR}/docs/man/${page}.1.in ${bramble_generated}/man/${page}.1
                 @ONLY)
  install(FILES ${bramble_generated}/man/${page}.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
