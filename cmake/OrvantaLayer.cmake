# One static library per layer. Each library exposes only its own folder:
# its include root holds a single link, <name>/ -> src/<name>/, so a source
# can include a header of another layer only when it links that layer.
# Links are private: a library says itself what it uses.
# FOLDER names the folder when it differs from the library's name.
function(orvanta_layer name)
  cmake_parse_arguments(LAYER "" "FOLDER" "SOURCES;LINKS" ${ARGN})
  if(NOT LAYER_FOLDER)
    set(LAYER_FOLDER ${name})
  endif()
  add_library(${name} STATIC ${LAYER_SOURCES})
  set(root ${CMAKE_BINARY_DIR}/layers/${name})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${LAYER_FOLDER} ${root}/${LAYER_FOLDER} SYMBOLIC)
  target_include_directories(${name} PUBLIC ${root})
  target_link_libraries(${name} PRIVATE orvanta_warnings ${LAYER_LINKS})
  # The table the layer probes are made from.
  set_property(GLOBAL APPEND PROPERTY ORVANTA_LAYERS ${name})
  set_property(GLOBAL PROPERTY ORVANTA_LAYER_FOLDER_${name} ${LAYER_FOLDER})
  set_property(GLOBAL PROPERTY ORVANTA_LAYER_LINKS_${name} ${LAYER_LINKS})
endfunction()
