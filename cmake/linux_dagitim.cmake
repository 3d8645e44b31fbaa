# The Linux install and its Debian package: the program in bin/, its delivered files and the user's
# guide in share/velmora-zil/ (where the program looks for them beside bin/), the desktop entry,
# the icon at every size of the icon theme, the AppStream metadata, the manual page and the
# package's documents. `./package.sh deb` packs it with CPack.

set(VZ_PAKETCI "Velmora Zil Geliştiricileri <paket@velmora-zil.example>"
    CACHE STRING "Maintainer of the Debian package: name <e-mail>")
set(VZ_APPSTREAM_KIMLIGI "example.velmora_zil.VelmoraZil"
    CACHE STRING "The AppStream component id (reverse domain of the publisher's website)")
set(VZ_EKRAN_GORUNTUSU "${VZ_WEBSITE}screenshots/dashboard.png"
    CACHE STRING "Where the AppStream metadata's screenshot (docs/screenshots/dashboard.png) is published")

set(paket ${CMAKE_SOURCE_DIR}/packaging/linux)
set(uretilen ${CMAKE_BINARY_DIR}/linux)

# A release must come with its notes: the changelog and the metadata name this version.
file(STRINGS ${paket}/changelog.in ilk_satir LIMIT_COUNT 1)
file(READ ${paket}/velmora-zil.metainfo.xml.in ust_veri)
if(NOT ilk_satir MATCHES "^velmora-zil \\(${PROJECT_VERSION}\\) "
   OR NOT ust_veri MATCHES "<release version=\"${PROJECT_VERSION}\"")
  message(FATAL_ERROR "packaging/linux/changelog.in and velmora-zil.metainfo.xml.in need an "
                      "entry for version ${PROJECT_VERSION}")
endif()

configure_file(${paket}/velmora-zil.metainfo.xml.in
               ${uretilen}/${VZ_APPSTREAM_KIMLIGI}.metainfo.xml @ONLY)
configure_file(${paket}/copyright.in ${uretilen}/copyright @ONLY)
configure_file(${paket}/velmora-zil.1.in ${uretilen}/velmora-zil.1 @ONLY)
configure_file(${paket}/changelog.in ${uretilen}/changelog @ONLY)

# Debian keeps manual pages and changelogs compressed, without a time stamp in the gzip header.
find_program(VZ_GZIP gzip REQUIRED)
add_custom_command(OUTPUT ${uretilen}/velmora-zil.1.gz ${uretilen}/changelog.gz
                   COMMAND ${VZ_GZIP} -9nkf ${uretilen}/velmora-zil.1 ${uretilen}/changelog
                   DEPENDS ${uretilen}/velmora-zil.1 ${uretilen}/changelog)
add_custom_target(vz_linux_belgeleri ALL
                  DEPENDS ${uretilen}/velmora-zil.1.gz ${uretilen}/changelog.gz)

install(TARGETS velmora-zil RUNTIME DESTINATION bin)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets DESTINATION share/velmora-zil)
install(FILES ${paket}/velmora-zil.desktop DESTINATION share/applications)
foreach(boyut 16 24 32 48 64 128 256)
  install(FILES ${paket}/simgeler/${boyut}.png
          DESTINATION share/icons/hicolor/${boyut}x${boyut}/apps RENAME velmora-zil.png)
endforeach()
install(FILES ${paket}/simgeler/velmora-zil.svg DESTINATION share/icons/hicolor/scalable/apps)
install(FILES ${uretilen}/${VZ_APPSTREAM_KIMLIGI}.metainfo.xml DESTINATION share/metainfo)
install(FILES ${uretilen}/velmora-zil.1.gz DESTINATION share/man/man1)
install(FILES ${uretilen}/copyright ${uretilen}/changelog.gz DESTINATION share/doc/velmora-zil)
# The user's guide, which the program opens, beside its assets: Debian keeps files a program needs
# out of /usr/share/doc (which a system may leave out) and links them from there.
install(FILES ${VZ_KILAVUZ_SAYFALARI} DESTINATION share/velmora-zil/kilavuz)
install(FILES ${VZ_KILAVUZ_RESIMLERI} DESTINATION share/velmora-zil/kilavuz/resimler)
file(CREATE_LINK ../../velmora-zil/kilavuz ${uretilen}/kilavuz SYMBOLIC)
install(FILES ${uretilen}/kilavuz DESTINATION share/doc/velmora-zil)

# The Debian package.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velmora-zil)
set(CPACK_PACKAGE_VENDOR "${VZ_PUBLISHER}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${VZ_PAKETCI}")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${VZ_WEBSITE}")
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
# The libraries come from the linked ones; what the program loads or reads at run time does not:
# Qt's platform plugins, Qt's Turkish translation, the fonts that stand in for Windows' own and
# espeak-ng's voices, the Turkish one among them, that announcements are spoken with.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qt6-qpa-plugins, qt6-translations-l10n, fonts-open-sans, fonts-dejavu-core, espeak-ng-data")
# xdg-open starts the web browser for the official links and the user's guide outside the big
# desktops.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-color-emoji, xdg-utils")
# The synopsis, then the long description; CPack indents its lines as the control file needs.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "rings a school's bell on a weekly timetable
Velmora Zil rings a school's bell from the school's PC. It plays a sound at
every time of a weekly timetable, with its own sound and loudness for the
students', the teachers' and the dismissal bell, and stays silent on holidays
and while paused. It keeps running in the system tray, rings any bell at once
on request, plays ceremony recordings after a short countdown and manages its
sounds. Its user interface is in Turkish.")
include(CPack)
