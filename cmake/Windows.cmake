# The Windows build's own steps: each executable's resources (icon, version information), and
# beside it in the build tree what it needs to run as the installed folder has it: the DLLs of
# Qt and of the compiler's runtime, the Liberation fonts (fontes/) and a qt.conf.

# The runtime of Debian's MinGW-w64 (libstdc++, libgcc's unwinder, winpthreads), which Qt's DLLs
# and ours need.
set(ZAVO_DLLS_MINGW)
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll} OUTPUT_VARIABLE caminho
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT IS_ABSOLUTE "${caminho}" OR NOT EXISTS "${caminho}")
    message(FATAL_ERROR "${dll} not found by ${CMAKE_CXX_COMPILER}")
  endif()
  list(APPEND ZAVO_DLLS_MINGW "${caminho}")
endforeach()

# The sheet's font (Liberation Mono, which fontconfig gives for "Courier New" on Debian) and
# the dialogs' (Liberation Sans, Arial's widths), from Debian's fonts-liberation2.
set(ZAVO_PASTA_LIBERATION /usr/share/fonts/truetype/liberation2 CACHE PATH "Folder of the Liberation fonts")
set(ZAVO_FONTES_WINDOWS)
foreach(f LiberationMono-Regular LiberationMono-Bold LiberationSans-Regular LiberationSans-Bold)
  if(NOT EXISTS ${ZAVO_PASTA_LIBERATION}/${f}.ttf)
    message(FATAL_ERROR "${ZAVO_PASTA_LIBERATION}/${f}.ttf not found (Debian's fonts-liberation2)")
  endif()
  list(APPEND ZAVO_FONTES_WINDOWS ${ZAVO_PASTA_LIBERATION}/${f}.ttf)
endforeach()

# In the build tree Qt's plugins and translations are the cache's; the windows platform draws
# text with FreeType, as the offscreen one and Debian do, so the sheets have the same pixels.
get_filename_component(ZAVO_PREFIXO_QT "${Qt6_DIR}/../../.." ABSOLUTE)
file(WRITE ${CMAKE_BINARY_DIR}/qt.conf
     "[Paths]\nPrefix=${ZAVO_PREFIXO_QT}\n[Platforms]\nWindowsArguments=fontengine=freetype\n")

function(zavo_recursos_windows alvo descricao)
  set(ZAVO_EXECUTAVEL ${alvo})
  set(ZAVO_DESCRICAO "${descricao}")
  set(ZAVO_ICONE_ICO ${PROJECT_SOURCE_DIR}/app/icones/tabela-zavo.ico)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/versao.rc.in ${CMAKE_CURRENT_BINARY_DIR}/${alvo}.rc @ONLY)
  target_sources(${alvo} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/${alvo}.rc)
  add_custom_command(TARGET ${alvo} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_RUNTIME_DLLS:${alvo}> ${ZAVO_DLLS_MINGW}
            ${CMAKE_BINARY_DIR}/qt.conf $<TARGET_FILE_DIR:${alvo}>
    COMMAND ${CMAKE_COMMAND} -E make_directory $<TARGET_FILE_DIR:${alvo}>/fontes
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${ZAVO_FONTES_WINDOWS} $<TARGET_FILE_DIR:${alvo}>/fontes
    COMMAND_EXPAND_LISTS VERBATIM)
endfunction()
