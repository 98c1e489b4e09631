# Makes the files of the Windows ZIP that are not programs, from the sources of the Linux
# installation's files, so that nothing is written twice (run as cmake -P at build time):
#
#   README.txt         the chapter "Windows" of README.md, as plain text with CR LF line ends
#                      (this and the other .txt files in UTF-8 with a byte order mark)
#   copyright.txt      packaging/copyright with CR LF line ends
#   doc/*.html         each manual page through mandoc -T html, linked to each other
#   doc/index.html     the list of the manual pages with their one-line descriptions
#   sample/README.txt  the description of the sample board (examples/sample-board/README.md)
#   run-sample.cmd     packaging/run-sample.cmd with CR LF line ends (cmd.exe reads labels
#                      right only so)
#
# Variables: SOURCE_DIR (the source tree), OUT (the directory to fill), MANDOC, VERSION.

foreach(variable SOURCE_DIR OUT MANDOC VERSION)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "windows_files.cmake needs -D${variable}=...")
  endif()
endforeach()

# Writes `text` (with "\n" line ends) into `path` with CR LF line ends.
function(write_crlf path text)
  string(REPLACE "\r\n" "\n" text "${text}")
  string(REPLACE "\n" "\r\n" text "${text}")
  file(WRITE "${path}" "${text}")
endfunction()

# The same for a text to read: UTF-8 with its byte order mark first, by which Notepad and
# other Windows editors know it is UTF-8 and not the machine's ANSI code page.
function(write_text path text)
  string(ASCII 239 187 191 bom)
  write_crlf("${path}" "${bom}${text}")
endfunction()

# Markdown as plain text: headings underlined, code spans without their backticks, strong
# text without its asterisks.
function(markdown_to_text out markdown)
  string(REPLACE "`" "" text "${markdown}")
  string(REPLACE "**" "" text "${text}")
  string(REGEX MATCHALL "\n### [^\n]*" headings "${text}")
  foreach(heading IN LISTS headings)
    string(REGEX REPLACE "^\n### " "" title "${heading}")
    string(LENGTH "${title}" length)
    string(REPEAT "-" ${length} rule)
    string(REPLACE "${heading}" "\n${title}\n${rule}" text "${text}")
  endforeach()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The part of a Markdown text from the heading `start` (a whole line) up to the next heading of
# the same level or the end.
function(markdown_section out markdown start)
  string(FIND "${markdown}" "\n${start}\n" begin)
  if(begin LESS 0)
    message(FATAL_ERROR "no heading \"${start}\"")
  endif()
  math(EXPR begin "${begin} + 1")
  string(SUBSTRING "${markdown}" ${begin} -1 rest)
  string(REGEX MATCH "^#+ " level "${start}")
  string(LENGTH "${start}" skip)
  string(SUBSTRING "${rest}" ${skip} -1 after)
  string(FIND "${after}" "\n${level}" end)
  if(end GREATER_EQUAL 0)
    string(SUBSTRING "${after}" 0 ${end} after)
  endif()
  set(${out} "${start}${after}\n" PARENT_SCOPE)
endfunction()

file(MAKE_DIRECTORY "${OUT}/doc" "${OUT}/sample")

# README.txt
file(READ "${SOURCE_DIR}/README.md" readme)
markdown_section(windows "${readme}" "## Windows")
string(REGEX REPLACE "^## Windows\n" "" windows "${windows}")
markdown_to_text(windows "${windows}")
set(title "Zentary ${VERSION} for Windows")
string(LENGTH "${title}" length)
string(REPEAT "=" ${length} rule)
write_text("${OUT}/README.txt" "${title}\n${rule}\n${windows}")

# copyright.txt and run-sample.cmd
file(READ "${SOURCE_DIR}/packaging/copyright" copyright)
write_text("${OUT}/copyright.txt" "${copyright}")
file(READ "${SOURCE_DIR}/packaging/run-sample.cmd" script)
write_crlf("${OUT}/run-sample.cmd" "${script}")

# sample/README.txt: what the sample board holds, without the Linux build's instructions.
file(READ "${SOURCE_DIR}/examples/sample-board/README.md" sample)
string(FIND "${sample}" "\n## " end)
if(end GREATER_EQUAL 0)
  string(SUBSTRING "${sample}" 0 ${end} sample)
endif()
markdown_to_text(sample "${sample}\n")
string(REGEX REPLACE "^# ([^\n]*)\n" "\\1\n" sample "${sample}")
write_text("${OUT}/sample/README.txt" "${sample}")

# The manual. Each page is made with its register zW set to 1, which leaves out what holds on
# Linux only (its paths, cron and systemd, the parallel port, the Linux tools). A reference to
# another page of the suite links its page; one to a page of the system links Debian's copy.
file(GLOB pages "${SOURCE_DIR}/man/*.[1-9]")
list(SORT pages)
set(items "")
set(files_items "")
foreach(page IN LISTS pages)
  get_filename_component(name "${page}" NAME)
  file(READ "${page}" source)
  string(FIND "${source}" "\n.nr zW 0\n" register)
  if(register LESS 0)
    message(FATAL_ERROR "${name} does not set the register zW (.nr zW 0)")
  endif()
  string(REPLACE "\n.nr zW 0\n" "\n.nr zW 1\n" source "${source}")
  set(windows_page "${OUT}/doc/${name}.windows")
  file(WRITE "${windows_page}" "${source}")
  execute_process(COMMAND "${MANDOC}" -T html -W error
                          "-Oman=%N.%S.html;https://manpages.debian.org/%N.%S" "${windows_page}"
                  WORKING_DIRECTORY "${SOURCE_DIR}/man"
                  OUTPUT_VARIABLE html RESULT_VARIABLE failed)
  file(REMOVE "${windows_page}")
  if(failed)
    message(FATAL_ERROR "mandoc could not make ${name} into HTML")
  endif()
  file(WRITE "${OUT}/doc/${name}.html" "${html}")
  # Its one-line description (.Nd), for the index.
  file(STRINGS "${page}" description REGEX "^\\.Nd ")
  string(REGEX REPLACE "^\\.Nd " "" description "${description}")
  string(REPLACE "&" "&amp;" description "${description}")
  string(REPLACE "<" "&lt;" description "${description}")
  string(REGEX REPLACE "^([^.]+)\\.([0-9])$" "\\1(\\2)" shown "${name}")
  set(item "  <li><a href=\"${name}.html\">${shown}</a>: ${description}</li>\n")
  if(name MATCHES "\\.1$")
    string(APPEND items "${item}")
  else()
    string(APPEND files_items "${item}")
  endif()
endforeach()
file(WRITE "${OUT}/doc/index.html" "<!DOCTYPE html>
<html lang=\"en\">
<head>
  <meta charset=\"utf-8\">
  <title>Zentary ${VERSION}: the manual</title>
</head>
<body>
<h1>Zentary ${VERSION}: the manual</h1>
<h2>The programs</h2>
<ul>
${items}</ul>
<h2>The files and every option</h2>
<ul>
${files_items}</ul>
<p>README.txt beside the programs tells how to set them up on Windows.</p>
</body>
</html>
")
