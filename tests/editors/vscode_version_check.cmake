# The VS Code extension carries the tool chain's version: its package.json
# must name the project version of the top CMakeLists.txt.
# cmake -DPACKAGE_JSON=... -DPROJECT_VERSION=... -P vscode_version_check.cmake
file(READ ${PACKAGE_JSON} manifest)
string(JSON version GET "${manifest}" version)
if(NOT version STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "${PACKAGE_JSON} has version ${version}, the project ${PROJECT_VERSION}")
endif()
