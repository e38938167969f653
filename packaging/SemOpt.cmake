# CPack post-build script: rewrites each .deb without the entry of /opt itself, which CPack
# adds as a parent of /opt/tabela-zavo (dpkg would then own /opt and try to remove it).
# Needs ar (binutils), tar and gzip.
foreach(deb IN LISTS CPACK_PACKAGE_FILES)
  if(NOT deb MATCHES "\\.deb$")
    continue()
  endif()
  set(tmp "${deb}.sem-opt")
  file(REMOVE_RECURSE "${tmp}")
  file(MAKE_DIRECTORY "${tmp}")
  execute_process(COMMAND ar t "${deb}" OUTPUT_VARIABLE membros COMMAND_ERROR_IS_FATAL ANY)
  string(REGEX REPLACE "\n$" "" membros "${membros}")
  string(REPLACE "\n" ";" membros "${membros}")
  execute_process(COMMAND ar x "${deb}" WORKING_DIRECTORY "${tmp}" COMMAND_ERROR_IS_FATAL ANY)
  if(NOT "data.tar.gz" IN_LIST membros)
    message(FATAL_ERROR "SemOpt.cmake: ${deb} has no data.tar.gz (members: ${membros})")
  endif()
  execute_process(COMMAND gzip -d data.tar.gz WORKING_DIRECTORY "${tmp}" COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND tar --delete --no-recursion -f data.tar ./opt/
                  WORKING_DIRECTORY "${tmp}" COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND gzip -9 -n data.tar WORKING_DIRECTORY "${tmp}" COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE "${deb}")
  # The members in their order (debian-binary first), without time stamps or owners.
  execute_process(COMMAND ar rcD "${deb}" ${membros} WORKING_DIRECTORY "${tmp}" COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE_RECURSE "${tmp}")
endforeach()
