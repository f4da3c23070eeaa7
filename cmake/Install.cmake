# Installing the desktop program (`make install`) and its Debian package (`make package`):
#   bin/pyramid                                    the program
#   share/pyramid/                                 its resources (found from bin/ at run time)
#   share/applications/<id>.desktop                the menu entry
#   share/metainfo/<id>.metainfo.xml               what software centres show
#   share/icons/hicolor/<n>x<n>/apps/<id>.png      the icon, drawn by pyramid-assetgen
# The package installs under /usr and depends on the libraries the program links, as
# dpkg-shlibdeps finds them, and on the two it opens while running (sound, network), named here.

set(PYRAMID_APP_ID "example.quorvane.pyramid" CACHE STRING
    "Reverse-DNS id of the desktop program: its menu entry, metainfo and icon names")
set(PYRAMID_ICON_SIZES 16 24 32 48 64 128 256 512)

# The program looks for its resources relative to its own folder, so an installed tree can be
# moved (a temporary prefix in the tests, /usr in the package).
file(RELATIVE_PATH pyramid_installed_resources /${CMAKE_INSTALL_BINDIR} /${CMAKE_INSTALL_DATADIR}/pyramid)
target_compile_definitions(pyramid_app PRIVATE PYRAMID_INSTALLED_RESOURCE_DIR="${pyramid_installed_resources}")

string(REPLACE "&" "&amp;" PYRAMID_STORE_URL_XML "${PYRAMID_STORE_URL}")
configure_file(${PROJECT_SOURCE_DIR}/packaging/pyramid.metainfo.xml.in
               ${PROJECT_BINARY_DIR}/packaging/${PYRAMID_APP_ID}.metainfo.xml @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/packaging/pyramid.desktop.in
               ${PROJECT_BINARY_DIR}/packaging/${PYRAMID_APP_ID}.desktop @ONLY)

install(TARGETS pyramid RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The hicolor icons go to the icon theme; the resources keep only the one the window shows.
install(DIRECTORY ${PYRAMID_RESOURCE_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/pyramid
        PATTERN icons EXCLUDE)
install(FILES ${PROJECT_BINARY_DIR}/packaging/${PYRAMID_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_BINARY_DIR}/packaging/${PYRAMID_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
if(TARGET pyramid_generated_assets)
  install(FILES ${PYRAMID_RESOURCE_DIR}/icons/pyramid-64.png DESTINATION ${CMAKE_INSTALL_DATADIR}/pyramid/icons)
  foreach(size ${PYRAMID_ICON_SIZES})
    install(FILES ${PYRAMID_RESOURCE_DIR}/icons/pyramid-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME ${PYRAMID_APP_ID}.png)
  endforeach()
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pyramid)
set(CPACK_PACKAGE_VENDOR Quorvane)
set(CPACK_PACKAGE_CONTACT "Quorvane <${PYRAMID_SUPPORT_MAIL}>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# dpkg-shlibdeps only sees linked libraries; these two are opened when first needed (the
# sound mixer after the first frame, libcurl at the first exchange). libcurl from 7.85 limits
# the protocols a transfer may use by name, which the HTTP client relies on.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl2-mixer-2.0-0 (>= 2.0.2), libcurl4 (>= 7.85.0)")
# The store page and the support mail open through the desktop's opener.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS xdg-utils)
# The first line is the synopsis; CPack indents the others as the control file wants.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Pyramid patience: pair cards that add up to 13
Twenty-eight cards are dealt face up into a pyramid of seven rows. Remove two
exposed cards whose ranks add up to 13, a King on its own, and use the stock and
the waste to find the partners you need. Hints, undo, a daily challenge with a
calendar, statistics, themes and eleven languages.")
# A project that takes the game in with add_subdirectory keeps its own package.
if(PYRAMID_TOP_LEVEL)
  include(CPack)
endif()

if(PYRAMID_BUILD_TESTS)
  # Both install the build's files; one at a time, so that they do not write the same manifest.
  add_test(NAME app_installed_tree
           COMMAND bash ${PROJECT_SOURCE_DIR}/tests/app/installed_tree.sh ${PROJECT_BINARY_DIR} ${PYRAMID_APP_ID})
  set_tests_properties(app_installed_tree PROPERTIES RESOURCE_LOCK pyramid_install)
  if(PYRAMID_TOP_LEVEL)
    add_test(NAME app_package
             COMMAND bash ${PROJECT_SOURCE_DIR}/tests/app/package.sh ${PROJECT_BINARY_DIR} ${PYRAMID_APP_ID})
    set_tests_properties(app_package PROPERTIES RESOURCE_LOCK pyramid_install)
  endif()
endif()
