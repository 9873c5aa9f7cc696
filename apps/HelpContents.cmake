# Writes the help's contents page as the program opens it, "Ormeta.htm" in the program
# folder: docs/index.html with its links to the other pages led into docs/.
#   cmake -DIN=<docs/index.html> -DOUT=<Ormeta.htm> -P HelpContents.cmake
file(READ "${IN}" page)
string(REGEX REPLACE "href=\"([A-Za-z0-9_-]+\\.html)\"" "href=\"docs/\\1\"" page "${page}")
file(WRITE "${OUT}" "${page}")
