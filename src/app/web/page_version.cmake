# Run by the web build after the program and the data are made (cmake -P):
# names the page's version by a digest of every file the page is made of,
# and writes the two files that carry it, index.html and sw.js, from their
# templates. A rebuild that changes nothing the page serves keeps the name,
# and neither file is written again.
#
#   -DDIST=<dist folder> -DFILES=<a list of the page's files, one a line,
#   relative to DIST> -DINDEX=<index.html's template> -DWORKER=<sw.js's>
#   -DSHELL=<the files the service worker stores at install, ;-separated>

file(STRINGS ${FILES} files)
set(digests "")
foreach(path ${files} ${INDEX} ${WORKER})
  if(IS_ABSOLUTE ${path})
    file(SHA256 ${path} digest)
  else()
    file(SHA256 ${DIST}/${path} digest)
  endif()
  string(APPEND digests "${path} ${digest}\n")
endforeach()
string(SHA256 VQ_BUILD "${digests}")
string(SUBSTRING ${VQ_BUILD} 0 16 VQ_BUILD)

set(VQ_SHELL "")
foreach(path ${SHELL})
  if(VQ_SHELL)
    string(APPEND VQ_SHELL ", ")
  endif()
  string(APPEND VQ_SHELL "'${path}'")
endforeach()
configure_file(${INDEX} ${DIST}/index.html @ONLY)
configure_file(${WORKER} ${DIST}/sw.js @ONLY)
