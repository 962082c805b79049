# Installation and the Debian package.
#
# Layout under the prefix (/usr in the package):
#   bin/tabela-preco   the command, which finds the libraries through a run path relative to
#                      itself ($ORIGIN/../lib/<multiarch>/tabelapreco);
#   lib/<multiarch>/tabelapreco/ (lib/x86_64-linux-gnu/tabelapreco): libtabelapreco.so and the
#                      engine's shared libraries, side by side: each finds the others through a
#                      run path of $ORIGIN, and the command finds the module beside the engine
#                      library it runs with, so the tree works wherever it is unpacked;
#   share/applications, share/icons/hicolor/scalable/apps: the desktop entry and its icon;
#   share/doc/tabela-preco: README.md, copyright, changelog.gz.
include(GNUInstallDirs)
# Installing (and CPack) takes the binaries as built: building every target, tests included,
# is the build's business (scripts/package.sh builds what the package holds).
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
# The libraries are private to the package: in a folder of its own under the multiarch library
# folder, which the dynamic loader's cache does not cover, so no maintainer script runs ldconfig.
if(CMAKE_LIBRARY_ARCHITECTURE)
  set(TP_INSTALL_LIBDIR lib/${CMAKE_LIBRARY_ARCHITECTURE}/tabelapreco)
else()
  set(TP_INSTALL_LIBDIR lib/tabelapreco)
endif()

set(tp_installed_libraries tp_module tp_engine tp_core)
foreach(target tabela-preco ${tp_installed_libraries})
  if(NOT TARGET ${target})
    message(FATAL_ERROR "Package: target ${target} is missing")
  endif()
endforeach()
# No program under lib/ (Debian keeps executables out of /usr/lib): the command goes to bin/.
file(RELATIVE_PATH tp_bin_to_libdir /${CMAKE_INSTALL_BINDIR} /${TP_INSTALL_LIBDIR})
set_target_properties(tabela-preco PROPERTIES INSTALL_RPATH "$ORIGIN/${tp_bin_to_libdir}")
set_target_properties(${tp_installed_libraries} PROPERTIES INSTALL_RPATH "$ORIGIN")
install(TARGETS tabela-preco RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT Runtime)
install(TARGETS ${tp_installed_libraries} LIBRARY DESTINATION ${TP_INSTALL_LIBDIR} COMPONENT Runtime)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/tabela-preco.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT Runtime)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/tabela-preco.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps COMPONENT Runtime)
# Debian's place for a package's documents: /usr/share/doc/<package>, with its copyright and
# its changelog compressed (gzip -9n: no name, no time, the same bytes on every build).
set(TP_INSTALL_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/tabela-preco)
find_program(GZIP_PROGRAM gzip REQUIRED)
set(tp_changelog_gz ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/packaging)
execute_process(COMMAND ${GZIP_PROGRAM} -9nc ${PROJECT_SOURCE_DIR}/packaging/changelog
  OUTPUT_FILE ${tp_changelog_gz} COMMAND_ERROR_IS_FATAL ANY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/packaging/changelog)
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/packaging/copyright ${tp_changelog_gz}
  DESTINATION ${TP_INSTALL_DOCDIR} COMPONENT Runtime)
# The manual page, compressed the same way.
set(tp_manual_gz ${CMAKE_BINARY_DIR}/packaging/tabela-preco.1.gz)
execute_process(COMMAND ${GZIP_PROGRAM} -9nc ${PROJECT_SOURCE_DIR}/packaging/tabela-preco.1
  OUTPUT_FILE ${tp_manual_gz} COMMAND_ERROR_IS_FATAL ANY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/packaging/tabela-preco.1)
install(FILES ${tp_manual_gz} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT Runtime)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/lintian-overrides
  DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME tabela-preco COMPONENT Runtime)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tabela-preco)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# The package's Maintainer field: a site that rebuilds the package names its own contact
# (cmake -DTP_PACKAGE_MAINTAINER="Name <address>"); the default is a placeholder.
set(TP_PACKAGE_MAINTAINER "Tabela de Preço maintainers <tabela-preco@example.com>"
  CACHE STRING "Maintainer field of the Debian package: Name <address>")
set(CPACK_PACKAGE_CONTACT "${TP_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Price-table report module of the ERP, with its host command")
set(CPACK_PACKAGE_DESCRIPTION "The report module (libtabelapreco.so) that the ERP host loads to produce
the price table in a preview, on the printer, or as PDF and workbook
files; its database engine (embedded demo database, or the host's Oracle
through ODBC); and the tabela-preco command.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON) # with packaging/strip-for-debian (CMakeLists.txt)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
# Shared libraries the binaries link come from dpkg-shlibdeps (with versions); what they load
# at run time is declared by hand: the Qt platform plugins, the report fonts and the workbook
# writer (loaded by the first workbook).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_BINARY_DIR}/src/engine ${CMAKE_BINARY_DIR}/src/core)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-liberation, libxlsxwriter4")
# The driver manager's tools, the spreadsheet opener and Qt's own translations (the texts of
# Qt's dialogs in Portuguese and Spanish); the Oracle ODBC driver is the site's.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "unixodbc, xdg-utils, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "libsqliteodbc")
include(CPack)
