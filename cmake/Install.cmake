# `cmake --install` puts the application where a Linux desktop finds it: the executable, its desktop
# entry, its icon in the hicolor theme and its AppStream metainfo, under the install prefix.
include(GNUInstallDirs)
set(REDADORO_APP_ID cz.redadoro.Redadoro)
if(TARGET redadoro)
    install(TARGETS redadoro RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    # The HTML engine, loaded with the first PDF from this folder relative to the executable.
    if(TARGET redadoro_pdf_engine)
        install(TARGETS redadoro_pdf_engine LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/redadoro)
    endif()
    install(FILES ${PROJECT_SOURCE_DIR}/dist/${REDADORO_APP_ID}.desktop
            DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES ${PROJECT_SOURCE_DIR}/dist/${REDADORO_APP_ID}.svg
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
    install(FILES ${PROJECT_SOURCE_DIR}/dist/${REDADORO_APP_ID}.metainfo.xml
            DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
endif()
