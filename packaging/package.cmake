# The documentation that goes with an installation, and the Debian package built from it
# (cpack --preset release); on Windows a ZIP of the .exe files, the manual as HTML, README.txt
# and the sample board (cpack --preset windows).
if(WIN32)
  # What a Windows sysop needs beside the programs, made from the sources of the Linux
  # installation's files (windows_files.cmake says which): README.txt, copyright.txt, the
  # manual as HTML in doc\, the sample board in sample\ and run-sample.cmd.
  find_program(ZENTARY_MANDOC mandoc)
  if(NOT ZENTARY_MANDOC)
    message(FATAL_ERROR "The Windows ZIP's manual is made with mandoc (apt-get install mandoc)")
  endif()
  set(zip_files ${PROJECT_BINARY_DIR}/windows-zip)
  file(GLOB manual_pages ${PROJECT_SOURCE_DIR}/man/*.[1-9])
  set(made ${zip_files}/README.txt ${zip_files}/copyright.txt ${zip_files}/run-sample.cmd
           ${zip_files}/sample/README.txt ${zip_files}/doc/index.html)
  foreach(page IN LISTS manual_pages)
    get_filename_component(name ${page} NAME)
    list(APPEND made ${zip_files}/doc/${name}.html)
  endforeach()
  add_custom_command(
    OUTPUT ${made}
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DOUT=${zip_files}
            -DMANDOC=${ZENTARY_MANDOC} -DVERSION=${PROJECT_VERSION}
            -P ${CMAKE_CURRENT_LIST_DIR}/windows_files.cmake
    DEPENDS ${CMAKE_CURRENT_LIST_DIR}/windows_files.cmake ${PROJECT_SOURCE_DIR}/README.md
            ${CMAKE_CURRENT_LIST_DIR}/copyright ${CMAKE_CURRENT_LIST_DIR}/run-sample.cmd
            ${PROJECT_SOURCE_DIR}/examples/sample-board/README.md ${manual_pages}
    VERBATIM)
  add_custom_target(windows_zip_files ALL DEPENDS ${made})
  install(FILES ${zip_files}/README.txt ${zip_files}/copyright.txt ${zip_files}/run-sample.cmd
          DESTINATION .)
  install(DIRECTORY ${zip_files}/doc DESTINATION .)
  install(FILES ${PROJECT_SOURCE_DIR}/examples/sample-board/ACTIVITY.LOG
                ${PROJECT_SOURCE_DIR}/examples/sample-board/USERFILE.DAT
                ${PROJECT_SOURCE_DIR}/examples/sample-board/Zentary.PER
                ${PROJECT_SOURCE_DIR}/examples/sample-board/TOPFOUR.ANS
                ${zip_files}/sample/README.txt
          DESTINATION sample)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_NAME zentary)
  set(CPACK_PACKAGE_FILE_NAME zentary-${PROJECT_VERSION}-windows-x64)
  set(CPACK_STRIP_FILES ON)
  include(CPack)
  return()
endif()

set(ZENTARY_DOC_DIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/zentary)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright DESTINATION ${ZENTARY_DOC_DIR})
# The pictures that README.md shows, where its links find them.
install(FILES ${PROJECT_SOURCE_DIR}/docs/site-summary.png ${PROJECT_SOURCE_DIR}/docs/site-over-time.png
        DESTINATION ${ZENTARY_DOC_DIR}/docs)
# README.md and the changelog compressed, as Debian wants every document of more than 4 KB
# (the copyright stays as it is).
find_program(GZIP_PROGRAM gzip)
set(documents)
foreach(document ${PROJECT_SOURCE_DIR}/README.md ${CMAKE_CURRENT_LIST_DIR}/changelog)
  get_filename_component(name ${document} NAME)
  if(GZIP_PROGRAM)
    set(compressed ${PROJECT_BINARY_DIR}/${name}.gz)
    add_custom_command(OUTPUT ${compressed}
                       COMMAND ${GZIP_PROGRAM} -9nc ${document} > ${compressed}
                       DEPENDS ${document} VERBATIM)
    list(APPEND documents ${compressed})
  else()
    list(APPEND documents ${document})
  endif()
endforeach()
add_custom_target(compressed_documents ALL DEPENDS ${documents})
install(FILES ${documents} DESTINATION ${ZENTARY_DOC_DIR})
# The examples: the sample board (with a Zentary.PER) to try the programs on, the board user's
# crontab, the units' drop-ins and the web server's snippet, as README.md uses them.
install(FILES ${PROJECT_SOURCE_DIR}/examples/sample-board/ACTIVITY.LOG
              ${PROJECT_SOURCE_DIR}/examples/sample-board/USERFILE.DAT
              ${PROJECT_SOURCE_DIR}/examples/sample-board/Zentary.PER
              ${PROJECT_SOURCE_DIR}/examples/sample-board/TOPFOUR.ANS
        DESTINATION ${ZENTARY_DOC_DIR}/examples/sample-board)
install(FILES ${PROJECT_SOURCE_DIR}/examples/crontab DESTINATION ${ZENTARY_DOC_DIR}/examples)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/systemd ${PROJECT_SOURCE_DIR}/examples/nginx
        DESTINATION ${ZENTARY_DOC_DIR}/examples)

set(CPACK_PACKAGE_NAME zentary)
set(CPACK_PACKAGE_VENDOR "The Zentary developers")
set(CPACK_PACKAGE_CONTACT "Zentary maintainers <maintainers@users.noreply.c-seed-bc80ee3a.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "ranked bulletin lists for a Wildcat! bulletin board")
set(CPACK_PACKAGE_DESCRIPTION
    "zentary reads the new part of a Wildcat! board's activity log, keeps every
caller's totals (calls, messages, uploads, downloads, doors opened, carrier
drops, security violations) and writes ranked bulletin lists in code page 437,
plain and with ANSI colour, for the board to show to its callers. zentinst is
the full-screen configuration program; zentcvt20 and zentcvt23 bring the files
of older releases up to date; zentview shows the lists on a terminal or as web
pages. Every file keeps its DOS format to the byte. Includes systemd units for
an hourly run per board, a run after each call and the board's web site.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION comm)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The maintainer scripts: the user zentary made, and the boards' enabled units disabled and
# their links removed when the package goes.
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${CMAKE_CURRENT_LIST_DIR}/debian/postinst
    ${CMAKE_CURRENT_LIST_DIR}/debian/prerm ${CMAKE_CURRENT_LIST_DIR}/debian/postrm)
include(CPack)
