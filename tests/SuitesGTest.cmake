# Run by ctest before the tests (TEST_INCLUDE_FILES): asks a GoogleTest executable for its suites
# and writes one ctest entry per suite, "<prefix>.<suite>", running the whole suite in one
# process. The list is made again when the executable, this file or the one calling it is newer.
#   zavo_suites_gtest(PREFIX EXECUTABLE LIST_FILE WORKING_DIR PROPERTY VALUE ...)
function(zavo_suites_gtest prefixo exe lista pasta)
  if(EXISTS "${lista}" AND "${lista}" IS_NEWER_THAN "${exe}"
     AND "${lista}" IS_NEWER_THAN "${CMAKE_CURRENT_FUNCTION_LIST_FILE}"
     AND "${lista}" IS_NEWER_THAN "${CMAKE_CURRENT_LIST_FILE}")
    return()
  endif()
  # Properties are given as bracket arguments so that lists in their values stay whole.
  set(propriedades "")
  foreach(p IN LISTS ARGN)
    string(APPEND propriedades " [==[${p}]==]")
  endforeach()
  if(NOT EXISTS "${exe}")
    # The entry fails, naming what is missing, until the executable is built.
    file(WRITE "${lista}" "add_test([==[${prefixo}.NAO_CONSTRUIDO]==] [==[${exe}]==])\n")
    return()
  endif()
  # `zavo_emulador` (set by the caller, empty unless cross built): what runs the executable.
  set(comando "")
  foreach(parte IN LISTS zavo_emulador)
    string(APPEND comando "[==[${parte}]==] ")
  endforeach()
  string(APPEND comando "[==[${exe}]==]")
  execute_process(COMMAND ${zavo_emulador} "${exe}" --gtest_list_tests WORKING_DIRECTORY "${pasta}"
                  OUTPUT_VARIABLE saida ERROR_VARIABLE erros RESULT_VARIABLE codigo)
  if(NOT codigo EQUAL 0)
    # Listing failed: an entry that runs the listing again shows why.
    file(WRITE "${lista}" "add_test([==[${prefixo}.LISTAGEM]==] ${comando} --gtest_list_tests)\n")
    return()
  endif()
  string(REPLACE ";" "," saida "${saida}")
  string(REPLACE "\n" ";" saida "${saida}")
  set(texto "")
  foreach(linha IN LISTS saida)
    # A suite's line starts at the margin and ends with "." (and a comment for typed suites);
    # its cases follow, indented.
    if(linha MATCHES "^[A-Za-z_][^ ]*\\.( +#.*)?$")
      string(REGEX REPLACE "\\.( +#.*)?$" "" suite "${linha}")
      set(nome "${prefixo}.${suite}")
      string(APPEND texto
        "add_test([==[${nome}]==] ${comando} [==[--gtest_filter=${suite}.*]==])\n"
        "set_tests_properties([==[${nome}]==] PROPERTIES WORKING_DIRECTORY [==[${pasta}]==]${propriedades})\n")
    endif()
  endforeach()
  file(WRITE "${lista}" "${texto}")
endfunction()
