# khutor_embed_assets(<target> <assets folder>)
# Every file under the folder is compiled into <target> as a byte array listed by its
# relative name (a phone build has no loose files to read); TextAssets finds them.
function(khutor_embed_assets target dir)
  file(GLOB_RECURSE files CONFIGURE_DEPENDS RELATIVE ${dir} ${dir}/*)
  list(SORT files)
  set(out ${CMAKE_BINARY_DIR}/generated/EmbeddedAssets.cpp)
  set(inputs)
  foreach(f ${files})
    list(APPEND inputs ${dir}/${f})
  endforeach()
  string(REPLACE ";" "|" joined "${files}")
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -DDIR=${dir} "-DFILES=${joined}" -DOUT=${out}
            -P ${CMAKE_SOURCE_DIR}/cmake/EmbedAssetsScript.cmake
    DEPENDS ${inputs} ${CMAKE_SOURCE_DIR}/cmake/EmbedAssetsScript.cmake
    COMMENT "Embedding assets"
    VERBATIM)
  target_sources(${target} PRIVATE ${out})
endfunction()
